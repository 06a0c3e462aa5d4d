#include "fuzz/ReplyOperations.h"

#include "app/AppDelegate.h"
#include "app/MainViewController.h"
#include "catalogue/HomePageViewController.h"
#include "member/MessageCenterViewController.h"
#include "platform/ui/AlertStack.h"
#include "platform/ui/NavigationController.h"
#include "product/CartAdd.h"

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

constexpr long kDiscoverTab = 1;
constexpr long kCartTab = 2;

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
        // Messages.
        {"member_index/message_list",
         [](FuzzApp& app) { openFromHome(app, MessageCenterViewController::create()); }, tapAlert},
    };
    return operations;
}

}  // namespace fuzz
