/*
 * Checks the label, image and alert helpers of QV_CommonTool and KNJudgementTool on the test
 * platform. Each test starts from ViewFixture's fresh application and declared images. Plain
 * labels are sized to their text. The line-spaced label styles a prefix capped at screen width
 * minus 20 characters and leaves sizing to the caller. isValidateWithPredicate shows an alert only
 * on a mismatch, attaches it to the delegate under the given key, and releases it with that
 * delegate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "foundation/AssociatedObjects.h"
#include "foundation/KNJudgementTool.h"
#include "foundation/QV_CommonTool.h"
#include "platform/text/Font.h"
#include "platform/ui/AlertStack.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using platform::Color;
using platform::Font;

namespace {

using LabelFactories = ViewFixture;

// Both formatLabelWithFont variants run from one loop. KNJudgementTool's version is overloaded, so
// the static_cast selects its three-argument form.
TEST_F(LabelFactories, PlainLabelsAreSizedToTheirText) {
    for (auto make :
         {&QV_CommonTool::formatLabelWithFont, static_cast<std::shared_ptr<platform::Label> (*)(
                                                   const Font&, const std::string&, const Color&)>(
                                                   &KNJudgementTool::formatLabelWithFont)}) {
        auto label = make(Font::systemFont(14), "已售 12 件", Color::red());
        EXPECT_EQ(label->text(), "已售 12 件");
        EXPECT_EQ(label->font(), Font::systemFont(14));
        EXPECT_EQ(label->textColor(), Color::red());
        EXPECT_TRUE(label->backgroundColor().isClear());
        EXPECT_GT(label->frame().width(), 0);
        EXPECT_EQ(label->frame().size, label->sizeThatFits({}));
    }
}

// Worked rows: at width 375, a 400-character text has its first 355 characters spaced by 6 and
// character 355 at 0. A text shorter than the cap is styled whole. At width 320.5 the cap is 300,
// so the fractional part of the width does not raise it.
TEST_F(LabelFactories, LineSpacingCoversAtMostScreenWidthLess20Characters) {
    struct Case {
        double screenWidth;
        std::size_t length;
        std::size_t styled;
    };
    const std::vector<Case> cases = {
        {375, 10, 10}, {375, 355, 355}, {375, 400, 355}, {320, 400, 300}, {320.5, 301, 300},
    };
    for (const auto& c : cases) {
        // The main screen is shared state, so each case sets it before building the label.
        platform::Screen::main().set(c.screenWidth, 568, 2);
        std::string text(c.length, 'a');
        auto label =
            KNJudgementTool::formatLabelWithFont(Font::systemFont(13), text, 6, Color::gray());
        ASSERT_TRUE(label->attributedText());
        const auto& attributed = *label->attributedText();
        EXPECT_EQ(attributed.string(), text);
        EXPECT_EQ(attributed.attributesAt(c.styled - 1).lineSpacing, 6) << c.length;
        if (c.styled < c.length) {
            EXPECT_EQ(attributed.attributesAt(c.styled).lineSpacing, 0);
        }
        EXPECT_EQ(label->numberOfLines(), 0);
        EXPECT_EQ(label->textColor(), Color::gray());
        EXPECT_EQ(label->frame().size, (platform::Size{}));  // the caller sizes it
    }
}

// The image is one point square and filled with the given colour.
TEST_F(LabelFactories, ImageWithColorIsOnePointOfThatColour) {
    auto image = QV_CommonTool::imageWithColor(Color::red());
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), (platform::Size{1, 1}));
    EXPECT_EQ(image.fillColor(), Color::red());
}

// Records each button index the alert reports, so the test can see a tap reach the delegate.
struct FormScreen : platform::AlertViewDelegate {
    std::vector<long> clicked;
    void clickedButtonAtIndex(platform::AlertView&, long index) override {
        clicked.push_back(index);
    }
};

using PredicateCheck = ViewFixture;

// On a match the call returns true, no alert is pushed and nothing is attached under the key.
TEST_F(PredicateCheck, MatchShowsNothing) {
    auto form = std::make_shared<FormScreen>();
    EXPECT_TRUE(QV_CommonTool::isValidateWithPredicate("(^[A-Za-z0-9]{6,20}$)", "abc123",
                                                       "密码格式不正确", form, "pwdAlert"));
    EXPECT_EQ(platform::AlertStack::shared().count(), 0u);
    EXPECT_FALSE(AssociatedObjects::get<platform::AlertView>(form.get(), "pwdAlert"));
}

// On a mismatch the alert on top of the stack carries the fixed title and button and the given
// message. It names the form as its delegate and is stored on the form only under "pwdAlert".
TEST_F(PredicateCheck, MismatchWarnsAndAttachesTheAlertToTheDelegate) {
    auto form = std::make_shared<FormScreen>();
    EXPECT_FALSE(QV_CommonTool::isValidateWithPredicate("(^[A-Za-z0-9]{6,20}$)", "abc_123",
                                                        "密码格式不正确", form, "pwdAlert"));
    auto shown =
        std::dynamic_pointer_cast<platform::AlertView>(platform::AlertStack::shared().top());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "提示");
    EXPECT_EQ(shown->message(), "密码格式不正确");
    EXPECT_EQ(shown->buttonTitles(), std::vector<std::string>{"确定"});
    EXPECT_EQ(shown->delegate(), form);
    EXPECT_EQ(AssociatedObjects::get<platform::AlertView>(form.get(), "pwdAlert"), shown);
    EXPECT_FALSE(AssociatedObjects::get<platform::AlertView>(form.get(), "otherKey"));

    // Tapping button 0 reaches the delegate with index 0.
    EXPECT_TRUE(shown->tapButtonAtIndex(0));
    EXPECT_EQ(form->clicked, std::vector<long>{0});
    // Still attached after it left the screen, for as long as the form lives.
    EXPECT_EQ(AssociatedObjects::get<platform::AlertView>(form.get(), "pwdAlert"), shown);

    // After the test drops its own pointer and the form, the alert expires, so the form's
    // association held the last owner. A new form, which may reuse the freed address, finds
    // nothing under the key.
    std::weak_ptr<platform::AlertView> alert = shown;
    shown.reset();
    form.reset();
    auto next = std::make_shared<FormScreen>();
    EXPECT_FALSE(AssociatedObjects::get<platform::AlertView>(next.get(), "pwdAlert"));
    EXPECT_TRUE(alert.expired());
}

}  // namespace
