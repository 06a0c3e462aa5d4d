#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/console/AppDriver.h"
#include "platform/console/CommandArgs.h"

namespace platform {

// The command driver behind `hlbb`: reads one command a line, runs it on the
// AppDriver, then runs the main loop until the client is quiet again, and
// writes what the command has to say to `out`.
//
// Output: the commands that read the client (dump, defaults, help) print
// what they read; the others print "ok: <what happened>"; a command that
// cannot be done prints a line starting with "error:" and the console goes on.
// Blank lines and lines starting with "#" are skipped.
//
// Commands live in a table of name -> handler. A new command is one call:
//
//   console.add("shot", "shot FILE", "draws the window as a PNG",
//               [](Console& c, CommandArgs& args) {
//                   auto file = args.rest();
//                   if (file.empty()) return c.usageError();
//                   ...
//                   c.ok("wrote " + file);
//               },
//               "shot home.png");
//
// The last argument is an example line; `help NAME` shows it, and the
// README's command table lists every command with its usage, help and
// example (a test keeps the two in step).
//
// A handler reads its arguments from `args`, acts through c.driver() and
// reports through ok(), print() or fail(); the console settles afterwards.
class Console {
  public:
    using Handler = std::function<void(Console& console, CommandArgs& args)>;
    struct Command {
        std::string usage;
        std::string help;
        Handler handler;
        std::string example;
    };

    // Comes with the standard commands (see StandardCommands.h).
    Console(AppDriver& driver, std::ostream& out);

    // Adds a command, or replaces the one of that name.
    void add(const std::string& name, std::string usage, std::string help, Handler handler,
             std::string example = {});
    bool has(const std::string& name) const { return commands_.count(name) != 0; }
    const std::map<std::string, Command>& commands() const { return commands_; }

    // Runs one line. Answers false once the console was told to quit.
    bool execute(const std::string& line);
    // For `nowait`: runs one command line and leaves what it started on its
    // way; the line being executed then returns without settling.
    void executeWithoutSettling(const std::string& line);
    // Runs lines from `in` until "quit" or the end of the input; shows
    // `prompt` before each line when it is not empty. Answers 0, or 1 when
    // some command failed.
    int run(std::istream& in, const std::string& prompt = "");

    AppDriver& driver() { return driver_; }
    std::ostream& out() { return out_; }

    // For handlers.
    void print(const std::string& text);
    void ok(const std::string& what);
    void fail(const std::string& message);
    void report(const TapResult& result);
    // "error: usage: <the running command's usage>".
    void usageError();
    void quit() { quitting_ = true; }

    bool isQuitting() const { return quitting_; }
    // Lines starting with "error:" printed so far.
    int errorCount() const { return errors_; }

  private:
    // Finds and runs the line's command, reporting a failure as one.
    void dispatch(const std::string& line);

    AppDriver& driver_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    const Command* running_ = nullptr;
    bool quitting_ = false;
    bool settleAfter_ = true;
    int errors_ = 0;
};

}  // namespace platform
