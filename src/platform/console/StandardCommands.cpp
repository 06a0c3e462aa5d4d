#include "platform/console/StandardCommands.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/console/Console.h"
#include "platform/render/Picture.h"
#include "platform/render/WindowDump.h"
#include "platform/ui/Application.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

void launch(Console& c, CommandArgs& args) {
    Json options = Json::object();
    if (!args.empty()) {
        auto parsed = args.json();
        if (!parsed || !parsed->is_object()) return c.fail("launch options must be a JSON object");
        options = *parsed;
    }
    c.report(c.driver().launch(options));
}

void wait(Console& c, CommandArgs& args) {
    auto seconds = args.number();
    if (!seconds || *seconds < 0 || !args.empty()) return c.usageError();
    // A settle that runs out of time is reported by the console afterwards.
    c.driver().advance(*seconds);
    std::ostringstream text;
    text << "waited " << *seconds << " s";
    c.ok(text.str());
}

void tap(Console& c, CommandArgs& args) {
    std::string text = args.rest();
    if (text.empty()) return c.usageError();
    c.report(c.driver().tap(text));
}

void tab(Console& c, CommandArgs& args) {
    auto index = args.integer();
    if (!index || !args.empty()) return c.usageError();
    c.report(c.driver().tapTab(*index));
}

void back(Console& c, CommandArgs& args) {
    if (!args.empty()) return c.usageError();
    c.report(c.driver().back());
}

void alert(Console& c, CommandArgs& args) {
    auto index = args.integer();
    if (!index || !args.empty()) return c.usageError();
    c.report(c.driver().tapAlertButton(*index));
}

void row(Console& c, CommandArgs& args) {
    auto section = args.integer();
    auto item = args.integer();
    if (!section || !item) return c.usageError();
    long list = 0;
    if (!args.empty()) {
        auto which = args.integer();
        if (!which || !args.empty()) return c.usageError();
        list = *which;
    }
    c.report(c.driver().selectRow(*section, *item, list));
}

void set(Console& c, CommandArgs& args) {
    auto placeholder = args.word();
    if (!placeholder || placeholder->empty()) return c.usageError();
    c.report(c.driver().setText(*placeholder, args.rest()));
}

void pull(Console& c, CommandArgs& args) {
    auto direction = args.word();
    if (!direction || !args.empty()) return c.usageError();
    if (*direction == "down") return c.report(c.driver().pullDown());
    if (*direction == "up") return c.report(c.driver().pullUp());
    c.usageError();
}

void press(Console& c, CommandArgs& args) {
    auto x = args.number();
    auto y = args.number();
    if (!x || !y || !args.empty()) return c.usageError();
    c.report(c.driver().tapAt(Point{*x, *y}));
}

void drag(Console& c, CommandArgs& args) {
    auto dx = args.number();
    auto dy = args.number();
    if (!dx || !dy || !args.empty()) return c.usageError();
    c.report(c.driver().drag(*dx, *dy));
}

void dump(Console& c, CommandArgs& args) {
    auto form = args.word();
    if (!form) return c.print(c.driver().dumpText());
    if (*form == "json" && args.empty()) return c.print(jsonLine(c.driver().dumpJson()));
    c.usageError();
}

void shot(Console& c, CommandArgs& args) {
    std::string file = args.rest();
    if (file.empty()) return c.usageError();
    auto window = c.driver().window();
    if (!window) return c.fail("no window to draw (launch first)");
    std::string error;
    if (!writeWindowPNG(*window, file, &error)) return c.fail(error);
    c.ok("wrote " + file);
}

void defaults(Console& c, CommandArgs& args) {
    if (!args.empty()) return c.usageError();
    c.print(jsonLine(AppDriver::defaults()));
}

void setDefault(Console& c, CommandArgs& args) {
    auto key = args.word();
    if (!key || key->empty() || args.empty()) return c.usageError();
    // The value is JSON so that "1024" (text), 1024 and true stay apart.
    auto value = args.json();
    if (!value) return c.fail("the value is not JSON (write text in quotes: \"1024\")");
    c.report(AppDriver::setDefault(*key, *value));
}

void help(Console& c, CommandArgs&) {
    for (const auto& [name, command] : c.commands()) {
        std::string line = command.usage;
        if (line.size() < 26) line.resize(26, ' ');
        c.print(line + " " + command.help);
    }
}

void quit(Console& c, CommandArgs& args) {
    if (!args.empty()) return c.usageError();
    c.quit();
}

}  // namespace

void addStandardCommands(Console& console) {
    console.add("launch", "launch [JSON]", "launches the client with these launch options", launch);
    console.add("wait", "wait SECONDS", "lets time pass; timers fire", wait);
    console.add("tap", "tap TEXT", "taps what shows TEXT, topmost first", tap);
    console.add("tab", "tab N", "taps tab N of the tab bar", tab);
    console.add("back", "back", "taps the navigation bar's left item", back);
    console.add("alert", "alert N", "taps button N of the alert on top", alert);
    console.add("row", "row SECTION ROW [LIST]", "selects a row of the screen's list", row);
    console.add("set", "set PLACEHOLDER TEXT", "types TEXT into the emptied field", set);
    console.add("pull", "pull down|up", "pulls the list to reload or to load more", pull);
    console.add("press", "press X Y", "taps the window at a point", press);
    console.add("drag", "drag DX DY", "drags the topmost scrollable view's content", drag);
    console.add("dump", "dump [json]", "prints the window as text or as JSON", dump);
    console.add("shot", "shot FILE", "draws the window as a PNG picture", shot);
    console.add("defaults", "defaults", "prints the stored user defaults as JSON", defaults);
    console.add("default", "default KEY JSON", "stores one user default", setDefault);
    console.add("help", "help", "lists the commands", help);
    console.add("quit", "quit", "ends the session", quit);
}

}  // namespace platform
