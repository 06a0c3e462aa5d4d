/*
 * Drives the fake shop app through the harness's text command console. Each test checks a
 * command's reply line, the text and JSON window dumps, and the effects on screens, fields,
 * alerts, the loopback store and user defaults. The fixture clears the shared journal before every
 * test, so journal checks see only that test's events. Its helpers launch the app and parse the
 * one-line JSON dump. Separate suites cover CommandArgs parsing and the harness's direct accessors
 * and picture writing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FakeShop.h"
#include "platform/console/CommandArgs.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Pasteboard.h"
#include "support/AppHarness.h"

using Json = nlohmann::ordered_json;
using support::AppHarness;

namespace {

// getline splits on newlines, so a trailing newline adds no empty last element: "a\nb\n" gives
// {"a","b"}.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

class ConsoleTest : public ::testing::Test {
  protected:
    // The journal is a process-wide static, so it is emptied for each test; otherwise earlier
    // tests' events would break the exact journal comparisons.
    ConsoleTest() { fake::journal().clear(); }

    // The one JSON line "dump json" prints.
    Json dumpJson() {
        auto out = app.command("dump json");
        // A line count other than one is reported with the raw output; the parse below would only
        // throw.
        EXPECT_EQ(lines(out).size(), 1u) << out;
        return Json::parse(out);
    }
    // ASSERT here returns only from this helper, so a failed launch is reported but the calling
    // test keeps running.
    void launch() { ASSERT_EQ(app.command("launch"), "ok: launched\n"); }
    // Dereferences the top screen unchecked, so it is valid only while HomeScreen is on top.
    fake::HomeScreen& home() { return *app.top<fake::HomeScreen>(); }

    // Built with the fake delegate factory, so "launch" builds the two-tab window from FakeShop.h.
    AppHarness app{fake::makeDelegate};
};

TEST_F(ConsoleTest, BeforeLaunchTheWindowIsEmpty) {
    EXPECT_EQ(app.command("dump"), "(no window)\n");
    Json dump = dumpJson();
    // Before launch every key is present with a null or empty value; value(key, "missing") tells
    // an absent key apart from a null one.
    Json window = Json::parse(R"({"root":null,"presented":[],"stack":[],"screen":null,"tabs":null,
                                  "alert":null,"hud":null,"hints":[]})");
    for (const auto& [key, value] : window.items())
        EXPECT_EQ(dump.value(key, Json("missing")), value) << key;
}

TEST_F(ConsoleTest, LaunchHandsTheOptionsToTheDelegateOnce) {
    EXPECT_EQ(
        app.command("launch {\"UIApplicationLaunchOptionsRemoteNotificationKey\":{\"type\":1}}"),
        "ok: launched\n");
    // The options object reaches the delegate unchanged and is recorded once; the second launch is
    // refused rather than calling the delegate again.
    EXPECT_EQ(fake::journal(),
              std::vector<std::string>{
                  "launch {\"UIApplicationLaunchOptionsRemoteNotificationKey\":{\"type\":1}}"});
    EXPECT_EQ(app.command("launch"), "error: the application is already launched\n");
}

TEST_F(ConsoleTest, JsonDumpDescribesTheScreenTheUserSees) {
    launch();
    Json dump = dumpJson();
    EXPECT_EQ(dump["root"], "FakeTabs");
    EXPECT_EQ(dump["presented"], Json::array());
    EXPECT_EQ(dump["stack"], Json::array({"HomeScreen"}));
    EXPECT_EQ(dump["screen"]["class"], "HomeScreen");
    EXPECT_EQ(dump["screen"]["title"], "首页");
    // Tree order; a field shows its placeholder while empty; rows below the
    // list's bottom edge are not seen.
    Json texts = dump["screen"]["texts"];
    // At least nine texts are expected: the label, five button titles, two placeholders and the
    // first row.
    ASSERT_GE(texts.size(), 9u);
    EXPECT_EQ(Json(std::vector<Json>(texts.begin(), texts.begin() + 9)),
              Json::array({"欢迎光临", "去看看", "删除", "加载", "复制", "请求", "手机号", "密码",
                           "第0行"}));
    // Row 29 lies below the table's bottom edge at y 610 (430 + 180), so it is not collected.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "第29行"), 0);
    EXPECT_EQ(dump["tabs"],
              Json::parse(R"({"titles":["首页","购物车"],"selected":0,"badges":[null,"3"]})"));
    EXPECT_EQ(dump["alert"], nullptr);
    EXPECT_EQ(dump["hud"], nullptr);
    EXPECT_EQ(dump["hints"], Json::array());
}

TEST_F(ConsoleTest, TextDumpIndentsVisibleViewsWithWhatTheyShow) {
    launch();
    // The reply gives the secret's length, but the dump below must never show the text itself.
    ASSERT_EQ(app.command("set 密码 secret"), "ok: 6 characters taken\n");
    std::string text = app.command("dump");
    auto all = lines(text);
    ASSERT_FALSE(all.empty());
    // The window line comes first at indent zero, sized to the default 375 by 667 screen.
    EXPECT_EQ(all[0], "Window (0,0,375,667)");
    auto has = [&](const std::string& part) { return text.find(part) != std::string::npos; };
    EXPECT_TRUE(has("<FakeTabs>"));
    EXPECT_TRUE(has("<HomeScreen>"));
    EXPECT_TRUE(has("Label (20,70,300,21) \"欢迎光临\""));
    EXPECT_TRUE(has("Button (20,100,120,44) title=\"去看看\""));
    EXPECT_TRUE(has("placeholder=\"手机号\""));
    // The secure field shows one bullet per character and is marked as editing after set.
    EXPECT_TRUE(has("text=\"••••••\" placeholder=\"密码\" editing"));
    EXPECT_TRUE(has("title=\"购物车\"") && has("badge=\"3\""));
    EXPECT_FALSE(has("secret"));
    // A cell's image view without an image takes no line.
    EXPECT_FALSE(has("ImageView (0,0,0,0)"));
    // A button's own title label is described on the button's line only.
    EXPECT_EQ(std::count(all.begin(), all.end(), std::string()), 0);
    // No line may be a Label carrying "去看看", because a button's title label is folded into the
    // button's own line.
    for (auto& line : all) {
        EXPECT_EQ(
            line.find("Label") != std::string::npos && line.find("\"去看看\"") != std::string::npos,
            false)
            << line;
    }
    // Children sit two spaces deeper than their parent.
    bool nested = false;
    // Each line may be at most two spaces deeper than the line above. At least one step down must
    // occur, so a flat dump cannot pass.
    for (std::size_t i = 1; i < all.size(); ++i) {
        auto depth = [](const std::string& l) { return l.find_first_not_of(' '); };
        EXPECT_LE(depth(all[i]), depth(all[i - 1]) + 2) << all[i];
        nested = nested || depth(all[i]) > depth(all[i - 1]);
    }
    EXPECT_TRUE(nested);
}

TEST_F(ConsoleTest, TapBackAndTabsMoveBetweenScreens) {
    launch();
    EXPECT_EQ(app.command("tap 去看看"), "ok: Button\n");
    // Tapping pushes DetailScreen onto the home tab's navigation stack.
    EXPECT_EQ(dumpJson()["stack"], Json::array({"HomeScreen", "DetailScreen"}));
    EXPECT_EQ(dumpJson()["screen"]["title"], "详情");
    EXPECT_EQ(app.command("back"), "ok: Button\n");
    EXPECT_EQ(app.topScreen(), "HomeScreen");

    EXPECT_EQ(app.command("tab 1"), "ok: tab 1\n");
    Json dump = dumpJson();
    EXPECT_EQ(dump["tabs"]["selected"], 1);
    // The reported stack belongs to the selected tab, so after switching it holds only CartScreen.
    EXPECT_EQ(dump["stack"], Json::array({"CartScreen"}));
    EXPECT_EQ(dump["screen"]["texts"], Json::array({"购物车是空的"}));
}

TEST_F(ConsoleTest, PressTapsAPointAndDragMovesTheTopmostList) {
    launch();
    // The drag scrolls the table, the topmost list, from offset 0,0 to 0,100.
    EXPECT_EQ(app.command("drag 0 100"), "ok: TableView offset 0,0 -> 0,100\n");
    // After the scroll the ninth text is row 2, so rows scrolled above the table's top are no
    // longer collected.
    EXPECT_EQ(dumpJson()["screen"]["texts"][8], "第2行");
    // The centre of "去看看".
    EXPECT_EQ(app.command("press 80 122"), "ok: Button\n");
    EXPECT_EQ(app.topScreen(), "DetailScreen");
    // press needs both coordinates; a single one is a usage error.
    EXPECT_EQ(app.command("press 80"), "error: usage: press X Y\n");
}

TEST_F(ConsoleTest, KeyboardCommandsEditTheInputsInReadingOrder) {
    launch();
    // Index 0 is the first text input in reading order, the phone field. Quoting keeps the space,
    // and typing makes the field first responder.
    EXPECT_EQ(app.command("type 0 \"138 0013\""), "ok: TextField: 8 characters taken\n");
    EXPECT_TRUE(home().phone()->isFirstResponder());
    // Unquoted, "\n" is the return key; the field has no return action.
    EXPECT_EQ(app.command("keys 8\\n"), "ok: TextField: 1 characters taken, return pressed\n");
    EXPECT_EQ(app.command("cursor 3"), "ok: TextField: insertion point at 3\n");
    EXPECT_EQ(app.command("backspace 2"), "ok: TextField: 2 deleted\n");
    EXPECT_EQ(app.command("keys -"), "ok: TextField: 1 characters taken\n");
    // "138 0013" plus "8" gives "138 00138". With the cursor at 3, two backspaces remove "38" to
    // leave "1 00138", and "-" is then inserted at position 1.
    EXPECT_EQ(home().phone()->text(), "1- 00138");
    // A quoted empty text empties the field rather than being a usage error.
    EXPECT_EQ(app.command("type 1 \"\""), "ok: emptied TextField\n");
    EXPECT_EQ(app.command("type 1 mima"), "ok: TextField: 4 characters taken\n");
    EXPECT_EQ(home().password()->text(), "mima");
    // Only two text inputs are shown, so index 2 is out of range.
    EXPECT_EQ(app.command("type 2 x"), "error: no text input 2 (2 shown)\n");
    EXPECT_EQ(app.command("swipe 187 600 0 200"), "ok: TableView offset 0,0 -> 0,200\n");
    EXPECT_EQ(app.command("toggle 0"), "error: no switch 0 (0 shown)\n");
    EXPECT_EQ(app.command("tap-image cart"), "error: image \"cart\" 0 is not shown (0 shown)\n");
    // Each malformed form must get the usage line of its own command, taken as the text before the
    // first space.
    for (const char* wrong : {"type x y", "type 0", "keys", "cursor -1", "backspace 0",
                              "toggle", "swipe 1 2 3", "tap-image cart -1"}) {
        auto name = std::string(wrong).substr(0, std::string(wrong).find(' '));
        // rfind from position 0 is a prefix test.
        EXPECT_EQ(app.command(wrong).rfind("error: usage: " + name, 0), 0u) << wrong;
    }
}

TEST_F(ConsoleTest, JsonDumpCarriesOpenedAddressesAndThePasteboard) {
    launch();
    Json dump = dumpJson();
    EXPECT_EQ(dump["opened"], Json::array());
    EXPECT_EQ(dump["pasteboard"], nullptr);
    platform::Application::shared().openURL("tel://4008888888");
    platform::Application::shared().openURL("https://shop.test/a");
    platform::Pasteboard::generalPasteboard().setString("HL2024");
    dump = dumpJson();
    // Addresses are listed in the order they were opened, and the harness accessors below read the
    // same records.
    EXPECT_EQ(dump["opened"], Json::array({"tel://4008888888", "https://shop.test/a"}));
    EXPECT_EQ(dump["pasteboard"], "HL2024");
    EXPECT_EQ(app.opened().size(), 2u);
    EXPECT_EQ(app.pasteboard(), "HL2024");
}

TEST_F(ConsoleTest, AlertsAreReadAndAnsweredByButtonIndex) {
    launch();
    // The reply is not checked here; the alert is inspected through both dumps instead.
    app.command("tap 删除");
    EXPECT_EQ(dumpJson()["alert"],
              Json::parse(R"({"class":"AlertDialog","title":"提示","message":"确定删除吗？",)"
                          R"("buttons":["取消","删除"]})"));
    EXPECT_NE(app.command("dump").find("AlertDialog title=\"提示\" message=\"确定删除吗？\" "
                                       "buttons=[\"取消\",\"删除\"]"),
              std::string::npos);
    // Nothing under the alert can be tapped while it shows.
    EXPECT_EQ(app.command("tap 去看看").rfind("error:", 0), 0u);
    // Button indexes start at 0, so the two-button alert has no index 2.
    EXPECT_EQ(app.command("alert 2"), "error: the AlertDialog has no button 2\n");
    EXPECT_EQ(app.command("alert 1"), "ok: AlertDialog button 1 \"删除\"\n");
    // Answering runs the alert's handler with the chosen index, which the fake records in the
    // journal.
    EXPECT_EQ(fake::journal().back(), "alert 1");
    EXPECT_EQ(dumpJson()["alert"], nullptr);
    EXPECT_EQ(app.command("alert 0"), "error: no alert is shown\n");
}

TEST_F(ConsoleTest, WaitLetsTheLoadingIndicatorAndTheHintRunOut) {
    launch();
    app.command("tap 加载");
    Json dump = dumpJson();
    // The loading indicator is reported under hud, not among the screen texts or the hints.
    EXPECT_EQ(dump["hud"], "加载中...");
    // The indicator is not one of the screen's texts.
    EXPECT_EQ(
        std::count(dump["screen"]["texts"].begin(), dump["screen"]["texts"].end(), "加载中..."), 0);
    EXPECT_EQ(app.hud(), "加载中...");
    // The indicator was set to hide after 1 s, so waiting 1 s removes it.
    EXPECT_EQ(app.command("wait 1"), "ok: waited 1 s\n");
    EXPECT_EQ(dumpJson()["hud"], nullptr);

    app.command("tap 复制");
    // A text-mode indicator is reported as a hint and leaves hud null.
    EXPECT_EQ(dumpJson()["hints"], Json::array({"已复制"}));
    EXPECT_EQ(dumpJson()["hud"], nullptr);
    app.command("wait 1.5");
    // The hint hides after 2 s: it still shows at 1.5 s, and another 0.5 s clears it.
    EXPECT_EQ(app.hints(), std::vector<std::string>{"已复制"});
    app.command("wait 0.5");
    EXPECT_TRUE(app.hints().empty());
}

TEST_F(ConsoleTest, ACommandReturnsOnceTheStoreHasAnswered) {
    app.store().reply("sample/ping", {{"repCode", "00"}, {"repMsg", "好了"}});
    launch();
    // Without nowait the command returns only after the store has answered, so the label already
    // shows repMsg.
    EXPECT_EQ(app.command("tap 请求"), "ok: Button\n");
    EXPECT_EQ(dumpJson()["screen"]["texts"][0], "好了");
    ASSERT_EQ(app.store().requestCount("sample/ping"), 1u);
    // The store records the posted parameters, here q=1.
    EXPECT_EQ(app.store().lastRequest("sample/ping")->field("q"), "1");
}

TEST_F(ConsoleTest, NowaitLeavesTheReplyOnItsWaySoTheNextCommandCanTapAgain) {
    app.store().reply("sample/ping", {{"repCode", "00"}, {"repMsg", "好了"}});
    // hold keeps the reply back until release, so both nowait taps return while their requests are
    // still pending.
    app.store().fault("sample/ping", support::Fault::hold());
    launch();
    EXPECT_EQ(app.command("nowait tap 请求"), "ok: Button\n");
    EXPECT_EQ(app.command("nowait tap 请求"), "ok: Button\n");
    // Both taps went out: this screen keeps nobody from tapping twice.
    EXPECT_TRUE(app.store().awaitRequests("sample/ping", 2));
    // While both requests are held, the label still shows its first text.
    EXPECT_TRUE(app.isShowing("欢迎光临"));
    app.store().release("sample/ping");
    // After release, settle lets both replies arrive, and each sets the same message.
    EXPECT_TRUE(app.settle());
    EXPECT_EQ(dumpJson()["screen"]["texts"][0], "好了");
}

TEST_F(ConsoleTest, SetReplacesTheFieldTextAndRowScrollsToTheRow) {
    launch();
    EXPECT_EQ(app.command("set 手机号 138"), "ok: 3 characters taken\n");
    // set replaces the whole text, so the second call reports 11 characters, not 14.
    EXPECT_EQ(app.command("set 手机号 13800000000"), "ok: 11 characters taken\n");
    EXPECT_EQ(home().phone()->text(), "13800000000");
    EXPECT_EQ(app.command("set 手机号"), "ok: emptied\n");
    EXPECT_EQ(home().phone()->text(), "");

    // Selecting section 0 row 25 reaches the table's delegate, and pull down fires the header's
    // refresh action. Both are journaled after the launch entry.
    EXPECT_EQ(app.command("row 0 25"), "ok: row 0,25\n");
    EXPECT_EQ(app.command("pull down"), "ok: TableView\n");
    EXPECT_EQ(fake::journal(), (std::vector<std::string>{"launch {}", "row 0,25", "reload"}));
}

TEST_F(ConsoleTest, WhatCannotBeDoneIsAnErrorLineAndTheSessionGoesOn) {
    launch();
    // Each case gets exactly one error line and the session continues. The cases also cover nowait
    // wrapping an unknown command, unquoted default text, and non-object launch options.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"fly", "error: unknown command \"fly\" (help lists the commands)"},
        {"tap 没有这个", "error: \"没有这个\" is not shown"},
        {"tap", "error: usage: tap TEXT"},
        {"tab x", "error: usage: tab N"},
        {"tab 7", "error: no such tab"},
        {"wait", "error: usage: wait SECONDS"},
        {"wait -1", "error: usage: wait SECONDS"},
        {"nowait", "error: usage: nowait COMMAND..."},
        {"nowait fly", "error: unknown command \"fly\" (help lists the commands)"},
        {"row 0 99", "error: the table has no row 0,99"},
        {"row 0 1 3", "error: HomeScreen shows 1 list(s)"},
        {"set 邮箱 a@b.c", "error: no text field \"邮箱\" is shown"},
        {"pull sideways", "error: usage: pull down|up"},
        {"pull up", "error: no list with a pull-up footer is shown"},
        {"dump xml", "error: usage: dump [json]"},
        {"default userid 1024x", "error: the value is not JSON (write text in quotes: \"1024\")"},
        {"default userid", "error: usage: default KEY JSON"},
        {"launch [1]", "error: launch options must be a JSON object"},
    };
    for (const auto& [command, expected] : cases) {
        EXPECT_EQ(app.command(command), expected + "\n") << command;
    }
    // A line starting with # is a comment and prints nothing.
    EXPECT_EQ(app.command("# a comment"), "");
    EXPECT_EQ(app.command("tap 去看看"), "ok: Button\n");
    EXPECT_EQ(app.command("quit"), "");
    // After quit, every later command is ignored and prints nothing.
    EXPECT_EQ(app.command("dump json"), "");
}

// A walk states what each step shows: a text of the screen or of the alert,
// a hint while it shows; a whole text, not a piece of one.
TEST_F(ConsoleTest, ExpectChecksWhatTheWindowShows) {
    launch();
    EXPECT_EQ(app.command("expect 欢迎光临"), "ok: shows \"欢迎光临\"\n");
    // expect matches whole texts only, so a prefix of the label fails.
    EXPECT_EQ(app.command("expect 欢迎"), "error: \"欢迎\" is not shown\n");
    EXPECT_EQ(app.command("expect 商品详情"), "error: \"商品详情\" is not shown\n");
    EXPECT_EQ(app.command("expect"), "error: usage: expect TEXT\n");
    app.command("tap 删除");
    EXPECT_EQ(app.command("expect 确定删除吗？"), "ok: shows \"确定删除吗？\"\n");
    app.command("alert 0");
    app.command("tap 复制");
    // A hint counts as shown while it is visible, and no longer once it has hidden after 2 s.
    EXPECT_EQ(app.command("expect 已复制"), "ok: shows \"已复制\"\n");
    app.command("wait 2");
    EXPECT_EQ(app.command("expect 已复制"), "error: \"已复制\" is not shown\n");
    app.command("tap 去看看");
    // The detail label becomes visible only after the push.
    EXPECT_EQ(app.command("expect 商品详情"), "ok: shows \"商品详情\"\n");
}

TEST_F(ConsoleTest, DefaultsAreStoredAsJsonAndWrittenToDisk) {
    // Values are parsed as JSON, so text must be quoted; the reply echoes the value in JSON form.
    EXPECT_EQ(app.command("default userid \"1024\""), "ok: userid = \"1024\"\n");
    EXPECT_EQ(app.command("default isFirstLoad true"), "ok: isFirstLoad = true\n");
    EXPECT_EQ(app.command("default cartNumAndTotalPrice {\"cartNum\":\"2\"}"),
              "ok: cartNumAndTotalPrice = {\"cartNum\":\"2\"}\n");
    // defaults prints every key, in insertion order, as one JSON object.
    EXPECT_EQ(app.command("defaults"),
              "{\"userid\":\"1024\",\"isFirstLoad\":true,\"cartNumAndTotalPrice\":{\"cartNum\":"
              "\"2\"}}\n");
    // What the driver accepts reads back: a value as deep as the file allows
    // is stored, one level deeper is refused and leaves the file as it was.
    const auto nested = [](std::size_t levels) {
        // nested(2) gives "[[]]".
        return std::string(levels, '[') + std::string(levels, ']');
    };
    // 511 levels are accepted; 512 are refused, because the defaults file wraps each value in one
    // more level and the client reads at most 512.
    EXPECT_EQ(app.command("default deep " + nested(511)).rfind("ok: deep = [[", 0), 0u);
    EXPECT_EQ(app.command("default deeper " + nested(512)),
              "error: a default may nest 511 lists and dictionaries at most (the defaults file "
              "adds one; the client reads 512)\n");
    // A later run of the client reads them back from the home.
    platform::UserDefaults::reload();
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("userid"), "1024");
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey("isFirstLoad"));
    // reload rereads the file, so only the accepted deep value is found.
    EXPECT_NE(platform::UserDefaults::standard().objectForKey("deep"), nullptr);
    EXPECT_EQ(platform::UserDefaults::standard().objectForKey("deeper"), nullptr);
}

TEST_F(ConsoleTest, ScriptsRunUntilQuitAndReportFailures) {
    // The script holds a blank line, an unknown command and a tap after quit. The blank line
    // prints nothing, and nothing after quit runs.
    std::istringstream script("launch\n\ntap 去看看\nfly\nquit\ntap 删除\n");
    std::ostringstream out;
    platform::Console console(app.driver(), out);
    // run returns the number of error lines, here 1 for "fly".
    EXPECT_EQ(console.run(script), 1);
    EXPECT_EQ(
        out.str(),
        "ok: launched\nok: Button\nerror: unknown command \"fly\" (help lists the commands)\n");
    EXPECT_EQ(console.errorCount(), 1);
}

TEST_F(ConsoleTest, NewCommandsJoinTheTable) {
    std::ostringstream out;
    platform::Console console(app.driver(), out);
    // add registers a name, a usage line, a help text and a handler. The usage line is what
    // usageError prints and what help lists.
    console.add("echo", "echo TEXT", "says TEXT",
                [](platform::Console& c, platform::CommandArgs& args) {
                    auto text = args.rest();
                    if (text.empty()) return c.usageError();
                    c.ok(text);
                });
    EXPECT_TRUE(console.has("echo"));
    // rest drops the surrounding quotes, so the reply is both words with their inner space.
    console.execute("echo \"两 个\"");
    console.execute("echo");
    console.execute("help");
    EXPECT_NE(out.str().find("ok: 两 个\nerror: usage: echo TEXT\n"), std::string::npos);
    EXPECT_NE(out.str().find("echo TEXT"), std::string::npos);
}

TEST(CommandArgsTest, WordsQuotedTextAndRemainders) {
    // word returns the next word, or quoted text without its quotes. rest returns the remainder
    // trimmed and consumes it, leaving args empty so word then yields nullopt.
    platform::CommandArgs args("  \"手机 号\"  138 0000 ");
    EXPECT_EQ(args.word(), "手机 号");
    EXPECT_EQ(args.rest(), "138 0000");
    EXPECT_TRUE(args.empty());
    EXPECT_EQ(args.word(), std::nullopt);

    platform::CommandArgs json("k \"1024\"");
    EXPECT_EQ(json.word(), "k");
    // raw keeps the quotes, unlike word, so JSON text arrives as written.
    EXPECT_EQ(json.raw(), "\"1024\"");

    platform::CommandArgs unclosed("\"abc");
    // An unclosed quote yields no word.
    EXPECT_EQ(unclosed.word(), std::nullopt);
    platform::CommandArgs numbers("3 x 1.5 nan");
    EXPECT_EQ(numbers.integer(), 3);
    // A value that fails to parse still consumes its word: "x" fails as an integer, number then
    // reads 1.5, and "nan" is refused.
    EXPECT_EQ(numbers.integer(), std::nullopt);
    EXPECT_EQ(numbers.number(), 1.5);
    EXPECT_EQ(numbers.number(), std::nullopt);

    EXPECT_EQ(platform::splitCommandLine("  tap  去 看看 ").name, "tap");
    // The args keep the inner spacing as typed, giving " 去 看看" with the trailing space gone.
    EXPECT_EQ(platform::splitCommandLine("  tap  去 看看 ").args, " 去 看看");
    // A comment line yields an empty name.
    EXPECT_EQ(platform::splitCommandLine("# note").name, "");
}

TEST(AppHarnessTest, ReadsTheClientAndDrawsPictures) {
    // The iPhone5 size makes the window 320 by 568 instead of the default 375 by 667.
    AppHarness app(fake::makeDelegate, {AppHarness::Phone::iPhone5, 1});
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(app.topScreen(), "HomeScreen");
    EXPECT_EQ(app.tabBadges(), (std::vector<std::optional<std::string>>{std::nullopt, "3"}));
    EXPECT_NE(app.dumpText().find("Window (0,0,320,568)"), std::string::npos);
    EXPECT_EQ(app.dump()["tabs"]["badges"][1], "3");

    EXPECT_TRUE(app.tap("删除"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->buttons, (std::vector<std::string>{"取消", "删除"}));
    EXPECT_TRUE(app.tapAlertButton(0));
    EXPECT_FALSE(app.alert());

    // Requests go to the loopback store; one that never answers fails after the short time-out.
    app.store().fault("sample/ping", support::Fault::hold());
    // With the reply held, the request fails after the client's time-out and the error handler
    // sets the label.
    EXPECT_TRUE(app.tap("请求"));
    EXPECT_TRUE(app.isShowing("网络错误"));
    app.store().release("sample/ping");

    auto picture = std::filesystem::path(app.home()) / "window.png";
    std::string error;
    // Either the picture file has content or an error text explains why it was not written.
    if (app.writePicture(picture.string(), &error)) {
        EXPECT_TRUE(std::filesystem::file_size(picture) > 0);
    } else {
        EXPECT_FALSE(error.empty());
    }
}
