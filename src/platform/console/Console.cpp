/*
 * Runs console lines. dispatch() splits a line, looks up its handler in the table ordered by name
 * and calls it with the line's arguments. execute() then settles the driver's main loop, unless
 * the command asked it not to. Results go to the output stream one line each, and every failure
 * adds to an error count that run() turns into its exit status.
 */
#include "platform/console/Console.h"

#include <istream>
#include <ostream>

#include "platform/console/KitCommands.h"
#include "platform/console/PickerCommands.h"
#include "platform/console/StandardCommands.h"

namespace platform {

namespace {

// Output is one line per event; a text with line breaks would start a line
// that is not a result.
std::string oneLine(std::string text) {
    for (auto& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

}  // namespace

Console::Console(AppDriver& driver, std::ostream& out) : driver_(driver), out_(out) {
    addStandardCommands(*this);
    addKitCommands(*this);
    addPickerCommands(*this);
}

void Console::add(const std::string& name, std::string usage, std::string help, Handler handler,
                  std::string example) {
    // An assignment, not an insert, so a later add under the same name replaces the earlier
    // command.
    commands_[name] =
        Command{std::move(usage), std::move(help), std::move(handler), std::move(example)};
}

bool Console::execute(const std::string& line) {
    if (quitting_) return false;
    // settleAfter_ is reset for each line. A handler that calls executeWithoutSettling clears it,
    // and this execute then runs only one pending turn instead of a full settle.
    settleAfter_ = true;
    dispatch(line);
    if (!quitting_) {
        if (!settleAfter_)
            driver_.runPending();
        else if (!driver_.settle())
            fail("the client is still busy after " +
                 std::to_string(static_cast<int>(AppDriver::kSettleSeconds)) + " s");
    }
    out_.flush();
    return !quitting_;
}

void Console::executeWithoutSettling(const std::string& line) {
    settleAfter_ = false;
    dispatch(line);
}

void Console::dispatch(const std::string& line) {
    CommandLine command = splitCommandLine(line);
    if (command.name.empty()) return;
    auto it = commands_.find(command.name);
    if (it == commands_.end()) {
        fail("unknown command \"" + command.name + "\" (help lists the commands)");
        return;
    }
    // running_ is saved and restored because a handler may dispatch another line, and usageError()
    // must name whichever command is running at that moment.
    const Command* outer = running_;
    running_ = &it->second;
    CommandArgs args(command.args);
    // A handler that throws is one failed command, not the end of the session.
    try {
        it->second.handler(*this, args);
    } catch (const std::exception& e) {
        fail(command.name + ": " + e.what());
    } catch (...) {
        fail(command.name + ": unexpected failure");
    }
    running_ = outer;
}

int Console::run(std::istream& in, const std::string& prompt) {
    std::string line;
    while (!quitting_) {
        if (!prompt.empty()) {
            out_ << prompt;
            out_.flush();
        }
        if (!std::getline(in, line)) break;
        execute(line);
    }
    // The loop ends on quit or at the end of the input. Any error line at all, even one the
    // session went on after, makes the status 1.
    return errors_ > 0 ? 1 : 0;
}

void Console::print(const std::string& text) {
    out_ << text;
    // A newline is added only when the text lacks one, so an empty text prints an empty line.
    if (text.empty() || text.back() != '\n') out_ << '\n';
}

void Console::ok(const std::string& what) {
    out_ << "ok: " << oneLine(what) << '\n';
}

void Console::fail(const std::string& message) {
    ++errors_;
    out_ << "error: " << oneLine(message) << '\n';
}

void Console::report(const TapResult& result) {
    if (result)
        ok(result.detail);
    else
        fail(result.detail);
}

void Console::usageError() {
    fail(running_ ? "usage: " + running_->usage : "usage");
}

}  // namespace platform
