#include "app/AppCommands.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "member/KNMyPrizeController.h"
#include "platform/console/Console.h"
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
        {"prizes",
         {"", [](CommandArgs& args) -> std::shared_ptr<ViewController> {
              if (!args.empty()) return nullptr;
              return KNMyPrizeController::create();
          }}},
        {"fresh",
         {"[NAME]",
          [](CommandArgs& args) -> std::shared_ptr<ViewController> {
              auto name = args.word();
              if (!args.empty()) return nullptr;
              return FreshViewController::create(name.value_or(""), 1);
          }}},
        {"spend",
         {"", [](CommandArgs& args) -> std::shared_ptr<ViewController> {
              if (!args.empty()) return nullptr;
              return KHSpendViewController::create();
          }}},
        {"crazy",
         {"ACTIVITY_ID",
          [](CommandArgs& args) -> std::shared_ptr<ViewController> {
              auto activityId = args.word();
              if (!activityId || activityId->empty() || !args.empty()) return nullptr;
              return CrazyRobViewController::create(*activityId);
          }}},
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
