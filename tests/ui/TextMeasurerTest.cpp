/*
 * Tests the shared text measurer. Width grows with text length, font size and bold weight. Named
 * faces measure like the system family, with bold only when the name says so. Sizes come in whole
 * points, and empty text is zero. Text wraps at a width, and line limits and height caps are
 * honoured. Font runs over part of the text change the size, and Label sizing matches what the
 * measurer returns.
 */
#include <gtest/gtest.h>

#include "platform/text/TextMeasurer.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
// Every test uses the one shared measurer.
TextMeasurer& measurer() {
    return TextMeasurer::shared();
}
// No limit in either direction, for measuring text at its natural size.
const Size kUnlimited{TextMeasurer::unlimited, TextMeasurer::unlimited};
}  // namespace

TEST(TextMeasurer, LongerTextAndBiggerOrBolderFontMeasureWider) {
    Font f14 = Font::systemFont(14);
    Size shortText = measurer().singleLineSize("加载中", f14);
    Size longText = measurer().singleLineSize("加载中...加载中", f14);
    EXPECT_GT(shortText.width, 0);
    EXPECT_GT(longText.width, shortText.width);
    EXPECT_GT(measurer().singleLineSize("加载中", Font::systemFont(20)).width, shortText.width);
    EXPECT_GE(measurer().singleLineSize("Summary", Font::boldSystemFont(14)).width,
              measurer().singleLineSize("Summary", f14).width);
    // Named faces draw with the same family; only "Bold" in a name changes weight.
    EXPECT_EQ(measurer().singleLineSize("热销推荐", Font::named("Heiti SC", 15)),
              measurer().singleLineSize("热销推荐", Font::systemFont(15)));
    EXPECT_EQ(measurer().singleLineSize("消 息", Font::named("Helvetica-Bold", 15)),
              measurer().singleLineSize("消 息", Font::boldSystemFont(15)));
}

TEST(TextMeasurer, SizesAreWholePointsAndEmptyTextIsZero) {
    Size s = measurer().boundingSize("网络状况较差，加载失败，建议刷新试试", Font::systemFont(13),
                                     Size{100, 0});
    // A value equal to its truncation to long is a whole number of points.
    EXPECT_EQ(s.width, static_cast<long>(s.width));
    EXPECT_EQ(s.height, static_cast<long>(s.height));
    EXPECT_EQ(measurer().boundingSize("", Font::systemFont(13), kUnlimited), (Size{0, 0}));
}

TEST(TextMeasurer, WrapsAtTheWidthAndHonoursTheLineLimit) {
    Font font = Font::systemFont(14);
    std::string text = "精选推荐的母婴商品每天更新，满意再付款，售后无忧，欢迎选购";
    Size oneLine = measurer().singleLineSize(text, font);
    // A height of 0 puts no cap on the lines here, since the result is taller than two lines.
    Size wrapped = measurer().boundingSize(text, font, Size{100, 0});
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, 2 * oneLine.height);
    Size two = measurer().boundingSize(text, font, Size{100, 0}, 2);
    EXPECT_NEAR(two.height, 2 * oneLine.height, 2);
    // A height limit keeps only the lines that fit, at least one.
    Size capped = measurer().boundingSize(text, font, Size{100, oneLine.height * 2 + 1});
    EXPECT_EQ(capped.height, two.height);
    // Latin words wrap between words, never past the width.
    Size latin = measurer().boundingSize("pull down to refresh the list", font, Size{60, 0});
    EXPECT_LE(latin.width, 60);
    EXPECT_GT(latin.height, oneLine.height);
}

TEST(TextMeasurer, FontRunsChangeTheMeasure) {
    Font base = Font::systemFont(12);
    std::string text = "￥12.00";
    Size plain = measurer().boundingSize(text, base, kUnlimited);
    // The larger font runs from 3 up to text.size(), the string's byte length.
    Size bigPrice = measurer().boundingSize(text, {FontRun{3, text.size(), Font::systemFont(20)}},
                                            base, kUnlimited);
    EXPECT_GT(bigPrice.width, plain.width);
    EXPECT_GT(bigPrice.height, plain.height);
}

TEST(TextMeasurer, LabelSizesThroughTheMeasurer) {
    Label label(Rect(0, 0, 80, 10));
    label.setFont(Font::systemFont(14));
    label.setText("禾岚宝贝 V1.0 母婴商城欢迎您");
    // One line ignores the width; more lines wrap at it.
    EXPECT_EQ(label.sizeThatFits(Size{80, 0}),
              measurer().singleLineSize(label.text(), label.font()));
    label.setNumberOfLines(0);
    label.sizeToFit();
    EXPECT_LE(label.frame().width(), 80);
    EXPECT_EQ(label.frame().size, measurer().boundingSize(label.text(), label.font(), Size{80, 0}));
    EXPECT_GT(Font::systemFont(17).lineHeight(), 17);
}
