/*
 * Drives the cart tab end to end through CartTest. Each test launches with the scripted cart and
 * acts by taps, typing or direct calls on KNShopCarController. It then checks the form fields the
 * store recorded, the title, total and settle button, the tab badge and the saved defaults.
 * Replies are rescripted mid-test with ok, refused or a closed connection to cover refusals,
 * session ends, malformed payloads and amounts at numeric limits. Counts taken before a step are
 * compared with counts after it, and that relies on the store recording each request of a key in
 * order.
 */
#include "CartFixture.h"

#include "cart/KNShopCarSettleController.h"
#include "foundation/Session.h"
#include "platform/ui/Screen.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "render/PictureChecks.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::IndexPath;

TEST_F(CartTest, AStoredMembersCartShowsItsLinesTotalsAndBadge) {
    auto cart = openCart();
    // The list request carries only the store and member taken from the login reply and the userid
    // default.
    EXPECT_EQ(sent("member_cart/cart_list"), (std::vector<std::string>{"store_id=1", "userid=1024"}));
    // The title and settle count come from count 3 and the total from sum 34.90, with both lines
    // ticked when the cart opens.
    EXPECT_EQ(shown(*cart), (std::vector<std::string>{"购物车清单（3）", "￥34.90", "结算(3)"}));
    EXPECT_EQ(cartBadge(), "3");
    // The defaults keep the count and the total as strings, the total with its currency sign.
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"], (Json{{"cartNum", "3"}, {"totalAmount", "￥34.90"}}));
    for (const char* text : {"商品\"101\"", "￥10.00", "小计：￥20.00", "小计：￥14.90", "全选", "合计:"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    // The delete button belongs to edit mode, which is off when the cart opens.
    EXPECT_FALSE(app.isShowing("删除"));
    EXPECT_FALSE(app.isShowing("活动"));
    cart->tableView->layoutIfNeeded();
    // Row 0 of section 0 is cart 11, so its field shows quantity 2.
    auto cell = std::dynamic_pointer_cast<KNShopCarCell>(cart->tableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->numberField->text(), "2");
    EXPECT_EQ(cell->numberField->keyboardType(), platform::KeyboardType::NumberPad);
    // The picture URL points at a port with nothing behind it, so the cell keeps its placeholder
    // image.
    EXPECT_EQ(cell->iconView->image().name(), "HeadPortrait");
    EXPECT_EQ(cell->selectBtn->currentBackgroundImage().name(), "cart_y");
}

TEST_F(CartTest, TicksAndSelectAllFollowTheTickedLinesAndAHandTickedLineSettlesLast) {
    auto cart = openCart();
    // Unticking cart 11 leaves only cart 12 ticked: total 14.90, count 1, and the select-all box
    // clears.
    cart->selectedBtnClick(IndexPath::forRow(0, 0));
    EXPECT_EQ(shown(*cart), (std::vector<std::string>{"购物车清单（3）", "￥14.90", "结算(1)"}));
    EXPECT_EQ(cart->selectedBtn->currentBackgroundImage().name(), "uncheck_icon");
    cart->selectedBtnClick(IndexPath::forRow(0, 0));
    EXPECT_EQ(cart->selectedBtn->currentBackgroundImage().name(), "cart_y");
    // Ticking again appends cart 11 after 12, so the settle string lists cartId|quantity pairs in
    // tick order, joined by commas.
    EXPECT_EQ(cart->settleString(), "12|1,11|2");

    // A refused first settlement step shows its repMsg in an alert and leaves the cart on screen.
    app.store().reply("member_buy/buy_step1", refused("01", "库存不足"));
    ASSERT_TRUE(app.tap("结算(3)"));
    EXPECT_EQ(sent("member_buy/buy_step1"),
              (std::vector<std::string>{"cart_id=12|1,11|2", "userid=1024", "store_id=1", "ifcart=1"}));
    EXPECT_EQ(app.alert()->message, "库存不足");
    app.tapAlertButton(0);

    cart->selectAllDidClick();  // all ticked: unticks all
    EXPECT_EQ(shown(*cart), (std::vector<std::string>{"购物车清单（3）", "￥0.00", "结算(0)"}));
    EXPECT_EQ(cart->selectedBtn->currentBackgroundImage().name(), "uncheck_icon");
    // With nothing ticked, settling shows a hint and sends nothing, so the count stays at the one
    // refused call.
    ASSERT_TRUE(app.tap("结算(0)"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"请选择商品"});
    EXPECT_EQ(count("member_buy/buy_step1"), 1u);
    // Select-all ticks in list order, so the settle string starts with cart 11 again.
    cart->selectAllDidClick();
    EXPECT_EQ(shown(*cart), (std::vector<std::string>{"购物车清单（3）", "￥34.90", "结算(3)"}));
    EXPECT_EQ(cart->settleString(), "11|2,12|1");
}

TEST_F(CartTest, SettlingPushesTheSettlementWithTheReplyAndTheCartIds) {
    openCart();
    // The reply's listData goes to the settlement unchanged, together with the settle string.
    app.store().reply("member_buy/buy_step1", ok({{"cart_show_ids", "11,12"}}));
    ASSERT_TRUE(app.tap("结算(3)"));
    EXPECT_EQ(app.topScreen(), "KNShopCarSettleController");
    auto settle = app.top<KNShopCarSettleController>();
    EXPECT_EQ(settle->cart_Id, "11|2,12|1");
    EXPECT_EQ(settle->shopCartDic, (Json{{"cart_show_ids", "11,12"}}));
}

TEST_F(CartTest, PlusAndMinusChangeTheQuantityAndARefusalPutsItBack) {
    auto cart = openCart();
    // goods_count 4 sets the title, the settle count and the badge. total_price 29.8 for cart 12
    // plus cart 11's 20.00 gives the 49.80 total.
    app.store().reply("member_cart/cart_edit_quantity",
                      ok({{"goods_price", "14.9"}, {"total_price", "29.8"}, {"goods_count", 4}}, "修改成功"));
    // Plus on row 1 (cart 12, quantity 1) sends the new quantity 2, not a step of one.
    ASSERT_TRUE(app.tapImage("addButton", 1));
    EXPECT_EQ(sent("member_cart/cart_edit_quantity"),
              (std::vector<std::string>{"quantity=2", "goods_id=102", "userid=1024", "store_id=1", "cart_id=12"}));
    EXPECT_EQ(quantities(*cart), (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(shown(*cart), (std::vector<std::string>{"购物车清单（4）", "￥49.80", "结算(4)"}));
    EXPECT_EQ(cartBadge(), "4");
    EXPECT_EQ(app.hints(), std::vector<std::string>{"修改成功"});
    // Changes set the badge and write nothing.
    EXPECT_EQ(app.defaults()["cartNumAndTotalPrice"]["cartNum"], "3");

    // Each failure taps minus on cart 11, asking for 2 → 1, and expects the line to keep 2.
    const struct {
        const char* name;
        std::optional<Json> reply;
    } failures[] = {{"refused", refused("01", "库存不足")}, {"03 is a refusal here", refused("03", "请重新登录")},
                    {"no reply", std::nullopt}};
    for (const auto& f : failures) {
        // A failing case without a reply closes the connection for one call of the key.
        if (f.reply) app.store().reply("member_cart/cart_edit_quantity", *f.reply);
        else app.store().fault("member_cart/cart_edit_quantity", support::Fault::closeConnection(), 1);
        ASSERT_TRUE(app.tapImage("subtractButton", 0)) << f.name;
        // count minus one picks the request just sent, and its first field is the quantity asked
        // for.
        EXPECT_EQ(sent("member_cart/cart_edit_quantity", count("member_cart/cart_edit_quantity") - 1).front(),
                  "quantity=1")
            << f.name;
        EXPECT_EQ(quantities(*cart), (std::vector<std::string>{"2", "2"})) << f.name;
        // Any reply, code 03 included, shows its repMsg in an alert here; a lost connection shows
        // the network hint instead.
        if (f.reply) {
            EXPECT_EQ(app.alert()->message, f.reply->at("repMsg")) << f.name;
            app.tapAlertButton(0);
        } else {
            EXPECT_EQ(app.hints().back(), "网络状况较差，加载失败，建议刷新试试");
        }
    }
}

// A count that is a list or dictionary, after a quantity change or a
// delete, is no count: the badge and the title show none, as for a missing one.
TEST_F(CartTest, ACountThatIsAListOrDictionaryShowsNoBadge) {
    // Three lines, with carts 13 and 14 holding one each, so the two deletes below still leave a
    // line.
    app.store().reply("member_cart/cart_list",
                      ok({{"cart_list", Json::array({line("11", "101", "10.00", "20.00", "2"),
                                                     line("13", "103", "1.00", "1.00", "1"),
                                                     line("14", "104", "1.00", "1.00", "1")})},
                          {"sum", "22.00"},
                          {"count", "4"}}));
    auto cart = openCart();
    // Wrapping 4 in 300 nested arrays makes a deep list that must still count as no count, like
    // the flat object after it.
    const Json deep = Json::parse(std::string(300, '[') + "4" + std::string(300, ']'));
    for (const Json& count : {deep, Json{{"count", 4}}}) {
        app.store().reply("member_cart/cart_edit_quantity",
                          ok({{"goods_price", "14.9"}, {"total_price", "29.8"}, {"goods_count", count}}, "修改成功"));
        // Each plus only triggers the scripted reply; what is checked is how its goods_count is
        // shown.
        ASSERT_TRUE(app.tapImage("addButton", 0));
        EXPECT_EQ(cartBadge().value_or(""), "");
        EXPECT_EQ(shown(*cart).front(), "购物车清单");
    }
    // Minus on a line of one deletes it; the last line goes each time.
    for (const Json& count : {deep, Json{{"count", 4}}}) {
        app.store().reply("member_cart/cart_del", ok({{"goods_count", count}}, "删除成功"));
        const std::size_t before = cart->dataArr.size();
        // before - 1 is the last row, which holds quantity 1 in both passes, so minus goes to
        // cart_del.
        ASSERT_TRUE(app.tapImage("subtractButton", long(before) - 1));
        ASSERT_EQ(cart->dataArr.size(), before - 1);
        EXPECT_EQ(cartBadge().value_or(""), "");
        EXPECT_EQ(support::brief(shown(*cart).front()), "购物车清单");
    }
}

TEST_F(CartTest, LineAmountsAndTheTickedTotalAreExactToTheFen) {
    // Each case puts a line of the given amount beside a line of 0.01. Unticking and reticking row
    // 1 makes the client add the ticked lines itself.
    const struct {
        Json sum;  // a line's goods_sum, beside a line of 0.01
        const char* subtotal;
        // 1e400 is beyond a double and abc is no number. Both read as 0.00, so the total is only
        // the 0.01 line. 92233720368547758.07 is 9223372036854775807 fen, the signed 64-bit
        // maximum.
        const char* total;  // after a tick, summed in the client
    } cases[] = {
        {"1234567.89", "小计：￥1234567.89", "￥1234567.90"},
        {16777217, "小计：￥16777217.00", "￥16777217.01"},
        {"99999999.99", "小计：￥99999999.99", "￥100000000.00"},
        {"0.615", "小计：￥0.62", "￥0.63"},
        // The largest amount: one fen more holds there instead of wrapping round.
        {"92233720368547758.07", "小计：￥92233720368547758.07", "￥92233720368547758.07"},
        {"1e400", "小计：￥0.00", "￥0.01"},
        {"abc", "小计：￥0.00", "￥0.01"},
    };
    // One launch serves every case. Each case rescripts the list, enters the cart tab, which loads
    // it, and leaves for tab 0 so the next entry loads again.
    ASSERT_TRUE(app.launch());
    for (const auto& c : cases) {
        app.store().reply("member_cart/cart_list",
                          ok({{"cart_list", Json::array({line("11", "101", c.sum, c.sum, "1"),
                                                         line("12", "102", "0.01", "0.01", "1")})},
                              {"sum", c.sum},
                              {"count", "2"}}));
        ASSERT_TRUE(app.tapTab(2));
        auto cart = app.top<KNShopCarController>();
        ASSERT_TRUE(cart);
        EXPECT_TRUE(app.isShowing(c.subtotal)) << c.sum;
        // Two taps on row 1 untick and retick it, which recomputes the total from the lines.
        cart->selectedBtnClick(IndexPath::forRow(0, 1));
        cart->selectedBtnClick(IndexPath::forRow(0, 1));
        EXPECT_EQ(cart->priceLabel->text(), c.total) << c.sum;
        app.tapTab(0);
    }
}

TEST_F(CartTest, TheLargestQuantityCannotGrowAndTheSettleCountHoldsAtTheLargest) {
    // Row 0 holds the signed 64-bit maximum and row 1 a larger number. The settle count stops at
    // the maximum instead of wrapping.
    app.store().reply("member_cart/cart_list",
                      ok({{"cart_list", Json::array({line("11", "101", "1", "1", "9223372036854775807"),
                                                     line("12", "102", "1", "1", "99999999999999999999")})},
                          {"sum", "2"},
                          {"count", "9"}}));
    auto cart = openCart();
    EXPECT_EQ(cart->comuBtn->currentTitle(), "结算(9223372036854775807)");
    // Plus on either line sends no request, since the next quantity would not fit.
    for (long index : {0, 1}) {
        ASSERT_TRUE(app.tapImage("addButton", index));
        EXPECT_EQ(count("member_cart/cart_edit_quantity"), 0u) << index;
    }
    EXPECT_EQ(quantities(*cart), (std::vector<std::string>{"9223372036854775807", "99999999999999999999"}));
    // One below the largest still grows.
    app.store().reply("member_cart/cart_edit_quantity", ok({{"goods_price", "1"}, {"total_price", "1"}}));
    // Minus first sends one below the maximum as request 0, and plus then sends the maximum back
    // as request 1.
    ASSERT_TRUE(app.tapImage("subtractButton", 0));
    ASSERT_TRUE(app.tapImage("addButton", 0));
    EXPECT_EQ(sent("member_cart/cart_edit_quantity", 1).front(), "quantity=9223372036854775807");
}

TEST_F(CartTest, MinusOnOneDeletesTheLineWhichKeepsItsOneUntilTheDeleteIsThrough) {
    auto cart = openCart();
    // The first delete loses its connection. It is still sent with goods and cart ids and goes to
    // cart_del, not cart_edit_quantity, but the line keeps its 1.
    app.store().fault("member_cart/cart_del", support::Fault::closeConnection(), 1);
    ASSERT_TRUE(app.tapImage("subtractButton", 1));
    EXPECT_EQ(count("member_cart/cart_edit_quantity"), 0u);
    EXPECT_EQ(sent("member_cart/cart_del"),
              (std::vector<std::string>{"goods_id=102", "userid=1024", "store_id=1", "cart_id=12"}));
    EXPECT_EQ(quantities(*cart), (std::vector<std::string>{"2", "1"}));

    // After a successful delete only cart 11 is left, so the total falls to its 20.00 while
    // goods_count 2 sets the title, the button and the badge.
    app.store().reply("member_cart/cart_del", ok({{"goods_count", "2"}}, "删除成功"));
    ASSERT_TRUE(app.tapImage("subtractButton", 1));
    EXPECT_EQ(quantities(*cart), (std::vector<std::string>{"2"}));
    EXPECT_EQ(shown(*cart), (std::vector<std::string>{"购物车清单（2）", "￥20.00", "结算(2)"}));
    EXPECT_EQ(cartBadge(), "2");

    // goods_count 0 clears the badge, and deleting the last line in edit mode shows the empty-cart
    // text.
    app.store().reply("member_cart/cart_del", ok({{"goods_count", 0}}, "删除成功"));
    ASSERT_TRUE(app.tap("编辑"));
    ASSERT_TRUE(app.tap("删除"));
    EXPECT_TRUE(cart->dataArr.empty());
    EXPECT_EQ(cartBadge(), std::nullopt);
    EXPECT_TRUE(app.isShowing("购物车空空如也\n  去挑几件好货吧！"));
}

TEST_F(CartTest, ATypedQuantityGoesAsTypedAndBelowOneDeletes) {
    // Empty, zero, negative and non-numeric text all count as below one and go to delete; 007 and
    // the eleven-digit number are sent exactly as typed.
    const struct {
        const char* typed;
        bool deletes;
    } cases[] = {{"", true}, {"0", true}, {"00", true}, {"-3", true}, {"abc", true}, {"007", false},
                 {"99999999999", false}};
    auto cart = openCart();
    // Both endpoints refuse, so each case ends in an alert and the quantities stay 2 and 1.
    app.store().reply("member_cart/cart_del", refused("01", "删除失败"));
    app.store().reply("member_cart/cart_edit_quantity", refused("01", "库存不足"));
    for (const auto& c : cases) {
        // Counts taken before each step let the case demand exactly one new request of the
        // expected kind.
        const auto deletes = count("member_cart/cart_del"), changes = count("member_cart/cart_edit_quantity");
        ASSERT_TRUE(app.typeInto(0, c.typed)) << c.typed;
        ASSERT_TRUE(app.tap("确定")) << c.typed;

        EXPECT_EQ(count("member_cart/cart_del"), deletes + (c.deletes ? 1 : 0)) << c.typed;
        EXPECT_EQ(count("member_cart/cart_edit_quantity"), changes + (c.deletes ? 0 : 1)) << c.typed;
        if (!c.deletes) {
            EXPECT_EQ(sent("member_cart/cart_edit_quantity", changes).front(), std::string("quantity=") + c.typed);
        }
        // Every refusal leaves the quantity from before the typing.
        EXPECT_EQ(quantities(*cart), (std::vector<std::string>{"2", "1"})) << c.typed;
        ASSERT_TRUE(app.alert()) << c.typed;
        app.tapAlertButton(0);
    }
}

TEST_F(CartTest, TypedQuantityAndDeleteAskForTheLoginOnASessionEnd) {
    auto cart = openCart();
    // On these two calls code 03 replaces the server message with the login prompt. A plus or
    // minus that meets 03 shows repMsg instead.
    app.store().reply("member_cart/cart_edit_quantity", refused("03", "请重新登录"));
    ASSERT_TRUE(app.typeInto(0, "5"));
    ASSERT_TRUE(app.tap("确定"));
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_EQ(quantities(*cart), (std::vector<std::string>{"2", "1"}));
    app.tapAlertButton(0);
    app.store().reply("member_cart/cart_del", refused("03", "请重新登录"));
    ASSERT_TRUE(app.tap("编辑"));
    ASSERT_TRUE(app.tap("删除"));
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_EQ(cart->dataArr.size(), 2u);
}

TEST_F(CartTest, TheKeyboardBarSitsOnTheKeyboardAndCancelShowsTheLinesQuantityAgain) {
    auto cart = openCart();
    const double below = cart->view()->frame().height();
    // At first the bar sits at or below the bottom of the view, out of sight.
    EXPECT_GE(cart->view1->frame().y(), below);
    ASSERT_TRUE(app.typeInto(1, "9"));
    // 216 is taken as the keyboard height, converted to view coordinates; the bar's top sits 40
    // above the keyboard.
    const double keyboardTop = platform::Screen::main().height() - 216 - cart->view()->frameInWindow().y();
    EXPECT_EQ(cart->view1->frame().y(), keyboardTop - 40);
    // Cancel hides the bar and sends nothing, and the field shows the line's 1 again instead of
    // the typed 9.
    ASSERT_TRUE(app.tap("取消"));
    EXPECT_EQ(cart->view1->frame().y(), below);
    EXPECT_EQ(count("member_cart/cart_edit_quantity"), 0u);
    cart->tableView->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<KNShopCarCell>(cart->tableView->cellForRowAtIndexPath({1, 0}));
    EXPECT_EQ(cell->numberField->text(), "1");
}

TEST_F(CartTest, AGuestIsAskedToLogInBeforeAnyLineAction) {
    auto cart = openCart();
    // Setting userid to 0 after launch makes plus, minus and settle each stop at the login alert
    // without a request or a quantity change.
    app.setDefault("userid", "0");
    for (const char* image : {"addButton", "subtractButton"}) {
        ASSERT_TRUE(app.tapImage(image, 0));
        EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录") << image;
        app.tapAlertButton(0);
    }
    ASSERT_TRUE(app.tap("结算(3)"));
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    EXPECT_EQ(count("member_cart/cart_edit_quantity") + count("member_cart/cart_del") + count("member_buy/buy_step1"),
              0u);
    EXPECT_EQ(quantities(*cart), (std::vector<std::string>{"2", "1"}));
}

TEST_F(CartTest, BadCartRepliesEmptyTheListsAndKeepTheTotals) {
    auto cart = openCart();
    // A refused list clears the lines and the table sections but keeps the title, total and button
    // of the last good reply.
    app.store().reply("member_cart/cart_list", refused("03", "登录已过期"));
    ASSERT_TRUE(app.tapTab(0));
    ASSERT_TRUE(app.tapTab(2));
    EXPECT_EQ(app.alert()->message, "登录已过期");
    app.tapAlertButton(0);
    EXPECT_TRUE(cart->dataArr.empty());
    EXPECT_EQ(cart->tableView->numberOfSections(), 0);  // no stale rows to tap
    EXPECT_EQ(shown(*cart), (std::vector<std::string>{"购物车清单（3）", "￥34.90", "结算(3)"}));
    cart->selectedBtnClick(IndexPath::forRow(0, 1));  // a stale index reads nothing

    // The non-object entry is skipped. The numeric fields of the other line are read as text, with
    // the price given two places; with no sum the total reads 0.00 while count 2 sets the title
    // and the button.
    app.store().reply("member_cart/cart_list",
                      ok({{"cart_list", Json::array({"junk", line(11, 101, 2.5, 5, 2)})}, {"count", 2}}));
    ASSERT_TRUE(app.tapTab(0));
    ASSERT_TRUE(app.tapTab(2));
    ASSERT_EQ(cart->dataArr.size(), 1u);
    EXPECT_EQ(cart->dataArr[0]->cartId, "11");
    EXPECT_EQ(cart->dataArr[0]->nums, "2");
    EXPECT_EQ(cart->dataArr[0]->productPrice, "2.50");
    EXPECT_EQ(shown(*cart), (std::vector<std::string>{"购物车清单（2）", "￥0.00", "结算(2)"}));

    // A cart_list that is a string counts as no lines; the empty text shows and count 0 leaves no
    // badge.
    app.store().reply("member_cart/cart_list", ok({{"cart_list", "none"}, {"count", 0}, {"sum", 0}}));
    ASSERT_TRUE(app.tapTab(0));
    ASSERT_TRUE(app.tapTab(2));
    EXPECT_TRUE(app.isShowing("购物车空空如也\n  去挑几件好货吧！"));
    EXPECT_EQ(shown(*cart), (std::vector<std::string>{"购物车清单（0）", "￥0.00", "结算(0)"}));
    EXPECT_EQ(cartBadge(), std::nullopt);
}

TEST_F(CartTest, LeavingInEditModeComesBackInNormalModeWithEveryLineTicked) {
    auto cart = openCart();
    // The untick before editing does not last: leaving the tab resets edit mode and ticks every
    // line again.
    cart->selectedBtnClick(IndexPath::forRow(0, 0));
    ASSERT_TRUE(app.tap("编辑"));
    EXPECT_TRUE(app.isShowing("完成"));
    EXPECT_TRUE(app.isShowing("删除"));
    ASSERT_TRUE(app.tapTab(0));
    ASSERT_TRUE(app.tapTab(2));
    EXPECT_TRUE(app.isShowing("编辑"));
    EXPECT_FALSE(app.isShowing("删除"));
    EXPECT_EQ(shown(*cart), (std::vector<std::string>{"购物车清单（3）", "￥34.90", "结算(3)"}));
}

TEST_F(CartTest, TheActivityChooserKeepsOneChoiceAcrossOpenings) {
    auto cart = openCart();
    // Ticking the first unticked row twice picks two activities in turn, and billlArray ends
    // holding only the second.
    cart->activityBtnClick(IndexPath::forRow(0, 0));
    EXPECT_TRUE(app.isShowing("选择活动"));
    ASSERT_TRUE(app.tapImage("uncheck_icon", 0));  // "买二付1"
    ASSERT_TRUE(app.tapImage("uncheck_icon", 0));  // "商品相赠", the first unticked row now
    ASSERT_EQ(cart->billlArray.size(), 1u);
    EXPECT_EQ(cart->billlArray[0]->titleString, "商品相赠");
    ASSERT_TRUE(app.tap("保 存"));
    EXPECT_FALSE(app.isShowing("选择活动"));
    cart->activityBtnClick(IndexPath::forRow(0, 0));
    cart->activityTabView->layoutIfNeeded();
    // Row 1 is the saved choice, and it is still ticked when the chooser reopens.
    auto row = std::dynamic_pointer_cast<KHActicityTableViewCell>(cart->activityTabView->cellForRowAtIndexPath({1, 0}));
    EXPECT_EQ(row->slecBtn->currentBackgroundImage().name(), "cart_y");
    cart->removeAction();
    cart->activityArray.clear();
    // With the activities cleared the chooser opens on its empty message; pictures before and
    // after are compared at points a quarter pixel inside each window corner.
    const platform::Picture before = picture_checks::keyWindowPicture();
    cart->activityBtnClick(IndexPath::forRow(0, 0));
    EXPECT_TRUE(app.isShowing("暂时还没有可选择的活动"));
    // The small panel leaves the page and the tab bar beneath it dimmed to the window's corners.
    const platform::Picture after = picture_checks::keyWindowPicture();
    picture_checks::keep(after, "cart-activities");
    const double W = platform::Screen::main().width(), H = platform::Screen::main().height();
    const platform::Point corners[] = {{0.25, 0.25}, {W - 0.25, 0.25}, {0.25, H - 0.25}, {W - 0.25, H - 0.25}};
    for (const auto& corner : corners)
        EXPECT_TRUE(picture_checks::halfAsBright(before.pixelAt(corner), after.pixelAt(corner)))
            << corner.x << "," << corner.y;
    ASSERT_TRUE(app.tap("关闭"));
    EXPECT_FALSE(app.isShowing("暂时还没有可选择的活动"));
}

}  // namespace
