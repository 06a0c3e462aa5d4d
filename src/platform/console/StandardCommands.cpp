/*
 * Registers the console's general commands: launching, letting virtual time pass, tapping, typing,
 * scrolling, checking text, dumping or drawing the window, user defaults, help, nowait and quit.
 * Each handler pulls its arguments from CommandArgs in order and answers a malformed line with
 * usageError. The action goes to the console's driver or its UIDriver, and the result goes to
 * c.report, or the text is printed. Optional trailing arguments are read only when input remains,
 * and most handlers refuse leftover words. addStandardCommands records name, usage, help and
 * example for each command, which help prints back.
 */
#include "platform/console/StandardCommands.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/console/Console.h"
#include "platform/render/Picture.h"
#include "platform/render/WindowDump.h"
#include "platform/ui/Application.h"
#include "platform/web/WebView.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

void launch(Console& c, CommandArgs& args) {
    // With no arguments the driver still gets an object, the empty one.
    Json options = Json::object();
    if (!args.empty()) {
        auto parsed = args.json();
        // Arrays, numbers and malformed JSON are all refused here.
        if (!parsed || !parsed->is_object()) return c.fail("launch options must be a JSON object");
        options = *parsed;
    }
    c.report(c.driver().launch(options));
}

void wait(Console& c, CommandArgs& args) {
    auto seconds = args.number();
    // Zero is allowed and just settles; a negative or missing number is a usage error.
    if (!seconds || *seconds < 0 || !args.empty()) return c.usageError();
    // A settle that runs out of time is reported by the console afterwards.
    c.driver().advance(*seconds);
    // The double prints in its shortest form: wait 2 reports "waited 2 s", wait 0.5 reports
    // "waited 0.5 s".
    std::ostringstream text;
    text << "waited " << *seconds << " s";
    c.ok(text.str());
}

void tap(Console& c, CommandArgs& args) {
    std::string text = args.rest();
    if (text.empty()) return c.usageError();
    // The rest of the line is taken whole, so the text may contain blanks.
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
    // Without a third number the first visible list is used: "row 0 2" selects in list 0, "row 0 2
    // 1" in list 1.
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
    // The text after the placeholder may be empty; it is passed as it stands.
    c.report(c.driver().setText(*placeholder, args.rest()));
}

void pull(Console& c, CommandArgs& args) {
    auto direction = args.word();
    if (!direction || !args.empty()) return c.usageError();
    // Only the exact words down and up are accepted; anything else falls through to usageError.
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

void swipe(Console& c, CommandArgs& args) {
    auto x = args.number();
    auto y = args.number();
    auto dx = args.number();
    auto dy = args.number();
    if (!x || !y || !dx || !dy || !args.empty()) return c.usageError();
    // Unlike drag, the point picks the scrolling view, so swipe goes straight to the UIDriver.
    c.report(c.driver().ui().swipe(Point{*x, *y}, *dx, *dy));
}

void tapImage(Console& c, CommandArgs& args) {
    auto name = args.word();
    if (!name || name->empty()) return c.usageError();
    // Without N the first matching view is tapped; a negative N is a usage error.
    long index = 0;
    if (!args.empty()) {
        auto which = args.integer();
        if (!which || *which < 0 || !args.empty()) return c.usageError();
        index = *which;
    }
    c.report(c.driver().ui().tapImage(*name, index));
}

// What the keyboard types: a quoted text as it stands (JSON escapes, so
// "\n" is a line break); an unquoted one with its "\n" taken as the return key.
std::string typedText(CommandArgs& args) {
    const std::string raw = args.raw();
    // The quoted form is parsed again by a fresh CommandArgs. The unquoted loop turns only a
    // backslash followed by n into a line break: keys 123\n types 123 then return, a\\n types a, a
    // backslash and return, and \t stays two characters.
    if (raw.size() >= 2 && raw.front() == '"') return CommandArgs(raw).rest();
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += raw[i];
        }
    }
    return text;
}

void type(Console& c, CommandArgs& args) {
    auto index = args.integer();
    // Unlike the other commands, type needs text left after N; an empty remainder is the usage
    // error.
    if (!index || *index < 0 || args.empty()) return c.usageError();
    c.report(c.driver().ui().typeIntoInput(*index, typedText(args)));
}

void keys(Console& c, CommandArgs& args) {
    if (args.empty()) return c.usageError();
    c.report(c.driver().ui().keys(typedText(args)));
}

void cursor(Console& c, CommandArgs& args) {
    auto index = args.integer();
    if (!index || *index < 0 || !args.empty()) return c.usageError();
    c.report(c.driver().ui().moveCursor(*index));
}

void backspace(Console& c, CommandArgs& args) {
    // Defaults to one deletion; COUNT must be at least 1.
    long count = 1;
    if (!args.empty()) {
        auto times = args.integer();
        if (!times || *times < 1 || !args.empty()) return c.usageError();
        count = *times;
    }
    c.report(c.driver().ui().backspace(count));
}

void toggle(Console& c, CommandArgs& args) {
    auto index = args.integer();
    if (!index || *index < 0 || !args.empty()) return c.usageError();
    c.report(c.driver().ui().toggle(*index));
}

// A line of a web page on screen reading `text`, blanks around it aside.
bool pageShows(const UIDriver& ui, const std::string& text) {
    // The predicate admits only WebViews, which lets the cast below be a static_pointer_cast.
    auto pages = ui.inReadingOrder([](const View& v) { return dynamic_cast<const WebView*>(&v) != nullptr; });
    for (const auto& view : pages) {
        std::istringstream lines(std::static_pointer_cast<WebView>(view)->text());
        for (std::string line; std::getline(lines, line);) {
            // Only blanks and tabs are trimmed; lines holding nothing else are skipped. "  Total
            // " matches Total, but a line reading "Total 3" does not.
            const auto first = line.find_first_not_of(" \t");
            if (first == std::string::npos) continue;
            if (line.substr(first, line.find_last_not_of(" \t") - first + 1) == text) return true;
        }
    }
    return false;
}

// Where a person reads it: a text of the screen or of the alert on top, a
// hint, the loading caption, or a line of a web page on screen.
void expect(Console& c, CommandArgs& args) {
    const std::string text = args.rest();
    if (text.empty()) return c.usageError();
    const UIDriver& ui = c.driver().ui();
    auto window = c.driver().window();
    // The plain screen check runs first. Hints, the HUD caption and web page lines are looked at
    // only when it fails and a window exists.
    bool shown = ui.isShowing(text);
    if (!shown && window) {
        const auto hints = visibleHints(window);
        shown = std::find(hints.begin(), hints.end(), text) != hints.end() ||
                visibleHudCaption(window) == text || pageShows(ui, text);
    }
    if (!shown) return c.fail("\"" + text + "\" is not shown");
    c.ok("shows \"" + text + "\"");
}

void dump(Console& c, CommandArgs& args) {
    auto form = args.word();
    // No word prints the indented text dump; json is accepted only with nothing after it.
    if (!form) return c.print(c.driver().dumpText());
    if (*form == "json" && args.empty()) return c.print(jsonLine(c.driver().dumpJson()));
    c.usageError();
}

void shot(Console& c, CommandArgs& args) {
    std::string file = args.rest();
    if (file.empty()) return c.usageError();
    auto window = c.driver().window();
    if (!window) return c.fail("no window to draw (launch first)");
    // Cells laid out just now ask for their pictures: the picture shows them
    // as a person would see them a moment later.
    window->layoutIfNeeded();
    c.driver().settle();
    std::string error;
    // writeWindowPNG fills error on failure, and that message becomes the command's failure.
    if (!writeWindowPNG(*window, file, &error)) return c.fail(error);
    c.ok("wrote " + file);
}

void defaults(Console& c, CommandArgs& args) {
    if (!args.empty()) return c.usageError();
    // defaults and setDefault are static on AppDriver, so they work before launch.
    c.print(jsonLine(AppDriver::defaults()));
}

void setDefault(Console& c, CommandArgs& args) {
    auto key = args.word();
    // Both a key and some value text must be present.
    if (!key || key->empty() || args.empty()) return c.usageError();
    // The value is JSON so that "1024" (text), 1024 and true stay apart.
    auto value = args.json();
    if (!value) return c.fail("the value is not JSON (write text in quotes: \"1024\")");
    c.report(AppDriver::setDefault(*key, *value));
}

void help(Console& c, CommandArgs& args) {
    if (auto name = args.word()) {
        if (!args.empty()) return c.usageError();
        // Looked up by exact command name.
        auto it = c.commands().find(*name);
        if (it == c.commands().end()) return c.fail("unknown command \"" + *name + "\"");
        const auto& command = it->second;
        c.print(command.usage + "\n  " + command.help +
                (command.example.empty() ? "" : "\n  e.g. " + command.example));
        return;
    }
    for (const auto& [name, command] : c.commands()) {
        std::string line = command.usage;
        // Usage is padded to 26 columns so the help texts line up: "tab N" gets 21 blanks plus the
        // separator. A longer usage is kept whole and gets just one blank.
        if (line.size() < 26) line.resize(26, ' ');
        c.print(line + " " + command.help);
    }
}

void nowait(Console& c, CommandArgs& args) {
    const std::string line = args.raw();
    // Only checks that the line names some command; the raw line is passed on so that command
    // parses its own arguments.
    if (splitCommandLine(line).name.empty()) return c.usageError();
    c.executeWithoutSettling(line);
}

void quit(Console& c, CommandArgs& args) {
    if (!args.empty()) return c.usageError();
    c.quit();
}

}  // namespace

// Each entry is name, usage, one-line help, handler, and an example that help shows after "e.g.".
void addStandardCommands(Console& console) {
    console.add("launch", "launch [JSON]", "launches the client with these launch options", launch,
                "launch");
    console.add("wait", "wait SECONDS", "lets time pass; timers fire", wait, "wait 2");
    console.add("tap", "tap TEXT", "taps what shows TEXT, topmost first", tap, "tap 购物车");
    console.add("tap-image", "tap-image NAME [N]",
                "taps the N-th view (from 0, reading order) showing image NAME or that address",
                tapImage, "tap-image back");
    console.add("tab", "tab N", "taps tab N of the tab bar", tab, "tab 3");
    console.add("back", "back", "taps the navigation bar's left item", back, "back");
    console.add("alert", "alert N", "taps button N of the alert on top", alert, "alert 1");
    console.add("row", "row SECTION ROW [LIST]", "selects a row of the screen's list", row,
                "row 0 2");
    console.add("set", "set PLACEHOLDER TEXT", "types TEXT into the emptied field", set,
                "set 请输入手机号 13800000000");
    console.add("type", "type N TEXT",
                "empties the N-th text input (reading order) and types TEXT into it", type,
                "type 0 \"奶粉 1段\"");
    console.add("keys", "keys TEXT",
                "types TEXT where the input being edited has its insertion point; \\n is return",
                keys, "keys 123\\n");
    console.add("cursor", "cursor N",
                "moves the insertion point of the input being edited to character N", cursor,
                "cursor 0");
    console.add("backspace", "backspace [COUNT]",
                "deletes the character before the insertion point, COUNT times", backspace,
                "backspace 2");
    console.add("toggle", "toggle N", "flips the N-th switch (reading order) as a tap", toggle,
                "toggle 0");
    console.add("pull", "pull down|up", "pulls the list to reload or to load more", pull,
                "pull down");
    console.add("press", "press X Y", "taps the window at a point", press, "press 187 620");
    console.add("drag", "drag DX DY",
                "moves the topmost scrollable view's offset by DX,DY (drag 375 0 shows the next "
                "page to the right)",
                drag, "drag 375 0");
    console.add("swipe", "swipe X Y DX DY",
                "a finger at X,Y moves what scrolls there by DX,DY (as drag) and lifts moving",
                swipe, "swipe 187 300 0 400");
    console.add("expect", "expect TEXT",
                "checks that TEXT shows: on screen, in the alert, a hint or a web page's line",
                expect, "expect 购物车清单（3）");
    console.add("dump", "dump [json]", "prints the window as text or as JSON", dump, "dump json");
    console.add("shot", "shot FILE", "draws the window as a PNG picture", shot, "shot home.png");
    console.add("defaults", "defaults", "prints the stored user defaults as JSON", defaults,
                "defaults");
    console.add("default", "default KEY JSON", "stores one user default", setDefault,
                "default userid \"1024\"");
    console.add("help", "help [NAME]", "lists the commands, or shows one with an example", help,
                "help swipe");
    console.add("nowait", "nowait COMMAND...",
                "runs COMMAND without waiting for its replies: the next command acts while they "
                "are on their way",
                nowait, "nowait tap 提交订单");
    console.add("quit", "quit", "ends the session", quit, "quit");
}

}  // namespace platform
