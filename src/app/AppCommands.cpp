#include "app/AppCommands.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "account/BabyRelationshipViewController.h"
#include "cart/KHInvoceViewController.h"
#include "foundation/AppSettings.h"
#include "member/KNMyPrizeController.h"
#include "orders/AfterDetailViewController.h"
#include "orders/AfterListViewController.h"
#include "orders/ApplyAfterSalesViewController.h"
#include "orders/FXMyOrderModel.h"
#include "payment/PayFeedbackWebViewController.h"
#include "platform/console/Console.h"
#include "platform/web/WebURL.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "product/CrazyRobViewController.h"
#include "product/FreshViewController.h"
#include "product/KHSpendViewController.h"
#include "product/ProductViewController.h"

using namespace platform;

namespace {

// A screen the `screen` command opens: its arguments after the name, and
// how it is built from them (null when they do not fit).
struct ScreenEntry {
    std::string arguments;
    std::function<std::shared_ptr<ViewController>(CommandArgs& args)> build;
};

// The one argument of a screen that takes exactly one.
std::optional<std::string> onlyWord(CommandArgs& args) {
    auto word = args.word();
    if (!word || word->empty() || !args.empty()) return std::nullopt;
    return word;
}

// A screen built without arguments.
template <typename Build>
ScreenEntry plain(Build build) {
    return {"", [build](CommandArgs& args) -> std::shared_ptr<ViewController> {
                if (!args.empty()) return nullptr;
                return build();
            }};
}

// A screen built from its one argument.
template <typename Build>
ScreenEntry withOne(std::string argument, Build build) {
    return {std::move(argument), [build](CommandArgs& args) -> std::shared_ptr<ViewController> {
                auto word = onlyWord(args);
                if (!word) return nullptr;
                return build(*word);
            }};
}

// A page of the shop's own site may be named by its path below the store's address.
std::string pageAddress(const std::string& address) {
    return platform::isWebScheme(address) ? address : ServerBaseURL() + address;
}

const std::map<std::string, ScreenEntry>& screens() {
    static const std::map<std::string, ScreenEntry> table = {
        {"product",
         {"GOODS_ID [STORE_ID]",
          [](CommandArgs& args) -> std::shared_ptr<ViewController> {
              auto goodsId = args.word();
              if (!goodsId || goodsId->empty()) return nullptr;
              auto goods = ProductModel::create();
              goods->productID = *goodsId;
              if (auto storeId = args.word()) goods->shopId = *storeId;
              if (!args.empty()) return nullptr;
              return ProductViewController::create(goods, 1);
          }}},
        {"prizes", plain([] { return KNMyPrizeController::create(); })},
        {"fresh",
         {"[NAME]",
          [](CommandArgs& args) -> std::shared_ptr<ViewController> {
              auto name = args.word();
              if (!args.empty()) return nullptr;
              return FreshViewController::create(name.value_or(""), 1);
          }}},
        {"spend", plain([] { return KHSpendViewController::create(); })},
        {"crazy", withOne("ACTIVITY_ID", [](const std::string& id) { return CrazyRobViewController::create(id); })},
        // The settlement would take the invoice it saved; here nobody does.
        {"invoice", plain([] { return KHInvoceViewController::create(); })},
        // Without a form that asked, a tapped row leaves the list open.
        {"relationship", plain([] { return BabyRelationshipViewController::create(); })},
        {"payfeedback", withOne("URL|PATH", [](const std::string& address) {
             return PayFeedbackWebViewController::create(pageAddress(address));
         })},
        {"aftersales-apply", withOne("ORDER_ID", [](const std::string& orderId) {
             auto order = FXMyOrderModel::create();
             order->orderId = orderId;
             return ApplyAfterSalesViewController::create(order);
         })},
        // Entry 1: back returns to the screen below.
        {"aftersales-list", plain([] { return AfterListViewController::create(1); })},
        {"aftersales-detail",
         withOne("REFUND_ID", [](const std::string& id) { return AfterDetailViewController::create(id); })},
    };
    return table;
}

std::string screensUsage() {
    std::string usage;
    for (const auto& [name, entry] : screens())
        usage += (usage.empty() ? "" : " | ") + name + (entry.arguments.empty() ? "" : " " + entry.arguments);
    return usage;
}

// The tab bar on screen: the window's root (a member's) or the one presented
// over the log-in screen (a guest's).
std::shared_ptr<TabBarController> tabBarOnScreen(const Window& window) {
    for (auto screen = window.rootViewController(); screen; screen = screen->presentedViewController())
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(screen)) return tabs;
    return nullptr;
}

void openScreen(Console& c, CommandArgs& args) {
    auto name = args.word();
    auto entry = name ? screens().find(*name) : screens().end();
    if (entry == screens().end()) return c.usageError();
    auto screen = entry->second.build(args);
    if (!screen) return c.fail("usage: screen " + *name + " " + entry->second.arguments);
    auto window = c.driver().window();
    auto tabs = window ? tabBarOnScreen(*window) : nullptr;
    if (!tabs) return c.fail("no tab bar on screen");
    auto nav = std::dynamic_pointer_cast<NavigationController>(tabs->selectedViewController());
    if (!nav) return c.fail("the selected tab has no navigation stack");
    screen->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(screen, false);
    c.ok("opened " + screen->className());
}

}  // namespace

void addAppCommands(Console& console) {
    console.add("screen", "screen " + screensUsage(),
                "opens a screen no tap reaches from launch, pushed on the selected tab", openScreen,
                "screen product 101");
}
