/*
 * Sets up the whole client for a screen test and drives it as a user would. Construction resets
 * the shared application, sets the main screen to the chosen phone, swaps in the request time-out
 * and points the app settings' ServerBaseURL at the loopback store; destruction undoes these in
 * reverse. Every user action forwards to the AppDriver or its UIDriver and passes its TapResult
 * through settled(), so the main loop runs until the client is quiet before the test reads
 * anything. Reads query the window, the shared application and the general pasteboard, and
 * command() runs one line through the console and returns what it printed.
 */
#include "support/AppHarness.h"

#include "foundation/AppSettings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Picture.h"
#include "platform/render/WindowDump.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

namespace support {

namespace {

// Maps each Phone to the matching size setter on the main screen; nothing else about the screen is
// touched.
void setPhone(AppHarness::Phone phone) {
    auto& screen = platform::Screen::main();
    switch (phone) {
        case AppHarness::Phone::iPhone4:
            screen.setIPhone4();
            break;
        case AppHarness::Phone::iPhone5:
            screen.setIPhone5();
            break;
        case AppHarness::Phone::iPhone6:
            screen.setIPhone6();
            break;
        case AppHarness::Phone::iPhone6Plus:
            screen.setIPhone6Plus();
            break;
    }
}

// The application must be clean before the screen is set: a reset also
// puts the screen back to its default size.
double prepareApplication(AppHarness::Phone phone, double httpTimeout) {
    platform::Application::shared().reset();
    setPhone(phone);
    // The old time-out is handed back so the destructor can restore this process-wide setting once
    // the test ends.
    double previous = platform::HttpClient::defaultTimeout();
    platform::HttpClient::setDefaultTimeout(httpTimeout);
    return previous;
}

}  // namespace

// Members are built in declaration order, not list order: store_ and home_ exist first, then
// previousTimeout_ runs prepareApplication, so the application is reset and the screen sized
// before driver_ is built; console_ comes last and writes into output_, which is declared before
// it.
AppHarness::AppHarness(Factory factory, Options options)
    : previousTimeout_(prepareApplication(options.phone, options.httpTimeout)),
      driver_(std::move(factory)),
      console_(driver_, output_) {
    // The store's address becomes the server base, so every request the client makes goes to the
    // loopback store the test scripts.
    AppSettings::shared().reset(Json{{"ServerBaseURL", store_.baseURL()}});
}

AppHarness::~AppHarness() {
    // Screens go first: their timers and requests belong to the loop the
    // home's clean-up resets, and their requests to the store that stops last.
    platform::Application::shared().reset();
    // Restored before the settings reset so a later test starts from the time-out it had before
    // this harness.
    platform::HttpClient::setDefaultTimeout(previousTimeout_);
    AppSettings::shared().reset();
}

void AppHarness::setDefault(const std::string& key, const Json& value) {
    platform::AppDriver::setDefault(key, value);
}

AppHarness::Json AppHarness::defaults() const {
    return platform::AppDriver::defaults();
}

// The launch result is taken first and settle() still runs when it failed, so posted work is
// drained either way; true only when both succeed.
bool AppHarness::launch(const Json& options) {
    bool ok = static_cast<bool>(driver_.launch(options));
    return settle() && ok;
}

bool AppHarness::settle() {
    return driver_.settle();
}

bool AppHarness::advance(double seconds) {
    return driver_.advance(seconds);
}

// A client still busy after settling turns even a successful action into a failure, with a note
// appended to the driver's detail text.
platform::TapResult AppHarness::settled(platform::TapResult result) {
    if (!settle()) {
        result.ok = false;
        result.detail += " (the client is still busy)";
    }
    return result;
}

platform::TapResult AppHarness::tap(const std::string& text, int occurrence) {
    return settled(driver_.tap(text, occurrence));
}

platform::TapResult AppHarness::tapTab(long index) {
    return settled(driver_.tapTab(index));
}

platform::TapResult AppHarness::back() {
    return settled(driver_.back());
}

platform::TapResult AppHarness::tapAlertButton(long index) {
    return settled(driver_.tapAlertButton(index));
}

platform::TapResult AppHarness::selectRow(long section, long row, long list) {
    return settled(driver_.selectRow(section, row, list));
}

platform::TapResult AppHarness::type(const std::string& placeholder, const std::string& text) {
    return settled(driver_.setText(placeholder, text));
}

platform::TapResult AppHarness::pullDown() {
    return settled(driver_.pullDown());
}

platform::TapResult AppHarness::pullUp() {
    return settled(driver_.pullUp());
}

platform::TapResult AppHarness::press(double x, double y) {
    return settled(driver_.tapAt(platform::Point{x, y}));
}

platform::TapResult AppHarness::drag(double dx, double dy) {
    return settled(driver_.drag(dx, dy));
}

platform::TapResult AppHarness::swipe(double x, double y, double dx, double dy) {
    // These actions go through the UIDriver rather than the AppDriver, but settle the same way.
    return settled(ui().swipe(platform::Point{x, y}, dx, dy));
}

platform::TapResult AppHarness::tapImage(const std::string& name, long index) {
    return settled(ui().tapImage(name, index));
}

platform::TapResult AppHarness::typeInto(long index, const std::string& text) {
    return settled(ui().typeIntoInput(index, text));
}

platform::TapResult AppHarness::keys(const std::string& text) {
    return settled(ui().keys(text));
}

platform::TapResult AppHarness::cursor(long index) {
    return settled(ui().moveCursor(index));
}

platform::TapResult AppHarness::backspace(long count) {
    return settled(ui().backspace(count));
}

platform::TapResult AppHarness::toggle(long index) {
    return settled(ui().toggle(index));
}

bool AppHarness::isShowing(const std::string& text, bool contains) const {
    return ui().isShowing(text, contains);
}

std::optional<AppHarness::Alert> AppHarness::alert() const {
    auto panel = ui().alert();
    if (!panel) return std::nullopt;
    // Copies the panel's class, title, message and button titles, so the Alert stays readable
    // after the panel is dismissed.
    return Alert{panel->className(), panel->title(), panel->message(), panel->buttonTitles()};
}

std::vector<std::string> AppHarness::hints() const {
    return platform::visibleHints(driver_.window());
}

std::optional<std::string> AppHarness::hud() const {
    return platform::visibleHudCaption(driver_.window());
}

// Empty when no tab bar is visible; otherwise one entry per button, in bar order.
std::vector<std::optional<std::string>> AppHarness::tabBadges() const {
    std::vector<std::optional<std::string>> badges;
    auto tab = ui().visibleTabBarController();
    if (!tab) return badges;
    for (auto& button : tab->tabBar()->buttons()) {
        const auto& badge = button->item()->badgeValue();
        // An empty badge string counts as no badge, so a test sees nullopt whether the badge was
        // cleared or never set.
        badges.push_back(badge && !badge->empty() ? badge : std::nullopt);
    }
    return badges;
}

std::vector<std::string> AppHarness::opened() const {
    return platform::Application::shared().openedURLs();
}

std::optional<std::string> AppHarness::pasteboard() const {
    return platform::Pasteboard::generalPasteboard().string();
}

std::string AppHarness::topScreen() const {
    auto vc = topViewController();
    // An empty class name stands for "no screen" so tests can compare with a plain string.
    return vc ? vc->className() : "";
}

std::shared_ptr<platform::ViewController> AppHarness::topViewController() const {
    return ui().topViewController();
}

AppHarness::Json AppHarness::dump() const {
    return driver_.dumpJson();
}

std::string AppHarness::dumpText() const {
    return driver_.dumpText();
}

std::string AppHarness::command(const std::string& line) {
    // Clearing both the text and the stream's state flags means only this command's output is
    // returned, even after an earlier write failed.
    output_.str("");
    output_.clear();
    console_.execute(line);
    return output_.str();
}

bool AppHarness::writePicture(const std::string& path, std::string* error) const {
    auto window = driver_.window();
    // With no window there is nothing to draw; the reason is reported only when the caller asked
    // for it.
    if (!window) {
        if (error) *error = "no window";
        return false;
    }
    return platform::writeWindowPNG(*window, path, error);
}

}  // namespace support
