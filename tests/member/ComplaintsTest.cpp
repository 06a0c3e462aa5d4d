/*
 * Drives ComplaintsViewController through the MemberAccountTest app driver, with the server
 * replies scripted in app.store(). Whether the submit button is active is decided by each text
 * edit, not by the resulting text, and its colour must always match that state. Submitting sends
 * the content as one untouched field, together with the account's userid and store_id. A success
 * shows a thanks alert that pops the screen, a refusal is silent, and a transport failure gives a
 * hint. The screen also confirms before dialling the service number and hides the tab bar while
 * shown.
 */
#include <gtest/gtest.h>

#include "account/MemberAccountFixture.h"
#include "foundation/AppSettings.h"
#include "foundation/UIColor_KNColor.h"
#include "member/ComplaintsViewController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextView.h"

namespace {

using Json = nlohmann::ordered_json;

const platform::Color kPink = UIColor_KNColor::colorWithR(251, 124, 175);
const platform::Color kGrey = UIColor_KNColor::colorWithR(204, 204, 204);

class ComplaintsTest : public MemberAccountTest {
protected:
    std::shared_ptr<ComplaintsViewController> openComplaints() {
        return open(ComplaintsViewController::create());
    }
    std::shared_ptr<platform::View> submit() { return tagged(ComplaintsViewController::kSubmitTag); }
    std::shared_ptr<platform::TextView> text() {
        return tagged<platform::TextView>(ComplaintsViewController::kTextViewTag);
    }
    // As a side check, the colour must match interactivity on every call: pink when active, grey
    // otherwise.
    bool submitIsActive() {
        auto button = submit();
        EXPECT_EQ(button->backgroundColor(), button->isUserInteractionEnabled() ? kPink : kGrey);
        return button->isUserInteractionEnabled();
    }
};

TEST_F(ComplaintsTest, TheSubmitButtonFollowsTheEditNotTheText) {
    openComplaints();
    EXPECT_EQ(app.topViewController()->navigationItem().title(), "投诉");
    EXPECT_EQ(text()->returnKeyType(), platform::ReturnKeyType::Done);
    EXPECT_FALSE(submitIsActive());
    EXPECT_FALSE(app.tap("提交")) << "an untouched screen's button does not respond";

    struct Step {
        const char* command;
        bool active;
        const char* text;
    };
    // Traced from the steps, the state follows where and what was edited. Deleting at the start
    // ("a" to "", or "abc" to "bc") greys the button, as does typing a space or a return there. An
    // edit further in, such as deleting the second letter or inserting "x" at 1, activates it,
    // whatever text is left. Moving the cursor changes nothing.
    const std::vector<std::vector<Step>> sequences{
        {{"keys a", true, "a"}, {"backspace", false, ""}},
        {{"keys ab", true, "ab"}, {"backspace", true, "a"}},
        {{"keys abc", true, "abc"}, {"cursor 1", true, "abc"}, {"backspace", false, "bc"}, {"cursor 1", false, "bc"},
         {"keys x", true, "bxc"}},
        {{"keys \" \"", false, " "}, {"keys \" \"", true, "  "}},
        {{"cursor 0", false, ""}, {"keys \\n", false, ""}},
    };
    for (const auto& sequence : sequences) {
        // setText and these setters do not run the edit rule, so each sequence starts from an
        // empty, grey, inactive button.
        text()->setText("");
        submit()->setUserInteractionEnabled(false);
        submit()->setBackgroundColor(kGrey);
        for (const auto& step : sequence) {
            // Each driver command must answer with a reply that begins with "ok:"; rfind at
            // position 0 tests only that prefix.
            EXPECT_NE(app.command(step.command).rfind("ok:", 0), std::string::npos) << step.command;
            EXPECT_EQ(submitIsActive(), step.active) << step.command;
            EXPECT_EQ(text()->text(), step.text) << step.command;
        }
    }
}

// Return resigns the text view without inserting a newline, and the earlier edit keeps the button
// active.
TEST_F(ComplaintsTest, TheReturnKeyClosesTheKeyboardWithoutALineBreak) {
    openComplaints();
    ASSERT_TRUE(app.keys("好"));
    ASSERT_TRUE(text()->isFirstResponder());
    ASSERT_TRUE(app.keys("\n"));
    EXPECT_FALSE(text()->isFirstResponder());
    EXPECT_EQ(text()->text(), "好");
    EXPECT_TRUE(submitIsActive());
}

// Two spaces are sent unchanged. userid 1024 and store_id 7 come from the fixture's signed-in
// account. The screen stays until the thanks alert's button is tapped, and only then pops back to
// KNMineController.
TEST_F(ComplaintsTest, BlanksAreSentUntrimmedAndTheThanksPopTheScreen) {
    openComplaints();
    app.store().reply("member_feedback/feedback_add", {{"repCode", "00"}, {"repMsg", ""}});
    ASSERT_TRUE(app.keys("  "));
    ASSERT_TRUE(app.tap("提交"));
    EXPECT_EQ(sent("member_feedback/feedback_add"),
              (support::Fields{{"content", "  "}, {"userid", "1024"}, {"client_type", "ios"}, {"store_id", "7"}}));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "感谢您的建议或意见，我们将尽快处理您的反馈。");
    EXPECT_EQ(app.topScreen(), "ComplaintsViewController");
    ASSERT_TRUE(app.tapAlertButton(0));
    EXPECT_EQ(app.topScreen(), "KNMineController");
}

// The typed "&userid=9" stays inside the content value and does not override userid. A "05"
// refusal shows neither an alert nor a HUD. A non-JSON body gives the network hint, keeping the
// text and the screen.
TEST_F(ComplaintsTest, ContentIsOneEncodedValueAndRefusalsAreSilent) {
    openComplaints();
    app.store().reply("member_feedback/feedback_add", {{"repCode", "05"}, {"repMsg", "失败"}});
    ASSERT_TRUE(app.keys("a&userid=9"));
    ASSERT_TRUE(app.tap("提交"));
    auto request = app.store().lastRequest("member_feedback/feedback_add");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("content"), "a&userid=9");
    EXPECT_EQ(request->field("userid"), "1024");
    EXPECT_FALSE(app.alert());
    EXPECT_FALSE(app.hud());
    app.store().fault("member_feedback/feedback_add", support::Fault::notJsonBody());
    ASSERT_TRUE(app.tap("提交"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(text()->text(), "a&userid=9");
    EXPECT_EQ(app.topScreen(), "ComplaintsViewController");
}

TEST_F(ComplaintsTest, AnEmptyTextIsRefusedBeforeSending) {
    auto screen = openComplaints();
    // Calls the action directly, since an untouched screen's button does not respond. settle lets
    // the alert appear, and no request is made.
    screen->buttonPressedClick();
    app.settle();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "投诉内容不能为空。");
    EXPECT_EQ(app.store().requestCount("member_feedback/feedback_add"), 0u);
}

// The shown number and the dialled number are separate settings. Cancel opens nothing, and only
// "呼叫" opens the tel address built from the dial setting.
TEST_F(ComplaintsTest, CallingAsksFirstAndDialsTheSettingsNumber) {
    AppSettings::shared().set("ServicePhone", "400-123-4567");
    AppSettings::shared().set("ServicePhoneDial", "4001234567");
    openComplaints();
    ASSERT_TRUE(app.tap("客服电话：400-123-4567"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "是否呼叫400-123-4567");
    EXPECT_EQ(app.alert()->buttons, (std::vector<std::string>{"取消", "呼叫"}));
    ASSERT_TRUE(app.tap("取消"));
    EXPECT_TRUE(app.opened().empty());
    ASSERT_TRUE(app.tap("客服电话：400-123-4567"));
    ASSERT_TRUE(app.tap("呼叫"));
    EXPECT_EQ(app.opened(), std::vector<std::string>{"tel://4001234567"});
}

TEST_F(ComplaintsTest, ATouchOutsideTheControlsClosesTheKeyboardAndLeavingShowsTheTabBar) {
    auto screen = openComplaints();
    auto tabs = screen->tabBarController();
    ASSERT_TRUE(tabs);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    ASSERT_TRUE(app.keys("a"));
    ASSERT_TRUE(text()->isFirstResponder());
    ASSERT_TRUE(app.press(187, 550));  // the screen's grey background
    EXPECT_FALSE(text()->isFirstResponder());
    ASSERT_TRUE(app.back());
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

}  // namespace
