#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertStack.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

class NavigationController;
class ScrollView;
class TabBarController;
class TextField;

// A text seen on screen: a view showing it, or a part of the alert on top.
struct TextMatch {
    std::string text;
    std::shared_ptr<View> view;         // a label, text field or text view
    std::shared_ptr<AlertPanel> panel;  // the alert the text belongs to
    long buttonIndex = -1;              // the alert button showing the text
};

// What a tap did, or why it did nothing.
struct TapResult {
    bool ok = false;
    std::string detail;  // what was tapped, or why nothing was
    explicit operator bool() const { return ok; }
};

// Drives the UI as a person would: finds what is shown by its text, topmost
// first (the alert on top, then the window's overlays, the presented screen,
// the bars, the screen beneath), and taps, types, switches tabs and pulls
// lists. The test harness and the command driver both go through here.
//
// Visibility: hidden views, fully transparent ones and views clipped away by
// a clipping ancestor (a scroll view, the window) are not seen; a table or
// collection shows only the rows inside its bounds. A tap goes to the view
// the phone would hit at the centre of the text's visible part, so a
// loading overlay that takes touches blocks the controls beneath it.
class UIDriver {
  public:
    // Null: the application's key window at the time of each call.
    explicit UIDriver(std::shared_ptr<Window> window = nullptr) : window_(std::move(window)) {}

    std::shared_ptr<Window> window() const;
    // Lays the window out, as before drawing.
    void layout() const;

    // Every text shown, topmost first, equal to `text` (or containing it).
    std::vector<TextMatch> findAll(const std::string& text, bool contains = false) const;
    std::optional<TextMatch> find(const std::string& text, bool contains = false) const;
    bool isShowing(const std::string& text, bool contains = false) const {
        return find(text, contains).has_value();
    }
    // All texts shown, topmost first.
    std::vector<std::string> visibleTexts() const;
    std::shared_ptr<AlertPanel> alert() const { return AlertStack::shared().top(); }

    // Taps the `occurrence`-th tappable thing showing `text`: an alert button,
    // a control (touch up inside; a switch flips), a table row or collection
    // item (selected through its delegate), a view with a tap gesture. While
    // an alert is shown only its buttons can be tapped.
    TapResult tap(const std::string& text, int occurrence = 0) const;
    TapResult tapView(const std::shared_ptr<View>& view) const;
    // A tap at a point of the window.
    TapResult tapAt(Point point) const;
    // Table rows and collection items by position (they need not show text).
    TapResult tapRow(const std::shared_ptr<class TableView>& table,
                     const IndexPath& indexPath) const;

    // The topmost visible text field with that placeholder (also once it has text).
    std::shared_ptr<TextField> textFieldWithPlaceholder(const std::string& placeholder) const;
    // That text field, else the topmost visible multi-line input with that
    // placeholder (also once it has text).
    std::shared_ptr<View> textInputWithPlaceholder(const std::string& placeholder) const;
    // Focuses the input and types the text character by character.
    TapResult typeInto(const std::string& placeholder, const std::string& text) const;
    // Focuses the input and replaces its whole text through its delegate.
    TapResult replaceTextIn(const std::string& placeholder, const std::string& text) const;
    // Types into a text field or text view.
    TapResult typeIntoView(const std::shared_ptr<View>& input, const std::string& text) const;
    // Types into a field of the alert on top.
    TapResult typeIntoAlertField(long index, const std::string& text) const;

    // Visible views that `wanted` accepts (controls only while enabled), in
    // reading order: the window's layers topmost first (overlays and sheets,
    // then the screen on top); within a layer the screen's content, then its
    // navigation bars, then its tab bars; within each by the top edge in the
    // window, then the left edge.
    std::vector<std::shared_ptr<View>> inReadingOrder(
        const std::function<bool(const View&)>& wanted) const;

    // The `index`-th view in reading order showing image `name`: a button's
    // current image or background image, an image view's image (also one
    // inside a control), or the address an image view was asked to load.
    std::shared_ptr<View> viewShowingImage(const std::string& name, long index = 0) const;
    // Taps that view at its centre.
    TapResult tapImage(const std::string& name, long index = 0) const;

    // Drags the topmost visible scrollable view's content by (dx, dy): the
    // offset moves that far, so (375, 0) shows the page to the right.
    TapResult drag(double dx, double dy) const;
    // A finger down at `point` that moves the content by (dx, dy) and lifts
    // while moving: the innermost scroll view under the point that can move
    // along the main axis of the move, else the nearest enclosing one that can.
    TapResult swipe(Point point, double dx, double dy) const;

    // Editable text fields and text views, in reading order.
    std::vector<std::shared_ptr<View>> textInputs() const;
    // The text field or text view being edited, or null.
    std::shared_ptr<View> editedInput() const;
    // Focuses input `index` as a tap does, empties it through its delegate
    // and types `text` a character at a time; it keeps the focus.
    TapResult typeIntoInput(long index, const std::string& text) const;
    // The keyboard types at the insertion point of the input being edited
    // (focusing the first input when none is); "\n" is the return key.
    TapResult keys(const std::string& text) const;
    // Moves the insertion point of the input being edited to character `index`.
    TapResult moveCursor(long index) const;
    // The delete key, `count` times.
    TapResult backspace(long count = 1) const;
    // A user's tap on the `index`-th switch in reading order.
    TapResult toggle(long index) const;

    // The visible tab bar's tab, as a user's tap (the delegate is asked).
    TapResult tapTab(long index) const;
    TapResult tapTab(const std::string& title) const;
    // The back (left) item of the topmost visible navigation bar.
    TapResult back() const;
    // Pulls the topmost visible list that has a header (down) or footer (up).
    TapResult pullDown() const;
    TapResult pullUp() const;

    // The topmost visible view that `wanted` accepts, or null.
    std::shared_ptr<View> topmostVisible(const std::function<bool(const View&)>& wanted) const;

    // The screen the user sees (inside navigation and tab-bar controllers).
    std::shared_ptr<ViewController> topViewController() const;
    std::shared_ptr<TabBarController> visibleTabBarController() const;
    std::shared_ptr<NavigationController> visibleNavigationController() const;

  private:
    // Gives `input` the focus as a tap does, unless it has it.
    TapResult focus(const std::shared_ptr<View>& input) const;
    // The input being edited, else the first one in reading order, focused.
    TapResult keyboardInput(std::shared_ptr<View>& input) const;

    std::shared_ptr<Window> window_;
};

}  // namespace platform
