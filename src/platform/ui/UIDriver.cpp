/*
 * Drives the interface as a test script would, finding texts, images, inputs, switches, tabs and
 * scrolling lists on the current window or an alert over it. It then taps, types, drags or swipes
 * them through the calls a user's touch would reach. A tap is first resolved: the centre of the
 * view's visible part is hit-tested and walked up to a control, gesture, cell, editable text view
 * or touch-handling screen. Most entry points refuse while an alert is shown and lay out first, so
 * frames are current. Each answers a TapResult whose detail says what happened or why not.
 */
#include "platform/ui/UIDriver.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace platform {

namespace {

// Every view of the tree, topmost first: later siblings before earlier
// ones, a view's sub-views before the view itself.
void topmostFirst(const std::shared_ptr<View>& view,
                  const std::function<void(const std::shared_ptr<View>&)>& visit) {
    // The list is held by value, so a visit that adds or removes subviews does not disturb this
    // walk.
    const auto children = view->subviews();
    // Reverse order puts later siblings, which are drawn over earlier ones, first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) topmostFirst(*it, visit);
    visit(view);
}

// The topmost view of class T that `wanted` accepts, or null.
template <class T, class Wanted>
std::shared_ptr<T> topmost(const std::shared_ptr<View>& root, Wanted wanted) {
    std::shared_ptr<T> found;
    topmostFirst(root, [&](const std::shared_ptr<View>& v) {
        // The first accepted view is the topmost; later (lower) views are still walked but
        // ignored.
        if (found) return;
        auto candidate = std::dynamic_pointer_cast<T>(v);
        if (candidate && wanted(*candidate)) found = candidate;
    });
    return found;
}

// The texts a view shows itself.
std::vector<std::string> ownTexts(const View& view, bool withPlaceholders) {
    if (auto* label = dynamic_cast<const Label*>(&view)) {
        if (!label->text().empty()) return {label->text()};
        return {};
    }
    if (auto* field = dynamic_cast<const TextField*>(&view)) {
        std::vector<std::string> out;
        // A secure field shows an empty string in place of its text. Since empty texts never match
        // and visibleTexts drops them, the typed secret is never exposed.
        if (!field->text().empty())
            out.push_back(field->isSecureTextEntry() ? std::string() : field->text());
        // The placeholder counts while the field is empty, or always when placeholders are asked
        // for.
        if (!field->placeholder().empty() && (field->text().empty() || withPlaceholders))
            out.push_back(field->placeholder());
        return out;
    }
    if (auto* textView = dynamic_cast<const TextView*>(&view)) {
        if (!textView->text().empty()) return {textView->text()};
    }
    return {};
}

bool seen(const View& view) {
    // Views that are not visible on screen, or whose frame is empty, show no text.
    if (!isVisibleOnScreen(view)) return false;
    // A text needs room to be drawn in.
    return !isEmptyRect(view.frame());
}

// Every text the window shows where it can be seen, topmost first, with the
// view showing it.
void forEachShownText(
    const std::shared_ptr<View>& root,
    const std::function<void(const std::string&, const std::shared_ptr<View>&)>& visit) {
    topmostFirst(root, [&](const std::shared_ptr<View>& v) {
        auto texts = ownTexts(*v, false);
        // Texts of unseen views are skipped; a field with both text and placeholder visits each.
        if (texts.empty() || !seen(*v)) return;
        for (auto& t : texts) visit(t, v);
    });
}

bool matches(const std::string& shown, const std::string& wanted, bool contains) {
    // An empty shown text never matches, even in contains mode where any text would contain an
    // empty wanted string.
    if (shown.empty()) return false;
    return contains ? shown.find(wanted) != std::string::npos : shown == wanted;
}

// How a resolved tap is carried out; None means the tap would do nothing, with the reason in
// problem.
enum class Action { None, Control, Gesture, Row, Item, Input, Touches };

struct Resolution {
    Action action = Action::None;
    std::shared_ptr<View> target;
    std::string problem;
};

Point centre(const Rect& r) {
    return Point{r.midX(), r.midY()};
}

// What a tap does to a view that is not a control, leaving its ancestors aside.
Action ownTapAction(const View& v) {
    // An enabled recognizer wins over the view's other roles, so a cell with a tap recognizer
    // resolves as Gesture, not Row.
    for (auto& g : v.gestureRecognizers()) {
        if (g->enabled) return Action::Gesture;
    }
    if (dynamic_cast<const TableViewCell*>(&v)) return Action::Row;
    if (dynamic_cast<const CollectionViewCell*>(&v)) return Action::Item;
    // A text view that is not editable does nothing here, so the walk goes on to its ancestors.
    if (auto* tv = dynamic_cast<const TextView*>(&v); tv && tv->isEditable()) return Action::Input;
    return Action::None;
}

// What a tap at `point` of the window would reach.
Resolution resolveAt(Window& window, Point point) {
    Resolution r;
    auto hit = window.hitTest(point);
    if (!hit) {
        r.problem = "nothing takes touches there";
        return r;
    }
    // The nearest control up the chain takes the tap even when disabled. A disabled one stops the
    // walk with a problem rather than passing the touch to an ancestor.
    for (auto v = hit; v; v = v->superview()) {
        if (auto control = std::dynamic_pointer_cast<Control>(v)) {
            r.target = control;
            if (!control->isEnabled())
                r.problem = "the " + control->className() + " is disabled";
            else
                r.action = Action::Control;
            return r;
        }
        if (auto action = ownTapAction(*v); action != Action::None) {
            r.target = v;
            r.action = action;
            return r;
        }
    }
    // Nothing inside takes the touch: it goes up to the screen whose view
    // holds it, unless a scrolling list keeps it first.
    for (auto v = hit; v; v = v->superview()) {
        // Only the first view that has a view controller is considered; if that screen does not
        // handle touches, the search stops.
        if (auto screen = v->viewController()) {
            if (!screen->handlesTouches()) break;
            r.target = v;
            r.action = Action::Touches;
            return r;
        }
        // A scroll view below the screen's view keeps the touch, so the screen behind a list is
        // never reached.
        if (dynamic_cast<const ScrollView*>(v.get())) break;
    }
    // The hit view is kept as target only to name it in the problem.
    r.target = hit;
    r.problem = "the " + hit->className() + " there does nothing when tapped";
    return r;
}

Resolution resolveView(Window& window, const std::shared_ptr<View>& view) {
    Resolution r;
    if (!view || view->window() != &window || !isVisibleOnScreen(*view)) {
        r.problem = "not visible";
        return r;
    }
    Rect visible = visibleRectInWindow(*view);
    // A view whose visible part is empty is resolved at that part's origin, since the centre of a
    // zero-size rect is its corner.
    if (isEmptyRect(visible)) visible = Rect(visible.x(), visible.y(), 0, 0);
    r = resolveAt(window, centre(visible));
    if (r.action == Action::None) return r;
    // The tap must land on the view itself, inside it, or on the control or
    // row that holds it; anything else lies over it.
    auto hit = window.hitTest(centre(visible));
    // Related means the tap lands on the view, inside it, or on an ancestor such as the button
    // holding a label. A sibling drawn over it breaks this.
    bool related =
        hit && (hit == view || hit->isDescendantOf(view.get()) || view->isDescendantOf(hit.get()));
    if (!related) {
        r.action = Action::None;
        r.problem = "covered by " + (hit ? hit->className() : std::string("nothing"));
    }
    return r;
}

bool tapIndexPath(TableView& table, const IndexPath& ip) {
    return table.tapRow(ip);
}

bool tapIndexPath(CollectionView& collection, const IndexPath& ip) {
    return collection.tapItem(ip);
}

// A tap on a cell is its list's tap on the cell's index path.
template <class List, class Cell>
TapResult tapCell(const std::shared_ptr<List>& list, const Cell& cell, const std::string& part,
                  const std::string& listKind) {
    // A cell that is not in its list, or a list that is gone, yields a failure naming the part and
    // list kind.
    auto ip = list ? list->indexPathForCell(cell) : std::nullopt;
    if (!list || !ip) return TapResult{false, "the " + part + " is not in a " + listKind};
    // The detail names the index path, e.g. "row 0,3" for section 0, row 3.
    return TapResult{tapIndexPath(*list, *ip),
                     part + " " + std::to_string(ip->section) + "," + std::to_string(ip->row)};
}

TapResult perform(const Resolution& r) {
    if (r.action == Action::None) return TapResult{false, r.problem};
    auto target = r.target;
    switch (r.action) {
        case Action::Control: {
            // Only a Control target is resolved with Action::Control, so the static cast holds.
            auto control = std::static_pointer_cast<Control>(target);
            bool ok = control->performTap();
            return TapResult{ok, control->className()};
        }
        case Action::Gesture:
            // Fires each recognizer of the view in turn, iterating a copy so a recognizer that
            // changes the list does not disturb the loop.
            for (auto& g : std::vector(target->gestureRecognizers())) g->recognize();
            return TapResult{true, "gesture on " + target->className()};
        case Action::Row: {
            auto cell = std::static_pointer_cast<TableViewCell>(target);
            return tapCell(cell->tableView(), *cell, "row", "table");
        }
        case Action::Item: {
            auto cell = std::static_pointer_cast<CollectionViewCell>(target);
            return tapCell(cell->collectionView(), *cell, "item", "collection");
        }
        case Action::Input:
            return TapResult{std::static_pointer_cast<TextView>(target)->becomeFirstResponder(),
                             "text view"};
        case Action::Touches: {
            auto screen = target->viewController();
            // The target may no longer have a controller by the time the action runs; then the tap
            // fails with the problem text.
            if (!screen) break;
            screen->touchesBegan();
            return TapResult{true, "touches on " + screen->className()};
        }
        case Action::None:
            break;
    }
    return TapResult{false, r.problem};
}

// Does `image` show the picture a script names: a declared name ("back" or
// "back.png") or a web address.
bool imageIs(const Image& image, const std::string& name) {
    // A null image or an empty name never matches.
    if (image.isNull() || name.empty()) return false;
    // An image loaded from an address matches only that exact address, never a declared name.
    if (!image.url().empty()) return image.url() == name;
    // Otherwise the declared name matches directly, or when Image::named gives the script's name
    // the same declared name as the image.
    return image.name() == name || (!image.name().empty() && Image::named(name).name() == image.name());
}

bool showsImage(const View& view, const std::string& name) {
    if (auto* button = dynamic_cast<const Button*>(&view))
        return imageIs(button->currentImage(), name) ||
               imageIs(button->currentBackgroundImage(), name);
    auto* imageView = dynamic_cast<const ImageView*>(&view);
    if (!imageView) return false;
    // A button's own image view shows the button's image, counted with the button.
    if (auto* owner = dynamic_cast<const Button*>(view.superviewPointer());
        owner && owner->imageView().get() == imageView)
        return false;
    return imageIs(imageView->currentImage(), name) ||
           (!name.empty() && imageView->requestedURL() == name);
}

bool isEditableInput(const View& view) {
    // A field accepts typing while enabled; a text view while editable; any other view is no
    // input.
    if (auto* field = dynamic_cast<const TextField*>(&view)) return field->isEnabled();
    if (auto* textView = dynamic_cast<const TextView*>(&view)) return textView->isEditable();
    return false;
}

std::string number(double value) {
    // Negative zero compares equal to zero, so this assignment turns it into positive zero before
    // printing.
    if (value == 0) value = 0;  // no "-0"
    std::ostringstream text;
    text << value;
    return text.str();
}

TapResult moved(const ScrollView& view, Point before) {
    Point after = view.contentOffset();
    // The detail reads e.g. "ScrollView offset 0,0 -> 0,120" for a drag of 120 points down the
    // content.
    return TapResult{true, view.className() + " offset " + number(before.x) + "," +
                               number(before.y) + " -> " + number(after.x) + "," +
                               number(after.y)};
}

void collectControllers(const std::shared_ptr<ViewController>& vc,
                        std::vector<std::shared_ptr<ViewController>>& out) {
    if (!vc) return;
    out.push_back(vc);
    // Depth first, parent before its children, so every nested controller of the tree is
    // collected.
    for (auto& child : vc->childViewControllers()) collectControllers(child, out);
}

}  // namespace

std::shared_ptr<Window> UIDriver::window() const {
    // A window set on the driver wins; otherwise the application's key window is used, which may
    // be null.
    return window_ ? window_ : Application::shared().keyWindow();
}

void UIDriver::layout() const {
    if (auto w = window()) w->layoutIfNeeded();
}

std::vector<TextMatch> UIDriver::findAll(const std::string& text, bool contains) const {
    std::vector<TextMatch> out;
    // Alert entries come first: button titles carry their index, the title and message carry -1 so
    // they cannot be tapped.
    if (auto panel = alert()) {
        auto titles = panel->buttonTitles();
        for (std::size_t i = 0; i < titles.size(); ++i) {
            if (matches(titles[i], text, contains))
                out.push_back(TextMatch{titles[i], nullptr, panel, static_cast<long>(i)});
        }
        if (matches(panel->title(), text, contains))
            out.push_back(TextMatch{panel->title(), nullptr, panel, -1});
        if (matches(panel->message(), text, contains))
            out.push_back(TextMatch{panel->message(), nullptr, panel, -1});
        for (auto& field : panel->textFields()) {
            // Alert fields are matched without the on-screen check, by text or, while empty, by
            // placeholder.
            for (auto& t : ownTexts(*field, false)) {
                if (matches(t, text, contains)) out.push_back(TextMatch{t, field, panel, -1});
            }
        }
    }
    auto w = window();
    if (!w) return out;
    // Layout runs before reading frames so visibility and sizes reflect pending changes.
    layout();
    forEachShownText(w, [&](const std::string& t, const std::shared_ptr<View>& v) {
        if (matches(t, text, contains)) out.push_back(TextMatch{t, v, nullptr, -1});
    });
    return out;
}

std::optional<TextMatch> UIDriver::find(const std::string& text, bool contains) const {
    auto all = findAll(text, contains);
    if (all.empty()) return std::nullopt;
    // The first match is the alert's, or the topmost view's when no alert is shown.
    return all.front();
}

std::vector<std::string> UIDriver::visibleTexts() const {
    std::vector<std::string> out;
    if (auto panel = alert()) {
        if (!panel->title().empty()) out.push_back(panel->title());
        if (!panel->message().empty()) out.push_back(panel->message());
        for (auto& t : panel->buttonTitles()) out.push_back(t);
    }
    auto w = window();
    if (!w) return out;
    layout();
    forEachShownText(w, [&](const std::string& t, const std::shared_ptr<View>&) {
        // Empty entries, such as a secure field's hidden text, are dropped.
        if (!t.empty()) out.push_back(t);
    });
    return out;
}

TapResult UIDriver::tap(const std::string& text, int occurrence) const {
    // occurrence counts only matches that can be tapped. With occurrence 1 and matches [alert
    // title, button B, button C], the title is skipped, B is counted as 0 and C is tapped.
    auto all = findAll(text);
    if (all.empty()) return TapResult{false, "\"" + text + "\" is not shown"};
    auto w = window();
    std::string firstProblem;
    int seenCount = 0;
    for (auto& m : all) {
        if (m.panel) {
            // An alert title or message (index -1) or a disabled button is not tappable; only the
            // first such problem is kept.
            if (m.buttonIndex < 0 || !m.panel->isButtonEnabled(m.buttonIndex)) {
                if (firstProblem.empty())
                    firstProblem = "\"" + text + "\" is not a button of the alert";
                continue;
            }
            if (seenCount++ < occurrence) continue;
            auto panel = m.panel;
            bool ok = panel->tapButtonAtIndex(m.buttonIndex);
            return TapResult{ok, panel->className() + " button " + std::to_string(m.buttonIndex)};
        }
        // While an alert is up, views behind it are reported as covered instead of being tapped.
        if (alert()) {
            if (firstProblem.empty()) firstProblem = "an alert is shown over \"" + text + "\"";
            continue;
        }
        // Without a window the remaining view matches cannot be resolved, so the loop ends.
        if (!w) break;
        Resolution r = resolveView(*w, m.view);
        if (r.action == Action::None) {
            if (firstProblem.empty()) firstProblem = "\"" + text + "\": " + r.problem;
            continue;
        }
        // Untappable matches are skipped above, so they never use up an occurrence.
        if (seenCount++ < occurrence) continue;
        return perform(r);
    }
    // A concrete reason found on the way is preferred to the generic "no such occurrence".
    return TapResult{
        false, firstProblem.empty() ? "\"" + text + "\" has no such occurrence" : firstProblem};
}

TapResult UIDriver::tapView(const std::shared_ptr<View>& view) const {
    if (alert()) return TapResult{false, "an alert is shown"};
    auto w = window();
    if (!w) return TapResult{false, "no window"};
    layout();
    return perform(resolveView(*w, view));
}

TapResult UIDriver::tapAt(Point point) const {
    if (alert()) return TapResult{false, "an alert is shown"};
    auto w = window();
    if (!w) return TapResult{false, "no window"};
    layout();
    return perform(resolveAt(*w, point));
}

TapResult UIDriver::tapRow(const std::shared_ptr<TableView>& table, const IndexPath& ip) const {
    if (alert()) return TapResult{false, "an alert is shown"};
    if (!table || !isVisibleOnScreen(*table)) return TapResult{false, "the table is not visible"};
    layout();
    // Only a row whose cell exists can be tapped. Resolving through the cell means a view lying
    // over the row makes the tap fail.
    if (table->cellForRowAtIndexPath(ip)) {
        // A row on screen is tapped where it is, so what lies over it counts.
        auto w = window();
        Resolution r = resolveView(*w, table->cellForRowAtIndexPath(ip));
        return perform(r);
    }
    return TapResult{false, "the row is not on screen"};
}

std::shared_ptr<TextField> UIDriver::textFieldWithPlaceholder(
    const std::string& placeholder) const {
    // While an alert is shown, only its fields are searched and the window is ignored.
    if (auto panel = alert()) {
        for (auto& f : panel->textFields()) {
            if (f->placeholder() == placeholder) return f;
        }
        return nullptr;
    }
    auto w = window();
    if (!w) return nullptr;
    layout();
    // The topmost field whose placeholder equals the text exactly and that is on screen with a
    // non-empty frame.
    return topmost<TextField>(w, [&](const TextField& field) {
        return field.placeholder() == placeholder && seen(field);
    });
}

TapResult UIDriver::typeIntoView(const std::shared_ptr<View>& input,
                                 const std::string& text) const {
    if (auto field = std::dynamic_pointer_cast<TextField>(input)) {
        if (!field->isEnabled()) return TapResult{false, "the text field is disabled"};
        // The focus is taken first, so a delegate refusing to begin editing fails the call before
        // any character is typed.
        if (!field->isFirstResponder() && !field->becomeFirstResponder())
            return TapResult{false, "the text field refused the focus"};
        int taken = field->typeText(text);
        // Success only means the field was focused; the detail tells how many characters the
        // delegate let in, possibly 0.
        return TapResult{true, std::to_string(taken) + " characters taken"};
    }
    if (auto tv = std::dynamic_pointer_cast<TextView>(input)) {
        if (!tv->isFirstResponder() && !tv->becomeFirstResponder())
            return TapResult{false, "the text view refused the focus"};
        int taken = tv->typeText(text);
        return TapResult{true, std::to_string(taken) + " characters taken"};
    }
    return TapResult{false, "not a text input"};
}

std::shared_ptr<View> UIDriver::textInputWithPlaceholder(const std::string& placeholder) const {
    if (auto field = textFieldWithPlaceholder(placeholder)) return field;
    // Under an alert no text view is searched, only the alert's fields above.
    if (alert()) return nullptr;
    auto w = window();
    if (!w) return nullptr;
    return topmost<TextView>(w, [&](const TextView& view) {
        return view.isEditable() && view.placeholderText() == placeholder && seen(view);
    });
}

TapResult UIDriver::typeInto(const std::string& placeholder, const std::string& text) const {
    auto input = textInputWithPlaceholder(placeholder);
    if (!input) return TapResult{false, "no text field \"" + placeholder + "\" is shown"};
    // Alert fields are not hit-tested; window inputs must not be covered.
    if (!alert()) {
        Resolution r = resolveView(*window(), input);
        if (r.action == Action::None)
            return TapResult{false, "text field \"" + placeholder + "\": " + r.problem};
    }
    return typeIntoView(input, text);
}

TapResult UIDriver::replaceTextIn(const std::string& placeholder, const std::string& text) const {
    auto input = textInputWithPlaceholder(placeholder);
    if (!input) return TapResult{false, "no text field \"" + placeholder + "\" is shown"};
    if (auto field = std::dynamic_pointer_cast<TextField>(input)) {
        if (!field->isEnabled()) return TapResult{false, "the text field is disabled"};
        if (!field->isFirstResponder() && !field->becomeFirstResponder())
            return TapResult{false, "the text field refused the focus"};
        return TapResult{field->replaceText(text), "replaced"};
    }
    // textInputWithPlaceholder answers only a TextField or a TextView, so a non-field is a text
    // view.
    auto view = std::static_pointer_cast<TextView>(input);
    if (!view->isFirstResponder() && !view->becomeFirstResponder())
        return TapResult{false, "the text view refused the focus"};
    return TapResult{view->replaceText(text), "replaced"};
}

TapResult UIDriver::typeIntoAlertField(long index, const std::string& text) const {
    auto panel = alert();
    if (!panel) return TapResult{false, "no alert is shown"};
    auto fields = panel->textFields();
    // The index counts the alert's fields from 0 in their order.
    if (index < 0 || index >= static_cast<long>(fields.size()))
        return TapResult{false, "the alert has no such field"};
    return typeIntoView(fields[static_cast<std::size_t>(index)], text);
}

std::shared_ptr<View> UIDriver::topmostVisible(const std::function<bool(const View&)>& wanted) const {
    auto w = window();
    if (!w) return nullptr;
    layout();
    return topmost<View>(w, [&](const View& v) {
        // A view counts only when on screen with a non-empty visible part, before `wanted` is
        // asked.
        return isVisibleOnScreen(v) && !isEmptyRect(visibleRectInWindow(v)) && wanted(v);
    });
}

std::shared_ptr<TabBarController> UIDriver::visibleTabBarController() const {
    auto w = window();
    if (!w) return nullptr;
    layout();
    auto bar = topmost<TabBar>(w, [](const TabBar& b) {
        return isVisibleOnScreen(b) && !isEmptyRect(visibleRectInWindow(b));
    });
    if (!bar) return nullptr;
    std::vector<std::shared_ptr<ViewController>> all;
    // Covers the root controller and each one presented above it, each with all its nested
    // children.
    for (auto vc = w->rootViewController(); vc; vc = vc->presentedViewController())
        collectControllers(vc, all);
    for (auto& vc : all) {
        auto tab = std::dynamic_pointer_cast<TabBarController>(vc);
        // The tab bar controller whose bar is the topmost one shown, so a hidden tab controller's
        // bar is never picked.
        if (tab && tab->tabBar() == bar) return tab;
    }
    return nullptr;
}

TapResult UIDriver::tapTab(long index) const {
    if (alert()) return TapResult{false, "an alert is shown"};
    auto tab = visibleTabBarController();
    if (!tab) return TapResult{false, "no tab bar is shown"};
    const auto& buttons = tab->tabBar()->buttons();
    if (index < 0 || index >= static_cast<long>(buttons.size()))
        return TapResult{false, "no such tab"};
    // The tab's button is hit-tested so a covered tab fails, but the switch itself goes through
    // the controller's tapTab.
    Resolution r = resolveView(*window(), buttons[static_cast<std::size_t>(index)]);
    if (r.action == Action::None)
        return TapResult{false, "tab " + std::to_string(index) + ": " + r.problem};
    // The previous selection is kept only to report it when the controller refuses.
    long before = tab->selectedIndex();
    bool taken = tab->tapTab(index);
    return TapResult{taken, taken ? "tab " + std::to_string(index)
                                  : "the tab bar refused tab " + std::to_string(index) +
                                        " (still " + std::to_string(before) + ")"};
}

TapResult UIDriver::tapTab(const std::string& title) const {
    auto tab = visibleTabBarController();
    if (!tab) return TapResult{false, "no tab bar is shown"};
    const auto& buttons = tab->tabBar()->buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Tabs match by exact title, first one from the left; the alert check happens in
        // tapTab(index).
        if (buttons[i]->item()->title() == title) return tapTab(static_cast<long>(i));
    }
    return TapResult{false, "no tab \"" + title + "\""};
}

TapResult UIDriver::back() const {
    if (alert()) return TapResult{false, "an alert is shown"};
    auto w = window();
    if (!w) return TapResult{false, "no window"};
    layout();
    auto bar =
        topmost<NavigationBar>(w, [](const NavigationBar& b) { return isVisibleOnScreen(b); });
    if (!bar) return TapResult{false, "no navigation bar is shown"};
    // The bar's left view is taken as the back item and tapped as a user would, so a covered one
    // fails.
    auto left = bar->leftView();
    if (!left) return TapResult{false, "the navigation bar has no back item"};
    return perform(resolveView(*w, left));
}

namespace {

TapResult pull(const std::shared_ptr<Window>& w, bool down) {
    if (!w) return TapResult{false, "no window"};
    auto target = topmost<ScrollView>(w, [down](const ScrollView& sv) {
        if (!isVisibleOnScreen(sv) || isEmptyRect(visibleRectInWindow(sv))) return false;
        // Pulling down needs a header and pulling up a footer; the topmost visible list with one
        // is chosen.
        return down ? sv.header() != nullptr : sv.footer() != nullptr;
    });
    if (!target)
        return TapResult{false, down ? "no list with a pull-down header is shown"
                                     : "no list with a pull-up footer is shown"};
    bool ok = down ? target->pullDown() : target->pullUp();
    // A false result from the list is reported as refreshing or out of data.
    return TapResult{ok,
                     ok ? target->className() : "the control is refreshing or has no more data"};
}

}  // namespace

TapResult UIDriver::pullDown() const {
    if (alert()) return TapResult{false, "an alert is shown"};
    layout();
    return pull(window(), true);
}

TapResult UIDriver::pullUp() const {
    if (alert()) return TapResult{false, "an alert is shown"};
    layout();
    return pull(window(), false);
}

std::shared_ptr<ViewController> UIDriver::topViewController() const {
    auto w = window();
    if (!w) return nullptr;
    auto vc = w->topViewController();
    // Descends through each navigation controller's top screen and each tab controller's selected
    // screen until neither applies.
    for (;;) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc);
            nav && nav->topViewController()) {
            vc = nav->topViewController();
        } else if (auto tab = std::dynamic_pointer_cast<TabBarController>(vc);
                   tab && tab->selectedViewController()) {
            vc = tab->selectedViewController();
        } else {
            return vc;
        }
    }
}

std::shared_ptr<NavigationController> UIDriver::visibleNavigationController() const {
    auto top = topViewController();
    // The top screen's navigation controller, or null when there is no top screen or it is not
    // inside one.
    return top ? top->navigationController() : nullptr;
}

}  // namespace platform

namespace platform {

std::vector<std::shared_ptr<View>> UIDriver::inReadingOrder(
    const std::function<bool(const View&)>& wanted) const {
    std::vector<std::shared_ptr<View>> out;
    auto w = window();
    if (!w) return out;
    layout();
    // Top to bottom, then left to right: a view at y 10, x 200 comes before one at y 20, x 0.
    auto byPosition = [](const std::shared_ptr<View>& a, const std::shared_ptr<View>& b) {
        Rect fa = a->frameInWindow(), fb = b->frameInWindow();
        if (fa.y() != fb.y()) return fa.y() < fb.y();
        return fa.x() < fb.x();
    };
    // Window subviews are layers; the last added, drawn topmost, is read first.
    const auto layers = w->subviews();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        // Content, navigation bars, tab bars.
        std::vector<std::shared_ptr<View>> parts[3];
        std::function<void(const std::shared_ptr<View>&, int)> walk =
            [&](const std::shared_ptr<View>& v, int part) {
                // A hidden or almost transparent view (alpha under 0.01) is skipped along with
                // everything inside it.
                if (v->isHidden() || v->alpha() < 0.01) return;
                // The part is passed down, so views inside a navigation or tab bar are read with
                // that bar.
                if (std::dynamic_pointer_cast<NavigationBar>(v)) part = 1;
                if (std::dynamic_pointer_cast<TabBar>(v)) part = 2;
                auto control = std::dynamic_pointer_cast<Control>(v);
                // A disabled control is left out, but its subviews are still walked.
                if ((!control || control->isEnabled()) && wanted(*v) && isVisibleOnScreen(*v))
                    parts[part].push_back(v);
                for (auto& child : v->subviews()) walk(child, part);
            };
        walk(*layer, 0);
        // Each layer reads its content first, then navigation bars, then tab bars. The stable sort
        // keeps tree order for views at the same position.
        for (auto& part : parts) {
            std::stable_sort(part.begin(), part.end(), byPosition);
            out.insert(out.end(), part.begin(), part.end());
        }
    }
    return out;
}

std::shared_ptr<View> UIDriver::viewShowingImage(const std::string& name, long index) const {
    // The index counts the views showing the image in reading order, from 0.
    if (index < 0) return nullptr;
    auto all = inReadingOrder([&](const View& v) { return showsImage(v, name); });
    if (index >= static_cast<long>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(index)];
}

TapResult UIDriver::tapImage(const std::string& name, long index) const {
    if (alert()) return TapResult{false, "an alert is shown"};
    auto view = viewShowingImage(name, index);
    if (!view) {
        // The count in the message helps spot an index past the last shown image.
        auto count = inReadingOrder([&](const View& v) { return showsImage(v, name); }).size();
        return TapResult{false, "image \"" + name + "\" " + std::to_string(index) + " is not shown (" +
                                    std::to_string(count) + " shown)"};
    }
    auto w = window();
    Resolution r = resolveView(*w, view);
    if (r.action == Action::None) return TapResult{false, "image \"" + name + "\": " + r.problem};
    return perform(r);
}

TapResult UIDriver::drag(double dx, double dy) const {
    if (alert()) return TapResult{false, "an alert is shown"};
    auto w = window();
    if (!w) return TapResult{false, "no window"};
    layout();
    // The topmost scroll view that can scroll and is visible is dragged, not the one under a
    // point.
    auto target = topmost<ScrollView>(w, [](const ScrollView& sv) {
        return sv.isScrollEnabled() && isVisibleOnScreen(sv) &&
               !isEmptyRect(visibleRectInWindow(sv));
    });
    if (!target) return TapResult{false, "no scrollable view is shown"};
    Point before = target->contentOffset();
    target->drag(dx, dy);
    return moved(*target, before);
}

TapResult UIDriver::swipe(Point point, double dx, double dy) const {
    if (alert()) return TapResult{false, "an alert is shown"};
    // A zero move has no direction, so it is refused before anything is hit-tested.
    if (dx == 0 && dy == 0) return TapResult{false, "a swipe moves somewhere"};
    auto w = window();
    if (!w) return TapResult{false, "no window"};
    layout();
    auto hit = w->hitTest(point);
    if (!hit) return TapResult{false, "nothing takes touches at " + number(point.x) + "," + number(point.y)};
    // Equal moves count as sideways: (30, -30) is horizontal.
    const bool across = std::abs(dx) >= std::abs(dy);
    // The nearest scrolling ancestor of the hit view that can move in the swipe's direction takes
    // it; lists that scroll the other way are passed over.
    for (auto v = hit; v; v = v->superview()) {
        auto sv = std::dynamic_pointer_cast<ScrollView>(v);
        if (!sv || !sv->isScrollEnabled()) continue;
        if (across ? !sv->canScrollHorizontally() : !sv->canScrollVertically()) continue;
        Point before = sv->contentOffset();
        sv->swipe(dx, dy);
        return moved(*sv, before);
    }
    return TapResult{false, std::string("nothing under ") + number(point.x) + "," + number(point.y) +
                                " scrolls " + (across ? "sideways" : "up or down")};
}

std::vector<std::shared_ptr<View>> UIDriver::textInputs() const {
    return inReadingOrder(isEditableInput);
}

std::shared_ptr<View> UIDriver::editedInput() const {
    auto responder = View::firstResponder();
    // Only the first responder counts, and only while it is an enabled field or an editable text
    // view.
    if (!responder || !isEditableInput(*responder)) return nullptr;
    return responder;
}

namespace {

// The delete key on a text field or text view.
bool deleteBackward(View& input) {
    if (auto* field = dynamic_cast<TextField*>(&input)) return field->deleteBackward();
    // Callers pass only editable inputs, which are fields or text views, so a non-field is a text
    // view.
    return static_cast<TextView&>(input).deleteBackward();
}

std::size_t insertionPoint(const View& input) {
    if (auto* field = dynamic_cast<const TextField*>(&input)) return field->insertionPoint();
    return static_cast<const TextView&>(input).insertionPoint();
}

const std::string& inputText(const View& input) {
    if (auto* field = dynamic_cast<const TextField*>(&input)) return field->text();
    return static_cast<const TextView&>(input).text();
}

}  // namespace

TapResult UIDriver::typeIntoInput(long index, const std::string& text) const {
    if (alert()) return TapResult{false, "an alert is shown"};
    auto inputs = textInputs();
    if (index < 0 || index >= static_cast<long>(inputs.size()))
        return TapResult{false, "no text input " + std::to_string(index) + " (" +
                                    std::to_string(inputs.size()) + " shown)"};
    auto input = inputs[static_cast<std::size_t>(index)];
    // A failed focus is returned as is, with its reason.
    if (auto focused = focus(input); !focused) return focused;
    // Old text is removed through replaceText, so the delegate is asked and may refuse, which
    // fails the call before typing.
    if (!inputText(*input).empty()) {
        bool emptied = false;
        if (auto field = std::dynamic_pointer_cast<TextField>(input))
            emptied = field->replaceText("");
        else
            emptied = std::static_pointer_cast<TextView>(input)->replaceText("");
        if (!emptied) return TapResult{false, "the input kept its text"};
    }
    // An empty text just empties the input.
    if (text.empty()) return TapResult{true, "emptied " + input->className()};
    auto typed = typeIntoView(input, text);
    // On success the detail is prefixed with the input's class, e.g. "TextField: 3 characters
    // taken".
    if (typed) typed.detail = input->className() + ": " + typed.detail;
    return typed;
}

TapResult UIDriver::focus(const std::shared_ptr<View>& input) const {
    if (input->isFirstResponder()) return TapResult{true, "focused"};
    // Focusing goes through a real tap, so a covered input or an alert fails the focus.
    auto tapped = tapView(input);
    if (!tapped) return tapped;
    // The tap can land while the delegate still refuses to begin editing.
    if (!input->isFirstResponder()) return TapResult{false, "the input refused the focus"};
    return TapResult{true, "focused"};
}

TapResult UIDriver::keyboardInput(std::shared_ptr<View>& input) const {
    if (alert()) return TapResult{false, "an alert is shown"};
    // The input already being edited wins; otherwise the first input in reading order is focused.
    input = editedInput();
    if (input) return TapResult{true, "focused"};
    auto inputs = textInputs();
    if (inputs.empty()) return TapResult{false, "no text input is shown"};
    input = inputs.front();
    return focus(input);
}

TapResult UIDriver::keys(const std::string& text) const {
    std::shared_ptr<View> input;
    if (auto focused = keyboardInput(input); !focused) return focused;
    auto field = std::dynamic_pointer_cast<TextField>(input);
    int taken = 0, returns = 0;
    std::string pending;
    // Characters between returns are typed in one call, so each is still asked of the delegate
    // separately inside typeText.
    auto flush = [&] {
        if (pending.empty()) return;
        if (field)
            taken += field->typeText(pending);
        else
            taken += std::static_pointer_cast<TextView>(input)->typeText(pending);
        pending.clear();
    };
    // A newline byte never occurs inside a multi-byte UTF-8 character, so splitting on it byte by
    // byte is sound. "ab\ncd" in a field types "ab", presses return, then types "cd".
    for (char c : text) {
        // A text view takes the return key as a line break; a field asks its delegate.
        if (c == '\n' && field) {
            flush();
            ++returns;
            field->pressReturn();
        } else {
            pending += c;
        }
    }
    flush();
    std::string detail = std::to_string(taken) + " characters taken";
    if (returns) detail += ", return pressed";
    // This answers success even when no character was taken; the detail has the count.
    return TapResult{true, input->className() + ": " + detail};
}

TapResult UIDriver::moveCursor(long index) const {
    if (index < 0) return TapResult{false, "no character " + std::to_string(index)};
    std::shared_ptr<View> input;
    if (auto focused = keyboardInput(input); !focused) return focused;
    const std::string& text = inputText(*input);
    // The character index is turned into the UTF-16 offset the inputs use, e.g. index 2 of "éa!"
    // gives offset 2.
    const std::size_t offset = utf16OffsetOfCharacter(text, static_cast<std::size_t>(index));
    if (auto field = std::dynamic_pointer_cast<TextField>(input))
        field->setInsertionPoint(offset);
    else
        std::static_pointer_cast<TextView>(input)->setInsertionPoint(offset);
    const auto characters = static_cast<long>(splitCharacters(text).size());
    // The reported position is capped at the character count: index 10 in "abc" reports 3.
    return TapResult{true, input->className() + ": insertion point at " +
                               std::to_string(std::min(index, characters))};
}

TapResult UIDriver::backspace(long count) const {
    if (count < 1) return TapResult{false, "backspace deletes at least once"};
    std::shared_ptr<View> input;
    if (auto focused = keyboardInput(input); !focused) return focused;
    long deleted = 0;
    for (long i = 0; i < count; ++i) {
        // Stops at the start of the text, so fewer than `count` may be deleted; vetoed deletions
        // do not count.
        if (insertionPoint(*input) == 0) break;
        if (deleteBackward(*input)) ++deleted;
    }
    return TapResult{true, input->className() + ": " + std::to_string(deleted) + " deleted"};
}

TapResult UIDriver::toggle(long index) const {
    if (alert()) return TapResult{false, "an alert is shown"};
    auto switches = inReadingOrder([](const View& v) { return dynamic_cast<const Switch*>(&v); });
    if (index < 0 || index >= static_cast<long>(switches.size()))
        return TapResult{false, "no switch " + std::to_string(index) + " (" + std::to_string(switches.size()) +
                                    " shown)"};
    auto toggled = std::static_pointer_cast<Switch>(switches[static_cast<std::size_t>(index)]);
    // Tapped through tapView so a covered or disabled switch fails like a user's tap.
    auto tapped = tapView(toggled);
    if (!tapped) return tapped;
    // Reports the switch's state after the tap, which may be unchanged if the tap did not flip it.
    return TapResult{true, std::string("switch ") + std::to_string(index) + (toggled->isOn() ? " on" : " off")};
}

}  // namespace platform
