#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/UIDriver.h"

namespace platform {

// The running client, driven step by step as a person would: launch it, tap,
// type, switch tabs, let time pass, read the window. The `hlbb` console and
// the screen tests' harness both drive the client through this one class,
// so a script and a test mean the same thing by "tap".
//
// Time is the main loop's virtual clock (installed here when the loop has a
// real one): timers fire only when advance() moves it, so a two-second hint
// stays until the script waits. Network transfers run in real time.
//
// Actions do not wait for what they start; the caller settles afterwards.
class AppDriver {
  public:
    using Json = nlohmann::ordered_json;
    using DelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;
    // Real seconds a settle may take: more than a request's own time-out.
    static constexpr double kSettleSeconds = 15;

    explicit AppDriver(DelegateFactory factory);

    bool isLaunched() const;
    // Creates the delegate and launches the application with `options` (an object).
    TapResult launch(const Json& options = Json::object());

    // Runs the main loop until no request is in flight and no work is posted,
    // at most `realSeconds`. Answers whether it got there.
    bool settle(double realSeconds = kSettleSeconds);
    // One turn of the main loop that waits for nothing: what the last action
    // posted runs and its requests go out, as on the phone before the next
    // touch, while their replies stay on their way.
    void runPending();
    // Moves the virtual clock `seconds` forward, firing timers in order and
    // settling after each, so a reply started by a timer lands at that time.
    // Answers whether every settle got there.
    bool advance(double seconds);

    // The control, row or alert button showing `text`, topmost first.
    TapResult tap(const std::string& text, int occurrence = 0);
    // A user's tap on tab `index` of the visible tab bar.
    TapResult tapTab(long index);
    // The left item of the topmost navigation bar.
    TapResult back();
    // Button `index` of the alert or sheet on top.
    TapResult tapAlertButton(long index);
    // Row (or collection item) `row` of `section` in the top screen's
    // `list`-th visible list (tree order); scrolled into view first.
    TapResult selectRow(long section, long row, long list = 0);
    // Empties the field with that placeholder and types `text` into it.
    TapResult setText(const std::string& placeholder, const std::string& text);
    TapResult pullDown();
    TapResult pullUp();
    // A tap at a point of the window (a control without text: the guide's
    // invisible enter area).
    TapResult tapAt(Point point);
    // Drags the topmost visible scroll view's content: its offset moves by
    // (dx, dy) points, so (375, 0) shows the page to the right.
    TapResult drag(double dx, double dy);

    std::shared_ptr<Window> window() const { return ui_.window(); }
    std::string dumpText() const;
    Json dumpJson() const;

    // The session record as stored (the standard user defaults).
    static Json defaults();
    // Sets one value and writes the defaults to disk.
    static TapResult setDefault(const std::string& key, const Json& value);

    const UIDriver& ui() const { return ui_; }

  private:
    DelegateFactory factory_;
    UIDriver ui_;
};

}  // namespace platform
