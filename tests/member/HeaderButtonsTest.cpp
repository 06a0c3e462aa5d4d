/*
 * Checks the header's building blocks in isolation: the count badge that KNIconTitButton lays on
 * its icon, the fixed frames that KNSubViewsBtn and KNIconTitButton set at construction, and the
 * frames of an FXMineCell row. Each test builds a view directly with a given rect and reads back
 * frames, texts and hidden flags, with no app or store involved. The badge checks rebuild the
 * expected frame from the shared text measurer, so the expectation follows the measured text. The
 * badges helper finds every badge by leaving out the button's own title labels.
 */
#include <gtest/gtest.h>

#include "member/FXMineCell.h"
#include "member/KNIconTitButton.h"
#include "member/KNSubViewsBtn.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Image.h"

namespace {

using platform::Rect;

// Collects, in subview order, every Label subview other than label and titleLabel, so a test can
// also see badges that numLabel no longer points to.
std::vector<std::shared_ptr<platform::Label>> badges(const KNIconTitButton& button) {
    std::vector<std::shared_ptr<platform::Label>> out;
    for (const auto& view : button.subviews()) {
        auto label = std::dynamic_pointer_cast<platform::Label>(view);
        if (label && label != button.label.lock() && label != button.titleLabel()) out.push_back(label);
    }
    return out;
}

TEST(HeaderButtonsTest, TheBadgeSitsOnTheIconsCornerAndShowsOnlyCountsOfOneOrMore) {
    struct Case {
        std::int64_t count;
        bool shown;
    };
    double previousWidth = 0;
    // Counts below one keep their text but stay hidden; the longer texts 12 and 1250 must give
    // badges at least as wide as the one before.
    for (const Case& c : {Case{-3, false}, Case{0, false}, Case{1, true}, Case{12, true}, Case{1250, true}}) {
        KNIconTitButton button(Rect(0, 50, 80, 90));
        button.setNumber(c.count);
        auto badge = button.numLabel.lock();
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->text(), std::to_string(c.count));
        EXPECT_EQ(!badge->isHidden(), c.shown) << c.count;
        // Measured with the 13-point system font inside a 355 by 2000 box; for example, a text 16
        // high gives y = 20 - 16 + 10 = 14, and a text 20 wide gives a width of 30.
        const auto size = platform::TextMeasurer::shared().boundingSize(badge->text(), platform::Font::systemFont(13),
                                                                        {375 - 20, 2000});
        // The icon is (25, 20, 30, 30): the badge starts 5 points inside its right edge.
        EXPECT_EQ(badge->frame(), Rect(50, 20 - size.height + 10, size.width + 10, size.height)) << c.count;
        // The width comparison is skipped for counts that are not positive, since "-3" measures
        // wider than "0".
        if (c.count > 0) {
            EXPECT_GE(badge->frame().width(), previousWidth);
        }
        previousWidth = badge->frame().width();
    }
}

TEST(HeaderButtonsTest, ASecondCountAddsASecondBadgeOnTopOfTheFirst) {
    KNIconTitButton button(Rect(0, 0, 80, 90));
    // The second call does not reuse the first badge: it adds another label on top and moves
    // numLabel to it, while the earlier badge keeps showing 3.
    button.setNumber(3);
    button.setNumber(0);
    const auto all = badges(button);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_FALSE(all[0]->isHidden());
    EXPECT_TRUE(all[1]->isHidden());
    EXPECT_EQ(button.numLabel.lock(), all[1]);
    EXPECT_EQ(button.number(), 0);
}

TEST(HeaderButtonsTest, PartsKeepTheLayoutOfTheSizeAtCreation) {
    auto counter = std::make_shared<KNSubViewsBtn>(Rect(0, 80, 125, 50));
    EXPECT_EQ(counter->numberLabel->frame(), Rect(0, 5, 125, 20));
    EXPECT_EQ(counter->describLabel->frame(), Rect(0, 25, 125, 20));
    // A later resize followed by a layout pass must not move the parts, so their frames come only
    // from the creation rect.
    counter->setFrame({0, 0, 300, 100});
    counter->layoutIfNeeded();
    EXPECT_EQ(counter->numberLabel->frame(), Rect(0, 5, 125, 20));

    auto shortcut = std::make_shared<KNIconTitButton>(Rect(0, 50, 80, 90));
    EXPECT_EQ(shortcut->iconImg.lock()->frame(), Rect(25, 20, 30, 30));
    EXPECT_EQ(shortcut->label.lock()->frame(), Rect(0, 55, 80, 35));
    shortcut->setFrame({0, 0, 200, 200});
    shortcut->layoutIfNeeded();
    EXPECT_EQ(shortcut->label.lock()->frame(), Rect(0, 55, 80, 35));
    // An unknown picture name leaves the icon empty.
    shortcut->setIconString("no-such-picture");
    EXPECT_EQ(shortcut->iconString(), "no-such-picture");
    EXPECT_TRUE(shortcut->iconImg.lock()->image().isNull());
    // An empty title measures as a zero size.
    EXPECT_EQ(KNIconTitButton::titleNameLabelHeightContent("", platform::Font::systemFont(13)), platform::Size{});
}

TEST(HeaderButtonsTest, TheMemberListRowHasItsIconAndLabelBetweenTwoLines) {
    FXMineCell cell(platform::TableViewCellStyle::Default, "mine");
    EXPECT_EQ(cell.minelistImage->frame(), Rect(20, 12, 25, 25));
    EXPECT_EQ(cell.minelistLabel->frame(), Rect(55, 5, 150, 40));
}

}  // namespace
