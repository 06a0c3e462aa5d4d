// hlbb: the 禾岚宝贝 client on Linux, driven by commands.
//
//   hlbb [--server URL] [--home DIR] [--config FILE] [--screen WxH] [--script FILE]
//
// Commands come from the script or from standard input, one a line ("help"
// lists them); what they print goes to standard output, the client's console
// to standard error. The exit status is 1 when a command failed, 2 when the
// command line or a file it names is wrong.

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "platform/console/AppDriver.h"
#include "platform/console/Console.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/KitsState.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace {

struct Options {
    std::optional<std::string> server;
    std::optional<std::string> home;
    std::optional<std::string> config;
    std::optional<std::string> script;
    std::string screen = "375x667";
};

constexpr const char* kUsage =
    "usage: hlbb [--server URL] [--home DIR] [--config FILE] [--screen WxH] [--script FILE]\n"
    "  --screen: 320x480, 320x568, 375x667 (default) or 414x736\n";

int usage(const std::string& problem) {
    std::cerr << "hlbb: " << problem << "\n" << kUsage;
    return 2;
}

std::optional<std::string> parse(int argc, char** argv, Options& options) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        std::optional<std::string>* target = nullptr;
        if (flag == "--server")
            target = &options.server;
        else if (flag == "--home")
            target = &options.home;
        else if (flag == "--config")
            target = &options.config;
        else if (flag == "--script")
            target = &options.script;
        else if (flag != "--screen")
            return "unknown option " + flag;
        if (i + 1 >= args.size()) return flag + " needs a value";
        const std::string& value = args[++i];
        if (target)
            *target = value;
        else
            options.screen = value;
    }
    return std::nullopt;
}

// The four phones the shop's layouts know.
bool setScreen(const std::string& size) {
    auto& screen = platform::Screen::main();
    if (size == "320x480")
        screen.setIPhone4();
    else if (size == "320x568")
        screen.setIPhone5();
    else if (size == "375x667")
        screen.setIPhone6();
    else if (size == "414x736")
        screen.setIPhone6Plus();
    else
        return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (auto problem = parse(argc, argv, options)) return usage(*problem);
    platform::Application::shared().reset();
    if (!setScreen(options.screen)) return usage("unknown screen size " + options.screen);

    if (options.config) {
        std::string error;
        if (!AppSettings::shared().load(*options.config, &error))
            return usage("settings file " + *options.config + ": " + error);
    }
    if (options.server) AppSettings::shared().set("ServerBaseURL", *options.server);

    std::filesystem::path home =
        options.home ? std::filesystem::path(*options.home) : platform::Paths::defaultHome();
    if (!platform::Paths::setHome(home)) return usage("cannot use " + home.string() + " as home");
    platform::UserDefaults::reload();

    std::ifstream script;
    if (options.script) {
        script.open(*options.script);
        if (!script) return usage("cannot read " + *options.script);
    }
    int status = 0;
    {
        platform::AppDriver driver([] { return AppDelegate::create(); });
        platform::Console console(driver, std::cout);
        addAppCommands(console);
        bool interactive = !options.script && ::isatty(STDIN_FILENO);
        status = console.run(options.script ? static_cast<std::istream&>(script) : std::cin,
                             interactive ? "hlbb> " : "");
        if (driver.isLaunched()) platform::Application::shared().terminate();
    }
    // Screens, timers and transfers go before the libraries they use are torn
    // down, also the screens a provider app still holds a callback of.
    platform::Application::shared().reset();
    platform::resetKits();
    platform::RunLoop::main().reset();
    return status;
}
