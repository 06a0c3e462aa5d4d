/*
 * Reports what the window and the top alert show, as text and as JSON. windowText writes an
 * indented line per visible view in tree order, tags a screen's root view with its controller
 * class, and adds the alert. windowJson gives the root, the presented chain, the navigation stack,
 * the top screen's title and texts, tabs, alert and progress HUDs. Both lay the window out before
 * reading frames. The alert comes from the shared AlertStack, apart from the window, so it appears
 * even when there is no window.
 */
#include "platform/render/WindowDump.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "platform/ui/AlertStack.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

std::string quoted(const std::string& text) {
    // The text as a JSON string literal, quoted and escaped as jsonLine dumps it.
    return jsonLine(Json(text));
}

// "12", "12.5", "0.33": whole points without a decimal point.
std::string number(double value) {
    // Values within 1e-9 of a whole number print as integers, e.g. 11.9999999999 → "12".
    if (std::abs(value - std::round(value)) < 1e-9) {
        return std::to_string(static_cast<long long>(std::llround(value)));
    }
    char buffer[32];
    // Two decimals, then trailing zeros and a bare point are trimmed: 12.50 → "12.5", 0.333 →
    // "0.33".
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string frameText(const Rect& r) {
    return "(" + number(r.x()) + "," + number(r.y()) + "," + number(r.width()) + "," +
           number(r.height()) + ")";
}

// A password shows as dots, one per character, as the phone draws it.
std::string shownFieldText(const TextField& field) {
    if (!field.isSecureTextEntry()) return field.text();
    std::string dots;
    for (std::size_t i = 0; i < splitCharacters(field.text()).size(); ++i) dots += "•";
    return dots;
}

// Every screen reachable from the window's root: children and modal chains.
void collectControllers(const std::shared_ptr<ViewController>& vc,
                        std::set<const ViewController*>& seen,
                        std::vector<std::shared_ptr<ViewController>>& out) {
    // seen stops a controller reached twice from being listed again or looping; a null pointer
    // ends the branch. Children are walked before the presented chain.
    if (!vc || !seen.insert(vc.get()).second) return;
    out.push_back(vc);
    for (auto& child : vc->childViewControllers()) collectControllers(child, seen, out);
    collectControllers(vc->presentedViewController(), seen, out);
}

std::map<const View*, std::string> screenOwners(const Window& window) {
    std::map<const View*, std::string> owners;
    std::set<const ViewController*> seen;
    std::vector<std::shared_ptr<ViewController>> all;
    collectControllers(window.rootViewController(), seen, all);
    for (auto& vc : all) {
        // Only loaded controllers map their root view to their class name, which writeTree appends
        // as <Class>.
        if (vc->isViewLoaded()) owners[vc->view().get()] = vc->className();
    }
    return owners;
}

// Parts a view describes on its own line, so they are not listed again.
bool isOwnPart(const View& parent, const View& child) {
    // For a button only its title label and image view count; every sub-view of a tab bar button
    // or a HUD counts.
    if (auto* button = dynamic_cast<const Button*>(&parent)) {
        return &child == button->titleLabel().get() || &child == button->imageView().get();
    }
    return dynamic_cast<const TabBarButton*>(&parent) || dynamic_cast<const ProgressHUD*>(&parent);
}

std::string describe(const View& view) {
    // Class name and frame, then per-kind key=value pairs with JSON-quoted values, e.g. Label
    // (0,20,320,44) "Hello". HUD, tab bar button and label return early, while the rest fall
    // through to the control flags. So a disabled, selected button ends with " disabled selected".
    std::string line = view.className() + " " + frameText(view.frame());
    auto add = [&line](const std::string& key, const std::string& value) {
        line += " " + key + "=" + quoted(value);
    };
    if (auto* hud = dynamic_cast<const ProgressHUD*>(&view)) {
        // A HUD in text mode is reported as hint=, any other mode as hud=.
        add(hud->mode() == ProgressHUDMode::Text ? "hint" : "hud", hud->labelText());
        if (!hud->detailsLabelText().empty()) add("details", hud->detailsLabelText());
        return line;
    }
    if (auto* tab = dynamic_cast<const TabBarButton*>(&view)) {
        add("title", tab->item()->title());
        if (tab->item()->image()) add("image", tab->item()->image().description());
        if (const auto& badge = tab->item()->badgeValue(); badge && !badge->empty())
            add("badge", *badge);
        // selected is added when the enclosing tab bar's selected index equals this button's
        // index.
        if (auto bar = std::dynamic_pointer_cast<TabBar>(tab->superview());
            bar && bar->selectedIndex() == tab->index())
            line += " selected";
        return line;
    }
    if (auto* label = dynamic_cast<const Label*>(&view)) {
        if (!label->text().empty()) line += " " + quoted(label->text());
        return line;
    }
    if (auto* button = dynamic_cast<const Button*>(&view)) {
        if (!button->currentTitle().empty()) add("title", button->currentTitle());
        if (auto image = button->currentImage()) add("image", image.description());
        if (auto background = button->currentBackgroundImage())
            add("background", background.description());
    } else if (auto* field = dynamic_cast<const TextField*>(&view)) {
        if (!field->text().empty()) add("text", shownFieldText(*field));
        if (!field->placeholder().empty()) add("placeholder", field->placeholder());
        if (field->isFirstResponder()) line += " editing";
    } else if (auto* textView = dynamic_cast<const TextView*>(&view)) {
        if (!textView->text().empty()) add("text", textView->text());
    } else if (auto* imageView = dynamic_cast<const ImageView*>(&view)) {
        if (auto image = imageView->currentImage()) add("image", image.description());
    } else if (auto* toggle = dynamic_cast<const Switch*>(&view)) {
        line += toggle->isOn() ? " on" : " off";
    }
    if (auto* control = dynamic_cast<const Control*>(&view)) {
        if (!control->isEnabled()) line += " disabled";
        if (control->isSelected()) line += " selected";
    }
    return line;
}

// A line is written only for a view that has a size or sub-views and that isVisibleOnScreen
// accepts, indented two spaces per depth. Its sub-views are walked either way, except the parts
// the parent describes itself, so depth grows even under an unwritten parent.
void writeTree(const std::shared_ptr<View>& view, int depth,
               const std::map<const View*, std::string>& owners, std::string& out) {
    // A hidden or transparent view hides everything inside it.
    if (view->isHidden() || view->alpha() < 0.01) return;
    // An empty view of no size (an image view without an image) shows nothing.
    bool showsSomething = !isEmptyRect(view->frame()) || !view->subviews().empty();
    if (showsSomething && isVisibleOnScreen(*view)) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + describe(*view);
        if (auto it = owners.find(view.get()); it != owners.end()) out += " <" + it->second + ">";
        out += "\n";
    }
    for (auto& child : view->subviews()) {
        if (isOwnPart(*view, *child)) continue;
        writeTree(child, depth + 1, owners, out);
    }
}

// JSON form of the alert: class, title, message and button titles; unlike alertLine it leaves out
// the text fields.
Json alertJson(const AlertPanel& panel) {
    Json alert = Json::object();
    alert["class"] = panel.className();
    alert["title"] = panel.title();
    alert["message"] = panel.message();
    alert["buttons"] = panel.buttonTitles();
    return alert;
}

std::string alertLine(const AlertPanel& panel) {
    // The message is added only when non-empty and the buttons as a JSON array. Each text field
    // follows as its shown text, with "/placeholder" when it has one.
    std::string line = panel.className() + " title=" + quoted(panel.title());
    if (!panel.message().empty()) line += " message=" + quoted(panel.message());
    line += " buttons=" + jsonLine(Json(panel.buttonTitles()));
    for (auto& field : panel.textFields()) {
        line += " field=" + quoted(shownFieldText(*field));
        if (!field->placeholder().empty()) line += "/" + quoted(field->placeholder());
    }
    return line + "\n";
}

// Pre-order walk of what can be seen: hidden and transparent branches are skipped.
void eachVisible(const std::shared_ptr<View>& view,
                 const std::function<void(const std::shared_ptr<View>&)>& visit) {
    if (view->isHidden() || view->alpha() < 0.01) return;
    visit(view);
    for (auto& child : view->subviews()) eachVisible(child, visit);
}

// What a view shows as text, as the screen's texts list it.
void appendTexts(const View& view, std::vector<std::string>& out) {
    // A text field gives its shown text, or its placeholder when it is empty. Kinds other than
    // label, text field and text view give nothing.
    if (!isVisibleOnScreen(view) || isEmptyRect(view.frame())) return;
    if (auto* label = dynamic_cast<const Label*>(&view)) {
        if (!label->text().empty()) out.push_back(label->text());
    } else if (auto* field = dynamic_cast<const TextField*>(&view)) {
        if (!field->text().empty())
            out.push_back(shownFieldText(*field));
        else if (!field->placeholder().empty())
            out.push_back(field->placeholder());
    } else if (auto* textView = dynamic_cast<const TextView*>(&view)) {
        if (!textView->text().empty()) out.push_back(textView->text());
    }
}

// The screen's own texts; a loading indicator over it is reported apart.
void screenTexts(const std::shared_ptr<View>& view, std::vector<std::string>& out) {
    if (view->isHidden() || view->alpha() < 0.01) return;
    // A HUD and everything inside it is left out, so its caption reaches the JSON only as hud or
    // hints.
    if (std::dynamic_pointer_cast<ProgressHUD>(view)) return;
    appendTexts(*view, out);
    for (auto& child : view->subviews()) screenTexts(child, out);
}

std::string screenTitle(ViewController& vc) {
    const std::string& own = vc.navigationItem().title();
    // The navigation item's title wins; the controller's own title is used when it is empty.
    return own.empty() ? vc.title() : own;
}

Json classNames(const std::vector<std::shared_ptr<ViewController>>& controllers) {
    Json names = Json::array();
    for (auto& vc : controllers) names.push_back(vc->className());
    return names;
}

}  // namespace

std::string jsonLine(const Json& value) {
    // Compact one-line JSON (indent −1); invalid UTF-8 in strings is replaced instead of throwing.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string windowText(const std::shared_ptr<Window>& window) {
    std::string out;
    if (window) {
        window->layoutIfNeeded();
        writeTree(window, 0, screenOwners(*window), out);
        // Nothing written after layout, as when the window is hidden or transparent, is reported
        // as "Window (hidden)".
        if (out.empty()) out = "Window (hidden)\n";
    } else {
        out = "(no window)\n";
    }
    if (auto panel = AlertStack::shared().top()) out += alertLine(*panel);
    return out;
}

// Only indeterminate HUDs count here, while text-mode ones are hints. Each visible match
// overwrites the last, so the answer is the last one in tree order.
std::optional<std::string> visibleHudCaption(const std::shared_ptr<Window>& window) {
    if (!window) return std::nullopt;
    window->layoutIfNeeded();
    std::optional<std::string> caption;
    // The last one found in tree order is the one on top.
    eachVisible(window, [&](const std::shared_ptr<View>& v) {
        auto hud = std::dynamic_pointer_cast<ProgressHUD>(v);
        if (hud && hud->mode() == ProgressHUDMode::Indeterminate && isVisibleOnScreen(*hud))
            caption = hud->labelText();
    });
    return caption;
}

// Every visible text-mode HUD in tree order, giving its label text or its details when the label
// is empty.
std::vector<std::string> visibleHints(const std::shared_ptr<Window>& window) {
    std::vector<std::string> hints;
    if (!window) return hints;
    window->layoutIfNeeded();
    eachVisible(window, [&](const std::shared_ptr<View>& v) {
        auto hud = std::dynamic_pointer_cast<ProgressHUD>(v);
        if (!hud || hud->mode() != ProgressHUDMode::Text || !isVisibleOnScreen(*hud)) return;
        hints.push_back(hud->labelText().empty() ? hud->detailsLabelText() : hud->labelText());
    });
    return hints;
}

Json windowJson(const std::shared_ptr<Window>& window) {
    Json out = Json::object();
    // Every key is present from the start as null or an empty array, and each is filled only when
    // that part exists.
    out["root"] = nullptr;
    out["presented"] = Json::array();
    out["stack"] = Json::array();
    out["screen"] = nullptr;
    out["tabs"] = nullptr;
    out["alert"] = nullptr;
    out["hud"] = nullptr;
    out["hints"] = Json::array();
    if (auto panel = AlertStack::shared().top()) out["alert"] = alertJson(*panel);
    if (!window) return out;

    UIDriver driver(window);
    // The driver's layout runs before it is asked for the visible navigation controller, top
    // controller and tab bar controller.
    driver.layout();
    if (auto root = window->rootViewController()) {
        out["root"] = root->className();
        // presented lists the modal chain from the root outwards, in presentation order.
        for (auto vc = root->presentedViewController(); vc; vc = vc->presentedViewController())
            out["presented"].push_back(vc->className());
    }
    if (auto nav = driver.visibleNavigationController())
        out["stack"] = classNames(nav->viewControllers());
    if (auto top = driver.topViewController()) {
        Json screen = Json::object();
        screen["class"] = top->className();
        screen["title"] = screenTitle(*top);
        std::vector<std::string> texts;
        // A screen whose view is not loaded reports an empty texts list.
        if (top->isViewLoaded()) {
            screenTexts(top->view(), texts);
        }
        screen["texts"] = texts;
        out["screen"] = screen;
    }
    if (auto tab = driver.visibleTabBarController()) {
        Json titles = Json::array(), badges = Json::array();
        for (auto& button : tab->tabBar()->buttons()) {
            titles.push_back(button->item()->title());
            const auto& badge = button->item()->badgeValue();
            // badges stays index-aligned with titles: a tab without a non-empty badge gets null.
            badges.push_back(badge && !badge->empty() ? Json(*badge) : Json(nullptr));
        }
        out["tabs"] =
            Json{{"titles", titles}, {"selected", tab->selectedIndex()}, {"badges", badges}};
    }
    if (auto caption = visibleHudCaption(window)) out["hud"] = *caption;
    out["hints"] = visibleHints(window);
    return out;
}

}  // namespace platform
