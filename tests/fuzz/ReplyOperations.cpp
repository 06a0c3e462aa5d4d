#include "fuzz/ReplyOperations.h"

#include "account/ChangePasswordViewController.h"
#include "account/KNLockPhoneController.h"
#include "account/KNPersonInfoController.h"
#include "account/LockEmailViewController.h"
#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "cart/KHInvoceViewController.h"
#include "cart/ShippingAddressViewController.h"
#include "catalogue/CollectionViewController.h"
#include "catalogue/FootprintViewController.h"
#include "catalogue/GoodsFirstListViewController.h"
#include "catalogue/GoodsSecondListViewController.h"
#include "catalogue/HomePageViewController.h"
#include "catalogue/PromotionListViewController.h"
#include "catalogue/SearchGoodsViewController.h"
#include "member/ComplaintsViewController.h"
#include "member/CouponsListViewController.h"
#include "member/KHPointViewController.h"
#include "member/KHintegraViewController.h"
#include "member/KNMyPrizeController.h"
#include "member/MessageCenterViewController.h"
#include "orders/CancelReasonViewController.h"
#include "orders/FXMyOrderDetailController.h"
#include "orders/FXMyorderController.h"
#include "orders/AfterDetailViewController.h"
#include "orders/AfterListViewController.h"
#include "orders/ApplyAfterSalesViewController.h"
#include "orders/KHEvaluateViewController.h"
#include "payment/KNCashierController.h"
#include "payment/payRequsestHandler.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertStack.h"
#include "platform/ui/BitmapContext.h"
#include "platform/ui/NavigationController.h"
#include "product/CartAdd.h"
#include "product/CrazyRobViewController.h"
#include "product/FreshDetailsViewController.h"
#include "product/FreshViewController.h"
#include "product/KHSpendViewController.h"
#include "product/ProductViewController.h"

namespace fuzz {

namespace {

// The stored member's automatic sign-in lands on the home tab.
void launchSignedIn(FuzzApp& app) {
    app.returningMember();
    app.launch();
}

std::shared_ptr<HomePageViewController> homeScreen() {
    auto delegate = AppDelegate::shared();
    auto tabs = delegate ? delegate->viewController() : nullptr;
    return tabs ? tabs->homePageVC : nullptr;
}

// A screen the home tab opens, pushed onto its navigation.
void openFromHome(FuzzApp& app, const std::shared_ptr<platform::ViewController>& screen) {
    launchSignedIn(app);
    auto home = homeScreen();
    if (auto nav = home ? home->navigationController() : nullptr) nav->pushViewController(screen, false);
    app.settle();
}

void showTab(FuzzApp& app, long tab) {
    launchSignedIn(app);
    app.driver().tapTab(tab);
    app.settle();
}

// A guest on the log-in screen, then the user's steps there.
std::function<void(FuzzApp&)> onLogInScreen(std::initializer_list<const char*> steps) {
    std::vector<const char*> kept(steps);
    return [kept](FuzzApp& app) {
        app.guest();
        app.launch();
        for (const char* step : kept) app.run({step});
    };
}

// The stored member on the cart tab, then the user's steps there.
std::function<void(FuzzApp&)> onCartTab(std::initializer_list<const char*> steps) {
    std::vector<const char*> kept(steps);
    return [kept](FuzzApp& app) {
        showTab(app, 2);
        for (const char* step : kept) app.run({step});
    };
}

// The user answers whatever alert the reply brought up with its last button.
void tapAlert(FuzzApp& app) {
    if (auto alert = platform::AlertStack::shared().top()) {
        const auto buttons = alert->buttonTitles();
        if (!buttons.empty()) app.driver().tapAlertButton(static_cast<long>(buttons.size()) - 1);
        app.settle();
    }
}

// A list's next page, then a refresh, each answered with the same reply.
void turnPages(FuzzApp& app) {
    app.driver().pullUp();
    app.settle();
    app.driver().pullDown();
    app.settle();
}

// Sorts by price, turns the pages, answers the alert.
void sortAndTurnPages(FuzzApp& app) {
    app.run({"tap 价格"});
    turnPages(app);
    tapAlert(app);
}

std::shared_ptr<GoodsFirstListVo> category(const char* id) {
    auto record = GoodsFirstListVo::create();
    record->listID = id;
    return record;
}
// An account screen opened, then the user's steps there.
std::function<void(FuzzApp&)> onScreen(std::function<std::shared_ptr<platform::ViewController>()> make,
                                       std::initializer_list<const char*> steps) {
    std::vector<const char*> kept(steps);
    return [make = std::move(make), kept](FuzzApp& app) {
        openFromHome(app, make());
        for (const char* step : kept) app.run({step});
    };
}

std::shared_ptr<platform::ViewController> profile() { return KNPersonInfoController::create(); }

// The member's address book as the member centre opens it, or as the
// settlement does (a card tap chooses the settlement's address).
std::shared_ptr<platform::ViewController> addressBook() {
    return ShippingAddressViewController::create(ShippingAddressViewController::kWhereMemberCentre, std::nullopt);
}
std::shared_ptr<platform::ViewController> settlementAddresses() {
    return ShippingAddressViewController::create(ShippingAddressViewController::kWhereSettlement, "fh-1");
}

// The cashier of an unpaid order, opened from the order list.
std::shared_ptr<platform::ViewController> cashier() {
    return KNCashierController::create(FuzzApp::Json{{"pay_sn", "810512345678901002"}, {"payAmount", "99.90"}}, 1);
}

// The product page of one of the sample goods, pushed as a goods row does.
std::function<std::shared_ptr<platform::ViewController>()> productPage(const char* goodsId) {
    return [goodsId] {
        auto goods = ProductModel::create();
        goods->productID = goodsId;
        return ProductViewController::create(goods, 1);
    };
}

// One order of the sample shop, opened from the order list as a member does
// (the list hides the tab bar, which the order's bar of actions lies under).
std::function<void(FuzzApp&)> onOrder(const char* orderId, std::initializer_list<const char*> steps) {
    std::vector<const char*> kept(steps);
    return [orderId, kept](FuzzApp& app) {
        auto list = FXMyorderController::create(1);
        openFromHome(app, list);
        if (auto nav = list->navigationController())
            nav->pushViewController(FXMyOrderDetailController::create(orderId, 1), false);
        app.settle();
        for (const char* step : kept) app.run({step});
    };
}

// An order of two goods, as the after-sales and evaluation screens get it.
std::shared_ptr<FXMyOrderModel> afterSalesOrder() {
    auto order = FXMyOrderModel::create();
    order->orderId = "5001";
    for (const char* id : {"101", "102"}) {
        auto goods = ProductModel::create();
        goods->productID = id;
        order->listData.push_back(goods);
    }
    return order;
}

constexpr long kDiscoverTab = 1;
constexpr long kCartTab = 2;
constexpr long kMemberTab = 3;

}  // namespace

const std::vector<ReplyOperation>& replyOperations() {
    static const std::vector<ReplyOperation> operations{
        // Launch.
        {"login/aotu_login", launchSignedIn, tapAlert},
        {"index/app_version", launchSignedIn, tapAlert},
        // Log-in screen, registration, password recovery.
        {"login/index",
         onLogInScreen({"set 请输入手机号 13800138000", "set 请输入密码 abc123", "tap \"登  录\""}), tapAlert},
        {"login/party_login",
         onLogInScreen({"tap 使用微信登录", R"(signin-result success {"uid":"wx-1","nickname":"小禾","icon":""})"}),
         tapAlert},
        {"send/code", onLogInScreen({"tap 免费注册", "set 输入手机号码 13800138000", "tap 获取验证码", "wait 1"}), tapAlert},
        {"login/register",
         onLogInScreen({"tap 免费注册", "set 输入手机号码 13800138000", "tap 获取验证码", "wait 1", "set 输入验证码 1234",
                        "set 6-20位数字或字母 abc123", "set 再次输入密码 abc123", "set 请输入邀请码 HLU0012",
                        "tap 注册并填写宝宝资料"}),
         tapAlert},
        {"shop/forget_member_password",
         onLogInScreen({"tap 忘记密码", "set 输入手机号码 13800138000", "tap 获取验证码", "wait 1", "set 输入验证码 1234",
                        "tap 确认更改"}),
         tapAlert},
        // Home tab.
        {"shop/showslide", launchSignedIn, tapAlert},
        {"member_cart/cart_stat", launchSignedIn, nullptr},
        {"member_index/my_message_count", launchSignedIn, nullptr},
        // Discover tab.
        {"shop/faxian_list", [](FuzzApp& app) { showTab(app, kDiscoverTab); }, turnPages},
        // Cart tab.
        {"member_cart/cart_list", [](FuzzApp& app) { showTab(app, kCartTab); }, tapAlert},
        // The sample cart's lines: a quantity changed, a line deleted, the ticked lines settled.
        {"member_cart/cart_edit_quantity", onCartTab({"tap-image addButton 0"}), tapAlert},
        {"member_cart/cart_del", onCartTab({"tap 编辑", "tap 删除"}), tapAlert},
        {"member_buy/buy_step1", onCartTab({"tap 结算(3)"}), tapAlert},
        // Goods put into the cart from the home tab, as every list and tile does.
        {"member_cart/cart_add",
         [](FuzzApp& app) {
             launchSignedIn(app);
             auto goods = ProductModel::create();
             goods->productID = "88";
             if (auto home = homeScreen()) CartAdd::send(*goods, home, {});
             app.settle();
         },
         tapAlert},
        // Goods lists, categories, search, promotion goods, favourites and history.
        {"goods/goods_list",
         [](FuzzApp& app) { openFromHome(app, GoodsSecondListViewController::create(category("31"), 5)); },
         sortAndTurnPages},
        {"goods/goods_similar_list",
         [](FuzzApp& app) {
             auto goods = ProductModel::create();
             goods->productID = "101";
             openFromHome(app, GoodsSecondListViewController::create(goods, 4));
         },
         sortAndTurnPages},
        {"goods_class", [](FuzzApp& app) { openFromHome(app, GoodsFirstListViewController::create()); },
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"row 0 1"});
             tapAlert(app);
         }},
        {"0210",
         [](FuzzApp& app) {
             auto search = SearchGoodsViewController::create();
             openFromHome(app, search);
             search->getBaseTagFromNetwork();
             app.settle();
         },
         tapAlert},
        {"shop/faxian_goods_list",
         [](FuzzApp& app) { openFromHome(app, PromotionListViewController::create("11", 1)); },
         [](FuzzApp& app) {
             turnPages(app);
             tapAlert(app);
         }},
        {"member_favorites/favorites_list",
         [](FuzzApp& app) { openFromHome(app, CollectionViewController::create()); },
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"tap 编辑"});
             turnPages(app);
         }},
        {"member_favorites/favorites_del",
         [](FuzzApp& app) {
             openFromHome(app, CollectionViewController::create());
             app.run({"tap 编辑", "tap-image del_03"});
         },
         tapAlert},
        {"member_index/goodsbrowse_list",
         [](FuzzApp& app) { openFromHome(app, FootprintViewController::create()); },
         [](FuzzApp& app) {
             tapAlert(app);
             turnPages(app);
         }},
        // Account security, binding and the profile.
        {"member_index/edit_password",
         onScreen([] { return ChangePasswordViewController::create(); },
                  {"set 请输入当前密码 abc123", "set 请输入新密码 abc456", "set 请输入确认密码 abc456", "tap 确认",
                   "alert 1"}),
         tapAlert},
        {"member_index/send_bind_mobile",
         onScreen([] { return KNLockPhoneController::create(""); },
                  {"set 输入新手机号码 13900001111", "tap 获取验证码", "wait 1"}),
         tapAlert},
        {"member_index/upmobile", onScreen([] { return KNLockPhoneController::create(""); }, {"tap 确认"}), tapAlert},
        {"member_index/send_bind_email",
         onScreen([] { return LockEmailViewController::create(""); }, {"tap 获取验证码", "wait 1"}), tapAlert},
        {"member_index/bind_email", onScreen([] { return LockEmailViewController::create(""); }, {"tap 确认"}),
         tapAlert},
        {"member_index/upemail",
         onScreen([] { return LockEmailViewController::create("mama@helan.cn"); }, {"tap 确认"}), tapAlert},
        {"member_index/member", onScreen(profile, {}), tapAlert},
        {"member_index/up_member", onScreen(profile, {"tap 小禾妈妈", "alert-text 禾妈", "alert 1"}), tapAlert},
        {"member_index/up_baby_relationship", onScreen(profile, {"tap 双鱼星座", "tap 白羊星座"}), tapAlert},
        {"member_index/upheadimg",
         [](FuzzApp& app) {
             auto screen = KNPersonInfoController::create();
             openFromHome(app, screen);
             platform::BitmapContext picture(100, 100);
             picture.fill(platform::Color::white(), {0, 0, 100, 100});
             screen->uploadFile(picture.image());
             app.settle();
         },
         tapAlert},
        // Messages.
        {"member_index/message_list",
         [](FuzzApp& app) { openFromHome(app, MessageCenterViewController::create()); },
         [](FuzzApp& app) {
             tapAlert(app);
             turnPages(app);
         }},
        // The member tab and its message centre: a summary at every appearance,
        // a page after the first, the sample's unread first message marked read.
        {"member_index/index", [](FuzzApp& app) { showTab(app, kMemberTab); },
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"tab 0", "tab 3"});
             tapAlert(app);
         }},
        {"member_index/show_message",
         [](FuzzApp& app) {
             openFromHome(app, MessageCenterViewController::create());
             app.run({"row 0 0"});
         },
         tapAlert},
        // Product page: the goods (again for another choice of options), its recommendations,
        // evaluations page by page, the favourite (kept and dropped share one reply handler;
        // favorites_del's row is the favourites screen's).
        {"goods/goods_detail", onScreen(productPage("101"), {"tap 已选择", "tap 天蓝"}), tapAlert},
        {"goods/goods_commend", onScreen(productPage("101"), {}), tapAlert},
        {"buycomments/comments_list", onScreen(productPage("101"), {"tap 评论"}),
         [](FuzzApp& app) {
             tapAlert(app);
             turnPages(app);
             tapAlert(app);
         }},
        {"member_favorites/favorites_add", onScreen(productPage("101"), {"tap-image bookmark"}), tapAlert},
        // Settlement: the sample cart settled and ordered (cash on delivery), or
        // paid by WeChat with the outcome reported.
        {"member_buy/buy_step2", onCartTab({"tap 结算(3)", "tap 提交订单"}), tapAlert},
        {"member_buy/call_pay_sn",
         [](FuzzApp& app) {
             onCartTab({"tap 结算(3)", "row 5 1", "tap 提交订单"})(app);
             platform::NotificationCenter::defaultCenter().post("wechatPayFailure");
             app.settle();
         },
         tapAlert},
        // Coupons, complaints, points and prizes.
        {"member_index/pointvoucher_list",
         [](FuzzApp& app) { openFromHome(app, CouponsListViewController::create(1)); },
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"row 0 0"});
             tapAlert(app);
             turnPages(app);
         }},
        {"member_index/voucherexchange_save", onScreen([] { return CouponsListViewController::create(1); }, {"row 0 0"}),
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"row 0 0"});
         }},
        {"member_feedback/feedback_add",
         onScreen([] { return ComplaintsViewController::create(); }, {"keys 宝宝的衣服发错了尺码", "tap 提交"}), tapAlert},
        {"member_index/points_log", [](FuzzApp& app) { openFromHome(app, KHintegraViewController::create()); },
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"tap 收支明细"});
             tapAlert(app);
             turnPages(app);
         }},
        {"member_index/point_desc", [](FuzzApp& app) { openFromHome(app, KHPointViewController::create()); }, tapAlert},
        {"0118", [](FuzzApp& app) { openFromHome(app, KNMyPrizeController::create()); },
         [](FuzzApp& app) {
             tapAlert(app);
             turnPages(app);
         }},
        // The rest of the home tab's loads: its category tabs, booths and the first tab's goods.
        {"shop/web_list", launchSignedIn, tapAlert},
        {"shop/booth_goods_list", launchSignedIn, tapAlert},
        {"shop/web_detail", launchSignedIn,
         [](FuzzApp& app) {
             tapAlert(app);
             turnPages(app);
         }},
        // The address book: the list, default and delete, the form's save, the
        // region levels, and a card chosen for the settlement.
        {"member_address/address_list", onScreen(addressBook, {}), tapAlert},
        {"member_address/address_set_default", onScreen(addressBook, {"tap 设为默认"}), tapAlert},
        {"member_address/address_del", onScreen(addressBook, {"tap 删除"}), tapAlert},
        {"member_address/address_edit", onScreen(addressBook, {"tap 编辑", "set 请输入姓名 小禾爸爸", "tap 确认修改地址"}),
         tapAlert},
        {"member_address/address_add",
         onScreen(addressBook, {"tap 新增地址", "set 请输入具体收货地址 中山路 1 号", "set 请输入姓名 小禾",
                                "set 请输入手机号 13800138000", "tap 请选择收货城市", "row 0 0", "row 0 0", "row 0 0",
                                "tap 确认新增地址"}),
         tapAlert},
        {"member_address/area_list", onScreen(addressBook, {"tap 新增地址", "tap 请选择收货城市"}),
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"row 0 0", "row 0 0"});
             tapAlert(app);
         }},
        {"member_buy/changes_address", onScreen(settlementAddresses, {"row 0 0"}), tapAlert},
        // The invoice form: its contents, then a paper invoice saved.
        {"member_invoice/invoice_content_list", onScreen([] { return KHInvoceViewController::create(); }, {}),
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"tap 纸质发票", "tap 确定"});
         }},
        {"member_invoice/invoice_add",
         onScreen([] { return KHInvoceViewController::create(); }, {"tap 纸质发票", "tap 确定"}), tapAlert},
        // The cashier: its methods, the chosen one registered, WeChat's outcome reported.
        {"member_order/checkstand", onScreen(cashier, {}), tapAlert},
        {"member_order/checkstand_save", onScreen(cashier, {"tap \"支  付\""}), tapAlert},
        {"member_buy/call_pay_sn",
         onScreen(cashier, {"tap \"支  付\"", "open wxfuzz0001://pay/?returnKey=&ret=0"}), tapAlert, "cashier"},
        // The client-side WeChat order request: the provider's XML answer.
        {"pay/unifiedorder",
         [](FuzzApp& app) {
             launchSignedIn(app);
             payRequsestHandler handler;
             handler.init("wxfuzz0001", "1900000109");
             handler.sendPay_demoWithDict(FuzzApp::Json{{"order_title", "婴儿纸尿裤"},
                                                        {"order_total", "99.90"},
                                                        {"call_api_url", "https://shop.example/notify"},
                                                        {"pay_sn", "810512345678901002"}});
             app.settle();
         },
         nullptr},
        // Special sales: the fresh hall's categories and goods (pages), its cart add, the bundle page.
        {"0200", onScreen([] { return FreshViewController::create("", 1); }, {}),
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"pull down"});
             tapAlert(app);
         }},
        {"0201", onScreen([] { return FreshViewController::create("", 1); }, {}),
         [](FuzzApp& app) {
             tapAlert(app);
             turnPages(app);
             tapAlert(app);
         }},
        {"0301", onScreen([] { return FreshViewController::create("", 1); }, {"tap-image gwc"}), tapAlert},
        {"0202",
         onScreen(
             [] {
                 auto goods = ProductModel::create();
                 goods->productID = "5003";
                 goods->goodsType = "9";
                 return FreshDetailsViewController::create(goods, 1);
             },
             {}),
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"tap 详情", "tap 商品", "tap 加入购物车"});
             tapAlert(app);
         }},
        // The points mall: its list (then the other tab) and a row's cart add.
        {"0120", onScreen([] { return KHSpendViewController::create(); }, {}),
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"tap 积分加现金"});
         }},
        {"0301", onScreen([] { return KHSpendViewController::create(); }, {"tap-image gwc"}), tapAlert, "spend"},
        // The flash sale: its slots (then a refresh), the running slot's goods (then its
        // pages and a later slot's).
        {"0502", onScreen([] { return CrazyRobViewController::create("31"); }, {}),
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"pull down"});
             tapAlert(app);
         }},
        {"0503", onScreen([] { return CrazyRobViewController::create("31"); }, {}),
         [](FuzzApp& app) {
             tapAlert(app);
             turnPages(app);
             tapAlert(app);
             app.run({"tap-image bd1 1"});
             tapAlert(app);
         }},
        // The settlement's goods and its coupons (one tapped).
        {"member_cart/cart_show_list", onCartTab({"tap 结算(3)", "row 1 0"}), tapAlert},
        {"member_buy/buy_voucher_list", onCartTab({"tap 结算(3)", "row 3 0"}),
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"row 0 0"});
         }},
        // Orders: the list, one order of the sample shop (103 shipped, 106 cancelled) and its
        // actions, the cancel screen.
        {"member_order/order_list", [](FuzzApp& app) { openFromHome(app, FXMyorderController::create(1)); },
         [](FuzzApp& app) {
             tapAlert(app);
             turnPages(app);
             tapAlert(app);
         }},
        {"member_order/show_order", onOrder("103", {}),
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"wait 2"});
             tapAlert(app);
         }},
        {"member_order/order_receive", onOrder("103", {"tap 确认收货"}), tapAlert},
        {"member_order/order_to_cart", onOrder("103", {"tap 再次购买"}), tapAlert},
        {"member_order/order_delete", onOrder("106", {"tap 删除订单"}), tapAlert},
        {"member_order/order_cancel",
         onScreen([] { return CancelReasonViewController::create(FXMyOrderModel::create()); },
                  {"set 其它原因... 不想要了", "tap 提交"}),
         tapAlert},
        // After-sales: the application (loaded, then submitted with a type), the list of
        // cases (a page, the next, a refresh) and one case; the evaluation's photo and post.
        {"0409", [](FuzzApp& app) { openFromHome(app, ApplyAfterSalesViewController::create(afterSalesOrder())); },
         tapAlert},
        {"0413",
         onScreen([] { return ApplyAfterSalesViewController::create(afterSalesOrder()); },
                  {"swipe 187 200 0 2000", "tap 退货退款", "tap 提交申请"}),
         tapAlert},
        {"0414", [](FuzzApp& app) { openFromHome(app, AfterListViewController::create(1)); },
         [](FuzzApp& app) {
             tapAlert(app);
             turnPages(app);
             app.run({"row 0 0"});
         }},
        {"0415", [](FuzzApp& app) { openFromHome(app, AfterDetailViewController::create("30")); },
         [](FuzzApp& app) {
             tapAlert(app);
             app.run({"row 0 3"});
         }},
        {"member_order/up_gevalimg",
         [](FuzzApp& app) {
             auto screen = KHEvaluateViewController::create(afterSalesOrder());
             openFromHome(app, screen);
             app.run({"tap-image addResumeImage", "tap 取消"});  // the goods the photo is for
             platform::BitmapContext picture(100, 100);
             picture.fill(platform::Color::white(), {0, 0, 100, 100});
             screen->getgevalimg(picture.image());
             app.settle();
         },
         [](FuzzApp& app) { app.run({"tap-image addResumeImage"}); }},
        {"member_order/evaluate_add",
         onScreen([] { return KHEvaluateViewController::create(afterSalesOrder()); },
                  {"tap-image evaluationYES 2", "swipe 40 300 0 3000", "tap 发表评价"}),
         tapAlert},
    };
    return operations;
}

}  // namespace fuzz
