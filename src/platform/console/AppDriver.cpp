/*
 * Implements the driver's actions, most of them by handing off to the UIDriver member or to shared
 * objects: the application, the alert stack, the user defaults, the pasteboard and the main run
 * loop. Construction gives a main loop that runs on a real clock a virtual clock instead, so
 * timers fire only as advance() moves that clock, while settle() and runPending() turn the loop
 * without moving it. Every action answers a TapResult at once and leaves the settling to the
 * caller. The dumps add the kits' state, the addresses the app asked the system to open and the
 * pasteboard text to the window's own rendering.
 */
#include "platform/console/AppDriver.h"

#include <chrono>
#include <cmath>
#include <functional>

#include "platform/core/JsonText.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/KitsState.h"
#include "platform/render/WindowDump.h"
#include "platform/ui/AlertStack.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace platform {

namespace {

// Every refusal in this file is a TapResult whose ok is false and whose detail is the reason, for
// the console to print as it stands.
TapResult failed(std::string why) {
    return TapResult{false, std::move(why)};
}

// Index text for error messages, for example section 1, row 3 gives "1,3".
std::string position(long section, long row) {
    return std::to_string(section) + "," + std::to_string(row);
}

// Lists of the screen in tree order; nested lists follow the list holding them.
std::vector<std::shared_ptr<ScrollView>> visibleLists(const std::shared_ptr<View>& root) {
    std::vector<std::shared_ptr<ScrollView>> lists;
    std::function<void(const std::shared_ptr<View>&)> walk = [&](const std::shared_ptr<View>& v) {
        // A hidden or nearly transparent view (alpha below 0.01) cuts off its whole subtree. A
        // list is kept only when it is on screen with a visible rect that is not empty, but the
        // children of every view that is not hidden are walked either way, so a list nested in
        // another list is still found.
        if (v->isHidden() || v->alpha() < 0.01) return;
        if (std::dynamic_pointer_cast<TableView>(v) ||
            std::dynamic_pointer_cast<CollectionView>(v)) {
            if (isVisibleOnScreen(*v) && !isEmptyRect(visibleRectInWindow(*v)))
                lists.push_back(std::static_pointer_cast<ScrollView>(v));
        }
        for (auto& child : v->subviews()) walk(child);
    };
    walk(root);
    return lists;
}

// A cell counts only when the part of it that shows in the window equals its whole frame, so a
// cell clipped by the list's edge is scrolled before it is tapped.
bool fullyShown(const View& cell) {
    return visibleRectInWindow(cell) == cell.frameInWindow();
}

}  // namespace

AppDriver::AppDriver(DelegateFactory factory) : factory_(std::move(factory)) {
    auto& loop = RunLoop::main();
    // Only a real clock is replaced, so a second driver keeps the virtual time an earlier one has
    // already reached.
    if (!loop.clock().isVirtual()) {
        // Start where the wall clock is, so dates on screen look like today.
        loop.setClock(std::make_shared<VirtualClock>(RealClock().now()));
    }
}

// Launched means the shared application holds a delegate, which is why launch() refuses a second
// launch.
bool AppDriver::isLaunched() const {
    return Application::shared().delegate() != nullptr;
}

TapResult AppDriver::launch(const Json& options) {
    if (isLaunched()) return failed("the application is already launched");
    if (!options.is_object()) return failed("launch options must be a JSON object");
    // An empty factory and a factory that returns null end in the same refusal.
    auto delegate = factory_ ? factory_() : nullptr;
    if (!delegate) return failed("no application delegate to launch");
    bool ok = Application::shared().launch(std::move(delegate), options);
    return TapResult{ok, ok ? "launched" : "the delegate refused to finish launching"};
}

bool AppDriver::settle(double realSeconds) {
    return RunLoop::main().settle(realSeconds);
}

void AppDriver::runPending() {
    RunLoop::main().runOnce(0);
}

bool AppDriver::advance(double seconds) {
    auto& loop = RunLoop::main();
    // With no virtual clock, or for zero, negative, NaN or infinite seconds, the clock is not
    // moved and the call is a plain settle. The test !(seconds > 0) also catches NaN.
    if (!loop.clock().isVirtual() || !(seconds > 0) || !std::isfinite(seconds)) return settle();
    // The target is fixed in virtual time before anything runs. The deadline is in real time: one
    // kSettleSeconds for all the stepping together.
    const double target = loop.now() + seconds;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kSettleSeconds);
    bool settled = settle();
    // Step from timer to timer; a timer that keeps rescheduling itself at the
    // same instant cannot hold the loop longer than one settle allows.
    while (std::chrono::steady_clock::now() < deadline) {
        double next = loop.nextTimerDate();
        // A negative nextTimerDate() means no timer is scheduled, and a timer past the target is
        // left for a later advance. Example: now 10, seconds 3, timers at 11 and 14: the clock
        // steps to 11 and settles, then 14 > 13 ends the loop.
        if (next < 0 || next > target) break;
        // Clamping at zero keeps a timer that is already due from moving the clock backwards.
        loop.advance(std::max(0.0, next - loop.now()));
        auto left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now());
        // Each settle gets only the real time left before the deadline, and one settle that fails
        // makes the whole answer false.
        settled = settle(std::max(0.0, left.count())) && settled;
    }
    // The rest of the way is covered in one step, so the clock ends at the target even when the
    // loop stopped early at the real deadline.
    if (loop.now() < target) loop.advance(target - loop.now());
    return settle() && settled;
}

TapResult AppDriver::tap(const std::string& text, int occurrence) {
    return ui_.tap(text, occurrence);
}

TapResult AppDriver::tapTab(long index) {
    return ui_.tapTab(index);
}

TapResult AppDriver::back() {
    return ui_.back();
}

TapResult AppDriver::tapAlertButton(long index) {
    auto panel = AlertStack::shared().top();
    if (!panel) return failed("no alert is shown");
    auto titles = panel->buttonTitles();
    // The index is checked against the titles before the enabled check, so an index out of range
    // never reaches isButtonEnabled.
    if (index < 0 || index >= static_cast<long>(titles.size()))
        return failed("the " + panel->className() + " has no button " + std::to_string(index));
    if (!panel->isButtonEnabled(index))
        return failed("button " + std::to_string(index) + " of the " + panel->className() +
                      " is disabled");
    // The ok comes from the panel's own tap, and the detail names the button by class, index and
    // title in either case.
    bool ok = panel->tapButtonAtIndex(index);
    return TapResult{ok, panel->className() + " button " + std::to_string(index) + " \"" +
                             titles[static_cast<std::size_t>(index)] + "\""};
}

TapResult AppDriver::selectRow(long section, long row, long list) {
    if (AlertStack::shared().top()) return failed("an alert is shown");
    auto top = ui_.topViewController();
    if (!top || !top->isViewLoaded()) return failed("no screen is shown");
    // Layout comes first so that the lists found and their cell frames match what the screen shows
    // now. The list index counts only the visible lists, in tree order.
    ui_.layout();
    auto lists = visibleLists(top->view());
    if (lists.empty()) return failed(top->className() + " shows no list");
    if (list < 0 || list >= static_cast<long>(lists.size()))
        return failed(top->className() + " shows " + std::to_string(lists.size()) + " list(s)");
    auto target = lists[static_cast<std::size_t>(list)];

    // A table row is tapped through its index path, so the table needs no cell after scrolling. A
    // collection item is tapped as a view, so its cell is fetched again after the scroll, and the
    // call fails when there is still none.
    if (auto table = std::dynamic_pointer_cast<TableView>(target)) {
        if (section < 0 || section >= table->numberOfSections() || row < 0 ||
            row >= table->numberOfRowsInSection(section))
            return failed("the table has no row " + position(section, row));
        IndexPath ip{section, row};
        auto cell = table->cellForRowAtIndexPath(ip);
        // A cell that is missing or clipped is scrolled to the middle and laid out again before
        // the tap.
        if (!cell || !fullyShown(*cell)) {
            table->scrollToRowAtIndexPath(ip, TableViewScrollPosition::Middle);
            ui_.layout();
        }
        return ui_.tapRow(table, ip);
    }
    auto collection = std::static_pointer_cast<CollectionView>(target);
    if (section < 0 || section >= collection->numberOfSections() || row < 0 ||
        row >= collection->numberOfItemsInSection(section))
        return failed("the collection has no item " + position(section, row));
    IndexPath ip{section, row};
    auto cell = collection->cellForItemAtIndexPath(ip);
    if (!cell || !fullyShown(*cell)) {
        collection->scrollToItemAtIndexPath(ip);
        ui_.layout();
        cell = collection->cellForItemAtIndexPath(ip);
    }
    if (!cell) return failed("item " + position(section, row) + " is not on screen");
    return ui_.tapView(cell);
}

TapResult AppDriver::setText(const std::string& placeholder, const std::string& text) {
    auto input = ui_.textInputWithPlaceholder(placeholder);
    if (!input) return failed("no text field \"" + placeholder + "\" is shown");
    auto field = std::dynamic_pointer_cast<TextField>(input);
    auto view = std::dynamic_pointer_cast<TextView>(input);
    const std::string& current = field ? field->text() : view->text();
    // Only a field that already holds text is cleared, through replaceTextIn with the empty text,
    // and a failed clearing is passed on as the answer.
    if (!current.empty()) {
        auto cleared = ui_.replaceTextIn(placeholder, "");
        if (!cleared) return cleared;
    }
    // For empty text the call ends after the clearing, so setText with "" just empties the field.
    if (text.empty()) return TapResult{true, "emptied"};
    return ui_.typeInto(placeholder, text);
}

TapResult AppDriver::pullDown() {
    return ui_.pullDown();
}

TapResult AppDriver::pullUp() {
    return ui_.pullUp();
}

TapResult AppDriver::tapAt(Point point) {
    return ui_.tapAt(point);
}

TapResult AppDriver::drag(double dx, double dy) {
    return ui_.drag(dx, dy);
}

std::string AppDriver::dumpText() const {
    return windowText(window());
}

// The pasteboard entry is null when the pasteboard holds no string, so the key is always present.
AppDriver::Json AppDriver::dumpJson() const {
    Json json = windowJson(window());
    json["kits"] = kitsState();
    json["opened"] = Application::shared().openedURLs();
    const auto& copied = Pasteboard::generalPasteboard().string();
    json["pasteboard"] = copied ? Json(*copied) : Json(nullptr);
    return json;
}

AppDriver::Json AppDriver::defaults() {
    return UserDefaults::standard().dictionaryRepresentation();
}

TapResult AppDriver::setDefault(const std::string& key, const Json& value) {
    if (key.empty()) return failed("a default needs a key");
    auto& defaults = UserDefaults::standard();
    // setObject refuses a value nested too deeply; the message gives both
    // UserDefaults::kValueDepthLimit and kJsonDepthLimit.
    if (!defaults.setObject(key, value)) {
        return failed("a default may nest " + std::to_string(UserDefaults::kValueDepthLimit) +
                      " lists and dictionaries at most (the defaults file adds one; the client reads " +
                      std::to_string(kJsonDepthLimit) + ")");
    }
    // The value is written at once, and a value that was accepted but could not be written still
    // answers a failure.
    if (!defaults.synchronize()) return failed("the defaults could not be written");
    return TapResult{true, key + " = " + jsonLine(value)};
}

}  // namespace platform
