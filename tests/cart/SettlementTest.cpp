/*
 * Exercises the cart settlement screen through an app harness that answers server paths with
 * canned replies. The tests cover what the first reply shows, the fallback texts for missing
 * values, and how coupons and points move the discount and the total. They also check the ordered
 * field list sent to member_buy/buy_step2, choosing an address and a payment method, and what
 * follows a placed order, up to the WeChat hand-off and the payment results reported to
 * member_buy/call_pay_sn. Each test opens the screen with settle() before tapping. A reply or
 * fault for a path must be registered before the tap that sends the request.
 */
#include "SettlementFixture.h"

#include <algorithm>

#include "cart/ShippingAddressViewController.h"
#include "foundation/AddressVo.h"
#include "foundation/Session.h"
#include "payment/KNCashierController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/kits/WeChatKit.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::IndexPath;

TEST_F(SettlementTest, ShowsTheSettlementTheServerOffers) {
    auto screen = settle();
    EXPECT_EQ(screen->navigationItem().title(), "购物车结算");
    EXPECT_EQ(screen->cart_Id, "11|2,12|1");
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
    for (const char* text : {"小禾妈妈", "13800138000", "浙江省 杭州市 西湖区文三路 90 号", "禾岚宝贝",
                             "再买31.50元（免邮费）", "去凑单>", "配送方式", "快递配送", "优惠劵", "1张", "可用",
                             "可用积分500可抵押5元", "买家留言：", "支付方式"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    // The amounts read in screen order: goods, discount, freight and the summary line. The amount
    // to pay is shown as given; 100.00 − 0.00 + 6.00 would have made 106.00.
    EXPECT_EQ(amounts(*screen), (std::vector<std::string>{"￥100.00", "- ￥0.00", "+ ￥6.00", "共3件    实付款：￥100.00"}));
    // The server's default method is the chosen one; only it is marked.
    ASSERT_TRUE(screen->shopCarPayModel);
    EXPECT_EQ(screen->shopCarPayModel->payId, "3");
    std::vector<bool> marks;
    // Collects whether each method row's tick is visible for rows 1 to 3 of the payment section,
    // so exactly one tick is expected, on the third row.
    for (long row = 1; row <= 3; ++row) marks.push_back(!payRow(*screen, row)->iconIV->isHidden());
    EXPECT_EQ(marks, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(screen->cell2->pictures.size(), 2u);
    EXPECT_FALSE(screen->cell2->detailView->isHidden());
}

TEST_F(SettlementTest, MissingValuesShowAsTheirTextsAndNoAddressAsThePrompts) {
    Json reply = step1();
    for (const char* key : {"address_info", "vat_hash", "freight", "store_free_price", "goods_images", "distribution_info"})
        reply.erase(key);
    // A string entry is no method: payArr still counts 3 afterwards, so it is skipped rather than
    // added.
    reply["payment_list"].push_back("not a method");
    auto screen = settle(reply);
    EXPECT_EQ(addressRow(*screen), (std::vector<std::string>{"请修改姓名", "请修改手机号", "请修改收货地址"}));
    EXPECT_EQ(screen->shopCarSettleM->memberId, "0");
    EXPECT_FALSE(screen->shopCarSettleM->address);
    // A missing vat_hash is kept as the text "(null)", not as an empty string.
    EXPECT_EQ(screen->vat_hash, "(null)");
    EXPECT_EQ(screen->moneyM->freightAmount, "0.00");
    EXPECT_FALSE(screen->shopCarGoodsInfoM->isBuy);
    auto goods = std::dynamic_pointer_cast<KNShopCarGoodsInfoCell>(
        screen->cellForRowAtIndexPath(*screen->tableView, IndexPath::forRow(0, 1)));
    EXPECT_TRUE(goods->muchLeftLabel->isHidden());
    EXPECT_TRUE(goods->isBuyLabel->isHidden());
    // Without images and purchase notes, the goods cell keeps a fixed height of 131.5.
    EXPECT_EQ(goods->cellHeight, 131.5);
    EXPECT_TRUE(goods->pictures.empty());
    EXPECT_EQ(screen->payArr.size(), 3u);
    EXPECT_FALSE(screen->sendStyleM);

    ASSERT_TRUE(app.tap("提交订单"));
    EXPECT_EQ(app.alert()->message, "收货信息不全，请完善收货信息");
    // The incomplete address stops the order before any request is sent.
    EXPECT_EQ(count("member_buy/buy_step2"), 0u);
}

TEST_F(SettlementTest, CouponAndPointsMoveTheDiscountAndTheTotalWhichStopsAtZeroAndComesBackExactly) {
    auto screen = settle();  // 100.00 to pay, points worth 5.00
    // Each step acts, then states the discount and the amount to pay expected after it; the steps
    // run in order on one screen, so each builds on the one before.
    const struct {
        const char* step;
        std::function<void()> act;
        const char* discount;
        const char* total;
    } steps[] = {
        {"coupon 10", [&] { screen->availableCouponsId("31", "10"); }, "10.00", "90.00"},
        {"points on", [&] { ASSERT_TRUE(app.toggle(0)); }, "15.00", "85.00"},
        {"points off", [&] { ASSERT_TRUE(app.toggle(0)); }, "10.00", "90.00"},
        {"coupon 20 replaces 10", [&] { screen->availableCouponsId("32", "20"); }, "20.00", "80.00"},
        {"coupon 120 replaces 20", [&] { screen->availableCouponsId("33", "120"); }, "120.00", "0.00"},
        {"points on over nothing to pay", [&] { ASSERT_TRUE(app.toggle(0)); }, "125.00", "0.00"},
        {"coupon 98 replaces 120", [&] { screen->availableCouponsId("34", "98"); }, "103.00", "0.00"},
        {"points off", [&] { ASSERT_TRUE(app.toggle(0)); }, "98.00", "2.00"},
        {"coupon 0.01 replaces 98", [&] { screen->availableCouponsId("35", "0.01"); }, "0.01", "99.99"},
    };
    // Worked through: a coupon of 120 against 100.00 gives a discount of 120.00 and a total
    // clamped to 0.00. Points add 5 (125.00), and the total stays 0.00. Coupon 98 with points is
    // 103.00, still 0.00; without points it is 98.00, leaving 2.00.
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(screen->moneyM->discountMoneyString, s.discount) << s.step;
        EXPECT_EQ(amounts(*screen)[1], std::string("- ￥") + s.discount) << s.step;
        EXPECT_EQ(screen->moneyM->totalAmount, s.total) << s.step;
        EXPECT_EQ(screen->labelIntroduce->text(), std::string("共3件    实付款：￥") + s.total) << s.step;
    }
    EXPECT_TRUE(app.isShowing("已用"));
    EXPECT_EQ(screen->couponNum, "1张");
    app.store().reply("member_buy/buy_step2", refused("01", "稍后"));
    ASSERT_TRUE(app.tap("提交订单"));
    // Field 10 carries the coupon as id|1|value, with the value exactly as passed to
    // availableCouponsId.
    EXPECT_EQ(step2Fields()[10], "voucher=35|1|0.01");  // the coupon as the chooser gave it
}

TEST_F(SettlementTest, AmountsShowExactlyToTheFenAndWhatIsNoNumberAsZero) {
    const struct {
        Json value;  // every amount of the reply
        const char* shown;
        // A coupon of 0.01 must change the amount to pay by exactly one fen, even for the large
        // values.
        const char* afterCoupon;  // to pay after a coupon of 0.01
    } cases[] = {
        {"1234567.89", "1234567.89", "1234567.88"},
        {16777217, "16777217.00", "16777216.99"},
        {"99999999.99", "99999999.99", "99999999.98"},
        {"1e400", "0.00", "0.00"},
        {"abc", "0.00", "0.00"},
    };
    // These cases build the screen directly instead of through settle(), so the app is launched
    // once first.
    ASSERT_TRUE(app.launch());
    for (const auto& c : cases) {
        Json reply = step1();
        for (const char* key : {"goods_total", "preferential_price", "freight", "actual_price"}) reply[key] = c.value;
        auto screen = KNShopCarSettleController::create(reply, "11|1");
        // Asking for the view makes the screen lay out its labels before they are read.
        screen->view();
        const std::string shown = c.shown;
        EXPECT_EQ(amounts(*screen), (std::vector<std::string>{"￥" + shown, "- ￥" + shown, "+ ￥" + shown,
                                                              "共3件    实付款：￥" + shown}))
            << c.value;
        screen->availableCouponsId("31", "0.01");
        EXPECT_EQ(screen->totalAmount, c.afterCoupon) << c.value;
    }
}

TEST_F(SettlementTest, SubmitsTheChosenStyleCouponPointsAndNote) {
    app.store().reply("member_buy/buy_step2", refused("01", "库存不足"));
    auto screen = settle();
    // The arrow image opens the delivery-style dropdown; tableView2 is a weak reference and is
    // alive only while the dropdown shows.
    ASSERT_TRUE(app.tapImage("down_btn"));
    ASSERT_TRUE(screen->tableView2.lock());
    ASSERT_TRUE(app.tap("门店自提"));
    // Picking a style closes the dropdown and releases it.
    EXPECT_FALSE(screen->tableView2.lock());
    EXPECT_TRUE(app.isShowing("门店自提"));
    screen->availableCouponsId("31", "10");
    ASSERT_TRUE(app.toggle(0));
    ASSERT_TRUE(app.type("选填，可填写您和卖家达成一致的要求", "下午送"));
    ASSERT_TRUE(app.tap("提交订单"));
    // The fields go out in this fixed order. distribution_id=2 comes from the picked style,
    // payment_id=3 is the server's default method, and voucher carries the coupon.
    EXPECT_EQ(step2Fields(),
              (std::vector<std::string>{"store_id=1", "userid=1024", "cart_id=11|2,12|1", "address_id=21",
                                        "invoice_id=", "pay_name=offline", "vat_hash=vh-1", "offpay_hash=oh-1",
                                        "offpay_hash_batch=ohb-1", "distr_type=", "voucher=31|1|10", "postion=1",
                                        "order_note=下午送", "distribution_id=2", "payment_id=3"}));
    // A refusal keeps every choice; the button sends again.
    EXPECT_EQ(app.alert()->message, "库存不足");
    app.tapAlertButton(0);
    // 85.00 = 100.00 − 10.00 coupon − 5.00 points, unchanged by the refusal.
    EXPECT_EQ(screen->moneyM->totalAmount, "85.00");
    ASSERT_TRUE(app.tap("提交订单"));
    // The second submission sends exactly the same fields as the first.
    EXPECT_EQ(step2Fields(1), step2Fields(0));
}

TEST_F(SettlementTest, ChoosingAMethodAndWhatTheAddressAllows) {
    Json reply = step1();
    reply["allow_offpay"] = "0";
    auto screen = settle(reply);
    // The server's default stays chosen although the address does not allow it.
    auto cod = payRow(*screen, 3);
    EXPECT_EQ(cod->payNameLabel->text(), "货到付款(配送地址不支持)");
    // A method the address does not allow is dimmed to alpha 0.4 but can still be the chosen one.
    EXPECT_EQ(cod->contentView()->alpha(), 0.4);
    EXPECT_FALSE(cod->iconIV->isHidden());

    ASSERT_TRUE(app.selectRow(5, 1));  // 微信支付
    EXPECT_EQ(screen->shopCarPayModel->payId, "1");
    // Tapping the dimmed row clears the choice instead of selecting it.
    ASSERT_TRUE(app.selectRow(5, 3));  // the dimmed row leaves none chosen
    EXPECT_FALSE(screen->shopCarPayModel);
    ASSERT_TRUE(app.tap("提交订单"));
    EXPECT_EQ(app.alert()->message, "请选择支付方式");
    app.tapAlertButton(0);

    // An address that allows it lifts the dimming; the choice stays empty.
    auto address = AddressVo::accountWithDict(
        {{"communityId", "22"}, {"nickName", "禾爸"}, {"phoneNumber", ""}, {"area_info", "上海市 浦东新区"}, {"shippingAddress", "世纪大道 1 号"}});
    // The second argument carries the address's hashes and whether it allows cash on delivery; "1"
    // lifts the dimming.
    screen->shippingAddress(address, {{"offpay_hash", "oh-2"}, {"offpay_hash_batch", "ohb-2"}, {"allow_offpay", "1"}});
    // The empty phone number shows its prompt, while the region and street are joined without a
    // space.
    EXPECT_EQ(addressRow(*screen), (std::vector<std::string>{"禾爸", "请修改手机号", "上海市 浦东新区世纪大道 1 号"}));
    EXPECT_EQ(payRow(*screen, 3)->contentView()->alpha(), 1);
    ASSERT_TRUE(app.selectRow(5, 3));
    app.store().reply("member_buy/buy_step2", refused("01", "稍后再试"));
    // Unlike a missing address or name, a missing phone does not block the order.
    ASSERT_TRUE(app.tap("提交订单"));  // the phone prompt does not stop it
    const auto fields = step2Fields();
    ASSERT_EQ(fields.size(), 15u);
    EXPECT_EQ(fields[3], "address_id=22");
    EXPECT_EQ(fields[7], "offpay_hash=oh-2");
    EXPECT_EQ(fields[8], "offpay_hash_batch=ohb-2");
}

TEST_F(SettlementTest, AChosenAddressWithoutANameStillNeedsOne) {
    auto screen = settle();
    screen->shippingAddress(AddressVo::accountWithDict({{"communityId", "23"}, {"shippingAddress", "文一路 1 号"}}), Json());
    EXPECT_EQ(screen->shopCarSettleM->nickName, "请修改姓名");
    // With an empty reply, allow_offpay is missing, so isSupport holds the text "(null)".
    EXPECT_EQ(screen->isSupport, "(null)");
    ASSERT_TRUE(app.tap("提交订单"));
    EXPECT_EQ(app.alert()->message, "收货信息不全，请完善收货信息");
}

TEST_F(SettlementTest, TheAddressRowOpensTheListAboveTheSettlement) {
    auto screen = settle();
    ASSERT_TRUE(app.selectRow(0, 0));
    auto list = app.top<ShippingAddressViewController>();
    ASSERT_TRUE(list);
    // The list reports back to this settlement screen through its delegate.
    EXPECT_EQ(list->delegate.lock().get(), static_cast<ShippingAddressViewControllerDelegate*>(screen.get()));
    const auto stack = cartStack()->viewControllers();
    // The cart's stack holds the cart root, the settlement and the address list.
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[1], screen);  // the address form returns to index 1
    // The tap cleared the payment choice: back without an address, no row
    // shows a tick and the order asks for a method until one is tapped.
    ASSERT_TRUE(app.back());
    // None of the three method rows is ticked after coming back.
    for (long row = 1; row <= 3; ++row) EXPECT_TRUE(payRow(*screen, row)->iconIV->isHidden()) << row;
    ASSERT_TRUE(app.tap("提交订单"));
    EXPECT_EQ(app.alert()->message, "请选择支付方式");
    ASSERT_TRUE(app.tapAlertButton(0));
    // Asking for a method sends nothing.
    EXPECT_EQ(count("member_buy/buy_step2"), 0u);
    ASSERT_TRUE(app.selectRow(5, 3));
    EXPECT_FALSE(payRow(*screen, 3)->iconIV->isHidden());
    app.store().reply("member_buy/buy_step2", refused("01", "稍后"));
    ASSERT_TRUE(app.tap("提交订单"));
    EXPECT_EQ(step2Fields().back(), "payment_id=3");
}

TEST_F(SettlementTest, AnAddressChosenInTheListComesBackWithWhatItAllows) {
    app.store().reply("member_address/address_list",
                      ok(Json::array({{{"address_id", "22"}, {"true_name", "禾岚外婆"}, {"mob_phone", "13800132200"},
                                       {"area_info", "浙江 杭州 西湖"}, {"address", "文三路 90 号"}, {"is_default", "0"},
                                       {"prov_id", "33"}, {"city_id", "3301"}, {"area_id", "330106"}}})));
    app.store().reply("member_buy/changes_address",
                      ok({{"offpay_hash", "oh-2"}, {"offpay_hash_batch", "ohb-2"}, {"allow_offpay", "0"}}));
    auto screen = settle();
    ASSERT_TRUE(app.selectRow(0, 0));  // the address row
    ASSERT_TRUE(app.selectRow(0, 0));  // the list's card
    // Field 1 of the changes_address request is the freight_hash from the first reply.
    EXPECT_EQ(sent("member_buy/changes_address")[1], "freight_hash=fh-1");
    ASSERT_EQ(app.topViewController(), screen);
    EXPECT_EQ(addressRow(*screen), (std::vector<std::string>{"禾岚外婆", "13800132200", "浙江 杭州 西湖文三路 90 号"}));
    EXPECT_EQ(screen->shopCarSettleM->memberId, "22");
    // The list's reply has allow_offpay "0", so cash on delivery is dimmed again.
    EXPECT_EQ(payRow(*screen, 3)->payNameLabel->text(), "货到付款(配送地址不支持)");
    EXPECT_EQ((std::vector<std::string>{screen->offpay_hash, screen->offpay_hash_batch}),
              (std::vector<std::string>{"oh-2", "ohb-2"}));
}

TEST_F(SettlementTest, CashOnDeliveryOpensTheOrderListAndStoresTheTotalsWithoutYuan) {
    app.store().reply("member_buy/buy_step2", ok(order()));
    settle();
    ASSERT_TRUE(app.tap("提交订单"));
    // The default method, row 3, places the order without a payment app. The order list opens on
    // tab 3, and the cart stack is cut back to its root.
    EXPECT_EQ(app.topScreen(), "FXMyorderController");
    EXPECT_EQ(tabBar()->selectedIndex(), 3);
    EXPECT_EQ(cartStack()->viewControllers().size(), 1u);
    // The stored cart count and total are reset after the order.
    EXPECT_EQ(Session::cartNum(), "0");
    EXPECT_EQ(Session::cartTotalAmount(), "0.00");
    // No WeChat request is sent for this method.
    EXPECT_TRUE(platform::WeChatKit::shared().sentRequests().empty());
}

// An order's cart count that is a list is no count: the stored totals keep
// what a missing count leaves, and the cart's badge shows none.
TEST_F(SettlementTest, AnOrdersCountThatIsAListStoresNoneOfIt) {
    Json placed = order();
    // 300 nested arrays around a 0: a deeply nested list where a count is expected.
    placed["goods_count"] = Json::parse(std::string(300, '[') + "0" + std::string(300, ']'));
    app.store().reply("member_buy/buy_step2", ok(placed));
    settle();
    ASSERT_TRUE(app.tap("提交订单"));
    EXPECT_EQ(app.topScreen(), "FXMyorderController");
    // The count is left unset, which brief renders as "(null)".
    EXPECT_EQ(support::brief(Session::cartNum()), "(null)");
    EXPECT_EQ(Session::cartTotalAmount(), "0.00");
    EXPECT_EQ(Session::cartBadge(), std::nullopt);
}

TEST_F(SettlementTest, AnOrderWithoutDetailsOrANetworkFailureKeepsTheScreen) {
    auto screen = settle();
    // An empty order object is no order: the screen stays, and the cart count is not reset.
    app.store().reply("member_buy/buy_step2", ok(Json::object()));
    ASSERT_TRUE(app.tap("提交订单"));
    EXPECT_EQ(app.topViewController(), screen);
    EXPECT_NE(Session::cartNum(), "0");
    app.store().fault("member_buy/buy_step2", support::Fault::closeConnection());
    ASSERT_TRUE(app.tap("提交订单"));
    // A closed connection gives the network hint rather than an alert.
    EXPECT_EQ(app.hints().back(), "网络状况较差，加载失败，建议刷新试试");
    EXPECT_EQ(app.topViewController(), screen);
}

TEST_F(SettlementTest, AGuestIsAskedToLogIn) {
    settle();
    app.setDefault("userid", "0");
    // Both the stored default and the session must say userid 0 for the screen to treat the
    // shopper as a guest.
    Session::setUserid("0");
    ASSERT_TRUE(app.tap("提交订单"));
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_EQ(count("member_buy/buy_step2"), 0u);
}

TEST_F(SettlementTest, MoreGoodsGoesHomeWithTheCartAtItsRoot) {
    settle();
    // Going for more goods switches to the home tab and pops the cart stack to its root.
    ASSERT_TRUE(app.tap("去凑单>"));
    EXPECT_EQ(tabBar()->selectedIndex(), 0);
    EXPECT_EQ(cartStack()->viewControllers().size(), 1u);
}

// WeChat hand-off and the reported outcome.
class SettlementPaymentTest : public SettlementTest {
protected:
    // Every test of this fixture gets an order carrying WeChat's fields, plus empty replies for
    // the payment report and the cashier.
    SettlementPaymentTest() {
        app.store().reply("member_buy/buy_step2", ok(paidOrder()));
        app.store().reply("member_buy/call_pay_sn", ok(Json::array()));
        app.store().reply("member_order/checkstand", ok(Json::array()));
    }
    // The order with WeChat's fields.
    static Json paidOrder() {
        Json paid = order();
        for (auto [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"appid", "wxfake00000000001"}, {"partnerid", "1900000109"}, {"prepayid", "wx-prepay"},
                 {"noncestr", "N1"}, {"timestamp", "1412000000"}, {"package", "Sign=WXPay"}, {"sign", "S1"}})
            paid[key] = value;
        return paid;
    }
    // Lists each payment report as "pay_sn state", with "-" for a missing field.
    std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const auto& request : app.store().requestsFor("member_buy/call_pay_sn"))
            out.push_back(request.field("pay_sn").value_or("-") + " " + request.field("state").value_or("-"));
        return out;
    }
    // Row 1 of the payment section is WeChat Pay; the tap then places the order, and the reply
    // hands it over.
    std::shared_ptr<KNShopCarSettleController> payByWeChat() {
        auto screen = settle();
        EXPECT_TRUE(app.selectRow(5, 1));
        EXPECT_TRUE(app.tap("提交订单"));
        return screen;
    }
    void post(const char* name) {
        platform::NotificationCenter::defaultCenter().post(name);
        // Settling lets the observers' handlers and any requests they start run to completion.
        app.settle();
    }
};

TEST_F(SettlementPaymentTest, WeChatGetsTheOrderAndAPaidOutcomeOpensTheOrderList) {
    payByWeChat();
    EXPECT_EQ(Session::payStyle(), "wechat");
    ASSERT_EQ(platform::WeChatKit::shared().sentRequests().size(), 1u);
    EXPECT_EQ(platform::WeChatKit::shared().sentRequests()[0].prepayId, "wx-prepay");
    post("wechatPaySuccess");
    // A success notification is reported with state=1 for the order's pay_sn.
    EXPECT_EQ(sent("member_buy/call_pay_sn"), (std::vector<std::string>{"pay_sn=P9", "userid=1024", "store_id=1", "state=1"}));
    EXPECT_EQ(app.topScreen(), "FXMyorderController");
    EXPECT_EQ(cartStack()->viewControllers().size(), 1u);
}

TEST_F(SettlementPaymentTest, AFailedPaymentOpensTheCashierWhosePaymentTheSettlementHearsToo) {
    Json again = paidOrder();
    again["pay_sn"] = "P10";
    app.store().reply("member_order/checkstand", ok(Json::array({payment("1", "微信支付", "1")})));
    app.store().reply("member_order/checkstand_save", ok(again));
    payByWeChat();
    // An Alipay failure notification also counts as the WeChat payment's answer. It is reported as
    // "P9 0", and a cashier opens for P9.
    post("aliPayFailure");
    EXPECT_EQ(reports(), std::vector<std::string>{"P9 0"});
    auto cashier = app.top<KNCashierController>();
    ASSERT_TRUE(cashier);
    EXPECT_EQ(cashier->pay_sn, "P9");
    EXPECT_EQ(cashier->payAmount, "99.90");
    EXPECT_EQ(cashier->where, 2);
    // The payment has had its answer: another one is no answer at all.
    post("wechatPayFailure");
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(app.topViewController(), cashier);
    // The cashier's own payment: the settlement beneath it reports it too.
    ASSERT_TRUE(app.tap("支  付"));
    post("wechatPayFailure");
    auto heard = reports();
    // The first report stays in place, and the two later ones are sorted because their arrival
    // order is not fixed.
    std::sort(heard.begin() + 1, heard.end());  // both reports are on their way at once
    EXPECT_EQ(heard, (std::vector<std::string>{"P9 0", "P10 0", "P9 0"}));
    // The settlement's own report reopens a cashier for P9 on top, a different one from the
    // cashier already open.
    EXPECT_EQ(app.top<KNCashierController>()->pay_sn, "P9");
    EXPECT_NE(app.topViewController(), cashier);
}

TEST_F(SettlementPaymentTest, AnOrderWithoutAUsableSerialGoesToNoPaymentApp) {
    auto screen = payByWeChat();  // P9, not answered yet
    ASSERT_EQ(platform::WeChatKit::shared().sentRequests().size(), 1u);
    // The serials tried are: missing, JSON null, empty, blanks, the text "(null)" and an object.
    // Each must be refused before any payment app is called.
    const std::optional<Json> serials[] = {std::nullopt, Json(), "", "  ", "(null)", Json::object()};
    for (const auto& serial : serials) {
        Json paid = paidOrder();
        if (serial) paid["pay_sn"] = *serial;
        else paid.erase("pay_sn");
        app.store().reply("member_buy/buy_step2", ok(paid));
        ASSERT_TRUE(app.tap("提交订单"));
        ASSERT_TRUE(app.alert()) << paid.dump();
        EXPECT_EQ(app.alert()->title, "提示");
        EXPECT_EQ(app.alert()->message, "订单信息有误，请稍后再试");
        EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"确定"});
        ASSERT_TRUE(app.tapAlertButton(0));
        // The count stays at the single request from the first order.
        EXPECT_EQ(platform::WeChatKit::shared().sentRequests().size(), 1u) << paid.dump();
        EXPECT_EQ(app.topViewController(), screen);
    }
    // Only the order handed over has an answer to report, under its own serial.
    post("wechatPaySuccess");
    // Only P9 was handed over, so the success notification produces exactly one report, under P9.
    EXPECT_EQ(reports(), std::vector<std::string>{"P9 1"});
}

TEST_F(SettlementPaymentTest, ARefusedReportStaysAndALostOneCountsAsPaid) {
    auto screen = payByWeChat();
    app.store().reply("member_buy/call_pay_sn", refused("01", "稍后"));
    post("wechatPaySuccess");
    // A refused report leaves the settlement on top and raises no alert.
    EXPECT_EQ(app.topViewController(), screen);
    EXPECT_FALSE(app.alert());
    app.store().fault("member_buy/call_pay_sn", support::Fault::closeConnection());
    ASSERT_TRUE(app.tap("提交订单"));  // the shopper pays again
    post("wechatPayFailure");
    // When the report's connection is closed, the screen moves on to the order list as if paid,
    // and shows no hint.
    EXPECT_EQ(app.topScreen(), "FXMyorderController");
    EXPECT_TRUE(app.hints().empty());
}

}  // namespace
