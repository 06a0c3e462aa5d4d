/*
 * Tests the alert view, action sheet and block-based alert dialog through the UI fixture's driver:
 * how button indices are assigned, the order of delegate callbacks on a tap versus a dismissal
 * from code, how several shown alerts stack, the text fields each style adds, and when a shown
 * alert lets go of its blocks so that it can be destroyed. Each test builds an alert, shows it,
 * acts through driver taps or direct calls, and then checks the recorded calls or indices.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/AlertView.h"

using namespace platform;

namespace {

// Records every callback as a string so a test can compare the exact order; it implements both
// delegates so one object can watch alerts and sheets.
struct Recorder : AlertViewDelegate, ActionSheetDelegate {
    // The sheet's dismissal calls keep their empty defaults.
    using ActionSheetDelegate::didDismissWithButtonIndex;
    using ActionSheetDelegate::willDismissWithButtonIndex;
    std::vector<std::string> calls;
    void clickedButtonAtIndex(AlertView&, long i) override {
        calls.push_back("clicked " + std::to_string(i));
    }
    void willDismissWithButtonIndex(AlertView&, long i) override {
        calls.push_back("will " + std::to_string(i));
    }
    void didDismissWithButtonIndex(AlertView&, long i) override {
        calls.push_back("did " + std::to_string(i));
    }
    void clickedButtonAtIndex(ActionSheet&, long i) override {
        calls.push_back("sheet " + std::to_string(i));
    }
};

}  // namespace

class AlertTest : public UiTest {};

TEST_F(AlertTest, ButtonIndicesFollowThePlatformRules) {
    struct Case {
        std::optional<std::string> cancel;
        std::vector<std::string> others;
        std::vector<std::string> titles;
        long cancelIndex, firstOther;
    };
    // Each row gives the constructor's cancel title and other titles, then the expected titles and
    // indices. The cancel button comes first and -1 marks a missing button, so in the second row
    // the only other button takes index 0.
    const Case cases[] = {
        {"稍后再说", {"立即更新"}, {"稍后再说", "立即更新"}, 0, 1},
        {std::nullopt, {"立即更新"}, {"立即更新"}, -1, 0},
        {"确定", {}, {"确定"}, 0, -1},
        {"取消", {"清理", "更多"}, {"取消", "清理", "更多"}, 0, 1},
    };
    for (const auto& c : cases) {
        AlertView alert("提示", "", {}, c.cancel, c.others);
        EXPECT_EQ(alert.buttonTitles(), c.titles);
        EXPECT_EQ(alert.cancelButtonIndex(), c.cancelIndex);
        EXPECT_EQ(alert.firstOtherButtonIndex(), c.firstOther);
    }
    // A button added later and made the cancel button keeps its index.
    AlertView later("提示", "", {}, std::nullopt, {"登录"});
    // addButtonWithTitle returns the new button's index. Appended after the one other button, it
    // gets 1, and making it the cancel button afterwards does not move it to the front.
    long cancel = later.addButtonWithTitle("取消");
    later.setCancelButtonIndex(cancel);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(later.firstOtherButtonIndex(), 0);

    // Action sheets: destructive first, others, cancel last.
    ActionSheet sheet("分享", {}, "取消", "删除", {"微信", "QQ"});
    EXPECT_EQ(sheet.buttonTitles(), (std::vector<std::string>{"删除", "微信", "QQ", "取消"}));
    EXPECT_EQ(sheet.destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet.cancelButtonIndex(), 3);
    EXPECT_EQ(sheet.firstOtherButtonIndex(), 1);
}

TEST_F(AlertTest, TapTellsTheDelegateThenDismissesAndCodeDismissalSendsNoClick) {
    auto recorder = std::make_shared<Recorder>();
    auto alert = std::make_shared<AlertView>("提示", "你还没有登录，请问是否登录", recorder, "取消",
                                             std::vector<std::string>{"登录"});
    alert->show();
    EXPECT_TRUE(alert->isVisible());
    // A tap sends the delegate the click first and then both dismissal calls, all carrying the
    // tapped index 1.
    EXPECT_TRUE(driver.tap("登录"));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"clicked 1", "will 1", "did 1"}));
    EXPECT_FALSE(alert->isShown());
    EXPECT_FALSE(alert->tapButtonAtIndex(0));  // gone: no second answer

    recorder->calls.clear();
    alert->show();
    // Dismissing from code skips the click callback but still sends both dismissal calls with the
    // given index.
    alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), true);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"will 0", "did 0"}));
}

TEST_F(AlertTest, AlertsStackTheLatestOnTopAndOnlyItTakesTaps) {
    auto first =
        std::make_shared<AlertView>("提示", "一", std::weak_ptr<AlertViewDelegate>{}, "确定");
    auto second =
        std::make_shared<AlertView>("提示", "二", std::weak_ptr<AlertViewDelegate>{}, "知道了");
    first->show();
    second->show();
    // The last alert shown is on top. The first alert's button is neither visible nor tappable,
    // whether through the driver or directly, until the top alert goes.
    EXPECT_EQ(AlertStack::shared().top(), second);
    EXPECT_FALSE(driver.isShowing("确定"));
    EXPECT_FALSE(driver.tap("确定"));
    EXPECT_FALSE(first->tapButtonAtIndex(0));
    EXPECT_TRUE(driver.tap("知道了"));
    EXPECT_EQ(AlertStack::shared().top(), first);
    EXPECT_TRUE(driver.tap("确定"));
    EXPECT_EQ(AlertStack::shared().count(), 0u);
}

TEST_F(AlertTest, StylesGiveTheirTextFields) {
    AlertView alert("提示", "", {}, "取消", {"确定"});
    // Each style is paired with the secure flags of its fields, in order; an index one past the
    // last field yields null.
    const std::pair<AlertViewStyle, std::vector<bool>> cases[] = {
        {AlertViewStyle::Default, {}},
        {AlertViewStyle::SecureTextInput, {true}},
        {AlertViewStyle::PlainTextInput, {false}},
        {AlertViewStyle::LoginAndPasswordInput, {false, true}},
    };
    for (const auto& [style, secure] : cases) {
        alert.setAlertViewStyle(style);
        ASSERT_EQ(alert.textFields().size(), secure.size());
        for (std::size_t i = 0; i < secure.size(); ++i) {
            EXPECT_EQ(alert.textFieldAtIndex(static_cast<long>(i))->isSecureTextEntry(), secure[i]);
        }
        EXPECT_EQ(alert.textFieldAtIndex(static_cast<long>(secure.size())), nullptr);
    }
}

TEST_F(AlertTest, DialogCallsItsBlockOnceAndReleasesIt) {
    std::vector<long> tapped;
    std::weak_ptr<AlertDialog> weakDialog;
    {
        auto dialog =
            AlertDialog::show("提示", "清理缓存可能会造成数据缺失，请问是否确定清理？", "取消",
                              {"清理"}, {}, [&tapped](AlertDialog& d, long index) {
                                  tapped.push_back(index);
                                  EXPECT_FALSE(d.isShown());
                              });
        // A block that holds its own dialog must not keep it alive.
        dialog->setCompletion(
            [&tapped, dialog](AlertDialog&, long index) { tapped.push_back(index); });
        weakDialog = dialog;
    }
    // All local owners are gone here, so only the platform holds the shown dialog. After the
    // single tap it lets go, and only the block set last records index 1.
    EXPECT_FALSE(weakDialog.expired());  // shown: the app keeps it
    EXPECT_TRUE(driver.tap("清理"));
    EXPECT_EQ(tapped, std::vector<long>{1});
    EXPECT_TRUE(weakDialog.expired());
}

TEST_F(AlertTest, AlertTextFieldsTakeTyping) {
    auto alert = std::make_shared<AlertView>("提示", "", std::weak_ptr<AlertViewDelegate>{}, "取消",
                                             std::vector<std::string>{"确定"});
    alert->setAlertViewStyle(AlertViewStyle::LoginAndPasswordInput);
    alert->show();
    EXPECT_TRUE(driver.typeIntoAlertField(1, "secret"));
    EXPECT_EQ(alert->textFieldAtIndex(1)->text(), "secret");
    EXPECT_FALSE(driver.typeIntoAlertField(2, "x"));
}

TEST_F(AlertTest, AnAlertSubclassLetsGoOfItsBlockWhenItLeaves) {
    // An alert that is its own delegate and reports taps to a block, as the
    // shop's alert helpers are built.
    struct BlockAlert : AlertView, AlertViewDelegate {
        using AlertView::AlertView;
        std::function<void(long)> clickBlock;
        void clickedButtonAtIndex(AlertView&, long index) override {
            if (clickBlock) clickBlock(index);
        }
        // Called by the platform when the alert leaves. Dropping the block breaks the cycle
        // through the captured alert, which is what lets weak expire after the tap.
        void releaseBlocks() override { clickBlock = nullptr; }
    };
    long tapped = -1;
    std::weak_ptr<BlockAlert> weak;
    {
        auto alert =
            std::make_shared<BlockAlert>("提示", "", std::weak_ptr<AlertViewDelegate>{}, "确定");
        alert->setDelegate(std::static_pointer_cast<AlertViewDelegate>(alert));
        alert->clickBlock = [&tapped, alert](long index) {
            tapped = index;
        };  // holds its own alert
        alert->show();
        weak = alert;
    }
    EXPECT_TRUE(driver.tap("确定"));
    EXPECT_EQ(tapped, 0);
    EXPECT_TRUE(weak.expired());
}
