#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;

// The window as a person reading a log sees it: one line per visible view,
// indented by depth, with its class, its frame (in its superview) and what it
// shows (text, title, placeholder, image). A view that belongs to a screen
// is marked with the screen's class ("<MainViewController>"). The alert on
// top, which is not part of the view tree, comes last.
//
//   Window (0,0,375,667)
//     ContainerView (0,0,375,667) <NavigationController>
//       NavigationBar (0,20,375,44)
//         Label (160,11,55,22) "禾岚宝贝"
//   AlertView title="提示" message="..." buttons=["确定"]
//
// Without a window: "(no window)", then the alert if one is shown.
std::string windowText(const std::shared_ptr<Window>& window);

// The same window as one JSON object, for scripts and tests:
//   "root"      class of the window's root screen, or null
//   "presented" classes of the modal chain above the root, outermost first
//   "stack"     classes on the navigation stack of the screen the user sees
//   "screen"    {"class", "title", "texts"} of that screen, or null; "texts"
//               are its visible labels, button titles, field texts (or
//               placeholders while empty) in tree order
//   "tabs"      {"titles", "selected", "badges"} of the visible tab bar, or null
//   "alert"     {"class", "title", "message", "buttons"} of the top alert, or null
//   "hud"       the caption of the visible loading indicator, or null
//   "hints"     texts of the short hints showing, in tree order
nlohmann::ordered_json windowJson(const std::shared_ptr<Window>& window);

// The caption of the topmost visible progress overlay in spinner mode.
std::optional<std::string> visibleHudCaption(const std::shared_ptr<Window>& window);
// Texts of the visible text-only overlays (the short hints), in tree order.
std::vector<std::string> visibleHints(const std::shared_ptr<Window>& window);

// A JSON value on one line; text that is not valid UTF-8 is replaced, never thrown on.
std::string jsonLine(const nlohmann::ordered_json& value);

}  // namespace platform
