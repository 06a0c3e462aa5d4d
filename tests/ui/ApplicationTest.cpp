/*
 * Tests the shared application object. System events such as launch, an incoming URL and a remote
 * notification are routed to whichever form of each callback the current delegate implements. The
 * app's own requests to the system are recorded and cleared by reset, screen presets set the
 * sizes, and a picker reports only user picks to its delegate.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Pickers.h"

using namespace platform;

namespace {

// A delegate that knows only the oldest forms of the callbacks.
struct OldDelegate : ApplicationDelegate {
    std::vector<std::string> calls;
    bool didFinishLaunchingWithOptions(Application&, const Json& options) override {
        calls.push_back("launch " + options.dump());
        return true;
    }
    void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
    bool handleOpenURL(Application&, const std::string& url) override {
        calls.push_back("handle " + url);
        return true;
    }
    void didReceiveRemoteNotification(Application&, const Json& info) override {
        calls.push_back("push " + info.dump());
    }
};

// One that knows the newer forms.
struct NewDelegate : ApplicationDelegate {
    std::vector<std::string> calls;
    // Returns false so the test can see the delegate's answer passed back through
    // openURLFromSystem.
    bool openURL(Application&, const std::string& url, const std::string& source,
                 const Json&) override {
        calls.push_back("open " + url + " from " + source);
        return false;
    }
    void didReceiveRemoteNotification(
        Application&, const Json&, std::function<void(BackgroundFetchResult)> completion) override {
        calls.push_back("push with completion");
        // Calling completion inline hands NewData back to the caller of receiveRemoteNotification.
        completion(BackgroundFetchResult::NewData);
    }
};

}  // namespace

class ApplicationTest : public UiTest {};

TEST_F(ApplicationTest, SystemCallsReachTheFormTheDelegateImplements) {
    auto& app = Application::shared();
    auto old = std::make_shared<OldDelegate>();
    // Launching with the older delegate runs its launch callback with the options as JSON and then
    // makes the app active, as the first two recorded calls show.
    EXPECT_TRUE(app.launch(old, {{"k", 1}}));
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    EXPECT_TRUE(app.openURLFromSystem("HLBB://home", "com.other"));
    app.receiveRemoteNotification({{"type", 1}});
    EXPECT_EQ(old->calls, (std::vector<std::string>{"launch {\"k\":1}", "active",
                                                    "handle HLBB://home", "push {\"type\":1}"}));

    auto fresh = std::make_shared<NewDelegate>();
    app.setDelegate(fresh);
    // With the newer delegate, the URL goes to openURL together with its source, and that
    // delegate's false answer comes back here.
    EXPECT_FALSE(app.openURLFromSystem("wx123://pay", "com.tencent.xin"));
    BackgroundFetchResult result = BackgroundFetchResult::Failed;
    app.receiveRemoteNotification({{"type", 2}}, [&](BackgroundFetchResult r) { result = r; });
    EXPECT_EQ(fresh->calls, (std::vector<std::string>{"open wx123://pay from com.tencent.xin",
                                                      "push with completion"}));
    EXPECT_EQ(result, BackgroundFetchResult::NewData);
}

TEST_F(ApplicationTest, RecordsWhatTheAppAsksOfTheSystem) {
    auto& app = Application::shared();
    // openURL succeeds for a tel URL but not for a scheme that is not installed, and both attempts
    // are recorded. Registering the scheme afterwards makes canOpenURL true without adding to the
    // record.
    EXPECT_TRUE(app.openURL("tel://4000000000"));
    EXPECT_FALSE(app.openURL("weixin://"));
    app.setInstalledSchemes({"weixin"});
    EXPECT_TRUE(app.canOpenURL("weixin://"));
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"tel://4000000000", "weixin://"}));
    app.registerForRemoteNotifications();
    EXPECT_TRUE(app.isRegisteredForRemoteNotifications());
    app.unregisterForRemoteNotifications();
    EXPECT_FALSE(app.isRegisteredForRemoteNotifications());
    app.setApplicationIconBadgeNumber(3);
    // reset clears both the badge number and the record of opened URLs.
    app.reset();
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(app.openedURLs().empty());
}

TEST_F(ApplicationTest, ScreenSizesPerRun) {
    // Bounds are in points and the mode size is in pixels, three times larger on this preset (414
    // by 736 becomes 1242 by 2208). A window made later takes the bounds of the preset in force at
    // that time.
    Screen::main().setIPhone6Plus();
    EXPECT_EQ(Screen::main().bounds(), Rect(0, 0, 414, 736));
    EXPECT_EQ(Screen::main().currentModeSize(), (Size{1242, 2208}));
    Screen::main().setIPhone5();
    EXPECT_EQ(Screen::main().currentModeSize(), (Size{640, 1136}));
    auto w = std::make_shared<Window>();
    EXPECT_EQ(w->frame(), Rect(0, 0, 320, 568));
}

TEST_F(ApplicationTest, PickerRowsSelectedByTheUserTellTheDelegate) {
    struct Areas : PickerViewDataSource, PickerViewDelegate {
        std::vector<std::string> names{"北京", "上海", "广州"};
        std::vector<long> picked;
        long numberOfComponentsInPickerView(PickerView&) override { return 1; }
        long numberOfRowsInComponent(PickerView&, long) override {
            return static_cast<long>(names.size());
        }
        std::optional<std::string> titleForRow(PickerView&, long row, long) override {
            return names[static_cast<std::size_t>(row)];
        }
        void didSelectRow(PickerView&, long row, long) override { picked.push_back(row); }
    };
    auto areas = std::make_shared<Areas>();
    auto picker = std::make_shared<PickerView>(Rect(0, 0, 375, 216));
    picker->setDataSource(areas);
    picker->setDelegate(areas);
    // selectRow from code moves the selection without telling the delegate. pickRow acts as the
    // user would and fails for row 3, which is past the three rows.
    picker->selectRow(2, 0);
    EXPECT_TRUE(areas->picked.empty());
    EXPECT_TRUE(picker->pickRow(1, 0));
    EXPECT_FALSE(picker->pickRow(3, 0));
    EXPECT_EQ(areas->picked, std::vector<long>{1});
    EXPECT_EQ(picker->titleForRow(picker->selectedRowInComponent(0), 0), "上海");
    areas->names.pop_back();
    areas->names.pop_back();
    // After the list drops to one row, reloading moves the selection from row 1 back to row 0.
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
}
