#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console/AppDriver.h"
#include "platform/console/Console.h"
#include "platform/ui/ViewController.h"
#include "support/StoreServer.h"
#include "support/TempHome.h"

namespace support {

// The whole client under test, as a screen test sees it: a fresh app home,
// a phone screen, the virtual clock, a loopback store wired in as the
// server's base address and the client's request time-out. The test launches
// the client, acts as the user (every action runs the main loop until the
// client is quiet again) and reads what the window shows.
//
// Actions and reads go through the same AppDriver as the `hlbb` console,
// and command() runs a console command, so a test and a script cannot
// disagree about what "tap" or "dump json" means.
//
//   AppHarness app(AppDelegate::create);
//   app.store().reply("login/aotu_login", {...});
//   app.defaults("userid", "1024");
//   ASSERT_TRUE(app.launch());
//   EXPECT_EQ(app.topScreen(), "HomePageViewController");
//   EXPECT_TRUE(app.tap("购物车"));
//   EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
class AppHarness {
  public:
    using Json = nlohmann::ordered_json;
    using Factory = platform::AppDriver::DelegateFactory;

    enum class Phone { iPhone4, iPhone5, iPhone6, iPhone6Plus };
    struct Options {
        Phone phone = Phone::iPhone6;  // 320x480, 320x568, 375x667, 414x736
        double httpTimeout = 10;       // seconds; a time-out is a network failure (hold a reply to test one)
    };
    struct Alert {
        std::string className;
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };

    explicit AppHarness(Factory factory) : AppHarness(std::move(factory), Options{}) {}
    AppHarness(Factory factory, Options options);
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    StoreServer& store() { return store_; }
    const std::filesystem::path& home() const { return home_.path(); }
    platform::VirtualClock& clock() { return home_.clock(); }
    platform::AppDriver& driver() { return driver_; }
    const platform::UIDriver& ui() const { return driver_.ui(); }

    // Stores a user default before launch (a returning member, a passed guide).
    void setDefault(const std::string& key, const Json& value);
    Json defaults() const;

    // Launches with the launch options and settles; false when the launch failed.
    bool launch(const Json& options = Json::object());
    // Runs the main loop until no request is in flight and no work is posted.
    bool settle();
    // Moves the clock on, firing timers (and settling after each).
    bool advance(double seconds);

    // The user's actions; each settles afterwards.
    platform::TapResult tap(const std::string& text, int occurrence = 0);
    platform::TapResult tapTab(long index);
    platform::TapResult back();
    platform::TapResult tapAlertButton(long index);
    platform::TapResult selectRow(long section, long row, long list = 0);
    // Empties the field with that placeholder and types `text`.
    platform::TapResult type(const std::string& placeholder, const std::string& text);
    platform::TapResult pullDown();
    platform::TapResult pullUp();
    // The driver's press, drag, swipe, tap-image, type, keys, cursor,
    // backspace and toggle (see UIDriver for what each does).
    platform::TapResult press(double x, double y);
    platform::TapResult drag(double dx, double dy);
    platform::TapResult swipe(double x, double y, double dx, double dy);
    platform::TapResult tapImage(const std::string& name, long index = 0);
    // Empties text input `index` (reading order) and types `text` into it.
    platform::TapResult typeInto(long index, const std::string& text);
    platform::TapResult keys(const std::string& text);
    platform::TapResult cursor(long index);
    platform::TapResult backspace(long count = 1);
    platform::TapResult toggle(long index);

    // What the window shows.
    bool isShowing(const std::string& text, bool contains = false) const;
    std::optional<Alert> alert() const;
    std::vector<std::string> hints() const;
    // The loading indicator's caption while one shows.
    std::optional<std::string> hud() const;
    // One entry per tab of the visible tab bar: the badge, or none.
    std::vector<std::optional<std::string>> tabBadges() const;
    // Addresses the app asked the phone to open, in order.
    std::vector<std::string> opened() const;
    // The text on the general pasteboard, if any.
    std::optional<std::string> pasteboard() const;
    // The class of the screen the user sees ("" when none).
    std::string topScreen() const;
    std::shared_ptr<platform::ViewController> topViewController() const;
    template <class T>
    std::shared_ptr<T> top() const {
        return std::dynamic_pointer_cast<T>(topViewController());
    }
    // The window as "dump json" prints it, and as "dump" does.
    Json dump() const;
    std::string dumpText() const;

    // Runs one console command as hlbb would; answers what it printed.
    std::string command(const std::string& line);
    // The console behind command(): a test adds the app's own commands to it.
    platform::Console& console() { return console_; }

    // Draws the window to a PNG (for a failing test's output).
    bool writePicture(const std::string& path, std::string* error = nullptr) const;

  private:
    platform::TapResult settled(platform::TapResult result);

    StoreServer store_;
    TempHome home_;
    double previousTimeout_;
    platform::AppDriver driver_;
    std::ostringstream output_;
    platform::Console console_;
};

// A text as a check compares and prints it: whole while it is short, else only
// its size, so a text that ran away does not flood the test's output.
inline std::string brief(const std::string& text) {
    return text.size() < 200 ? text : std::to_string(text.size()) + " bytes";
}
inline std::string brief(const std::optional<std::string>& text) { return text ? brief(*text) : "(unset)"; }

}  // namespace support
