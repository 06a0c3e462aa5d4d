/*
 * Keeps the README in step with the code. One test rebuilds the command table from the console's
 * registered commands and compares it with the text between the README's commands markers. The
 * other checks that each known setting appears in the README's settings table and in the sample
 * settings file, that the sample holds no other keys, and that the sample loads. Both tests read
 * their files from the source tree at kSource.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/AppCommands.h"
#include "foundation/AppSettings.h"
#include "platform/console/Console.h"
#include "support/TempHome.h"

// The README is what a newcomer reads first; these keep its tables true to
// the driver's own `help` and to the settings the client reads.

namespace {

const std::filesystem::path kSource = HLBB_SOURCE_DIR;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Markdown table cells cannot hold a bare "|".
std::string cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        // A backslash goes before each pipe, so "a|b" becomes "a\|b" and the row keeps its three
        // columns.
        if (c == '|') out += '\\';
        out += c;
    }
    return out;
}

// The command table as the README shows it, one row per command of `help`.
std::string commandTable(const platform::Console& console) {
    std::string table = "| Command | What it does | Example |\n|---|---|---|\n";
    // Rows follow the order in which console.commands() iterates, so the README's rows must appear
    // in that same order.
    for (const auto& [name, command] : console.commands())
        table += "| `" + cell(command.usage) + "` | " + cell(command.help) + " | `" +
                 cell(command.example) + "` |\n";
    return table;
}

// The lines between "<!-- NAME -->" and "<!-- /NAME -->".
std::string between(const std::string& text, const std::string& name) {
    const std::string open = "<!-- " + name + " -->\n", close = "<!-- /" + name + " -->";
    auto begin = text.find(open);
    auto end = text.find(close);
    // Missing markers, or a close marker before the open one, give an empty string, so the test
    // fails and prints the whole expected table.
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "";
    // The text begins after the open marker's newline and stops just before the close marker, so
    // it keeps the last row's newline.
    return text.substr(begin + open.size(), end - begin - open.size());
}

}  // namespace

TEST(ReadmeTest, TheCommandTableIsTheDriversHelp) {
    support::TempHome home;
    // The driver gets nullptr; this test only reads the command list and runs no command.
    platform::AppDriver driver(nullptr);
    std::ostringstream out;
    platform::Console console(driver, out);
    addAppCommands(console);
    for (const auto& [name, command] : console.commands()) {
        EXPECT_FALSE(command.example.empty()) << name << " has no example";
        // rfind from position 0 can only match at the start, so this checks that each example
        // begins with its command's name.
        EXPECT_EQ(command.example.rfind(name, 0), 0u) << name << ": " << command.example;
    }
    const std::string expected = commandTable(console);
    EXPECT_EQ(between(readFile(kSource / "README.md"), "commands"), expected)
        << "README.md, between <!-- commands --> and <!-- /commands -->, should read:\n"
        << expected;
}

TEST(ReadmeTest, EverySettingIsDocumentedAndInTheExampleFile) {
    const std::string readme = readFile(kSource / "README.md");
    const auto example = nlohmann::json::parse(readFile(kSource / "samples/settings.example.json"));
    std::set<std::string> known;
    for (const auto& key : AppSettings::knownKeys()) {
        known.insert(key.name);
        EXPECT_NE(readme.find(std::string("| `") + key.name + "` |"), std::string::npos)
            << key.name << " is missing from the README's settings table";
        // ASSERT stops the test at the first missing key, because the secret check below looks the
        // key up in the sample.
        ASSERT_TRUE(example.contains(key.name)) << key.name << " is missing from the example";
        if (key.secret) {
            // A secret key has to be left blank in the sample file.
            EXPECT_EQ(example[key.name], "") << key.name << " is a secret";
        }
    }
    for (const auto& [name, value] : example.items())
        EXPECT_TRUE(known.count(name)) << name << " is not a setting the client reads";

    support::TempHome home;
    std::string error;
    EXPECT_TRUE(AppSettings::shared().load(kSource / "samples/settings.example.json", &error))
        << error;
    // Reset so the sample's values do not stay in the shared settings for later tests.
    AppSettings::shared().reset();
}
