/*
 * Tests JPEG encoding and decoding, and toolbar item layout. The pictures are built by filling the
 * left half of a bitmap context and leaving the right half transparent. JPEG has no alpha, so the
 * transparent half comes back opaque and near black. Lower quality gives fewer bytes. Solid
 * colours, null images and bytes that are not a picture give empty or null results. The toolbar
 * test checks the spacing and that a flexible space adds no subview.
 */
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BitmapContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/PictureCoding.h"
#include "platform/ui/Toolbar.h"

namespace {

using namespace platform;

// A W x H picture: an opaque pink left half, a transparent right half.
Image halfPink(int w, int h) {
    BitmapContext context(w, h);
    // Only the left w / 2 columns are filled, so the right half keeps the context's transparent
    // start.
    context.fill(Color::rgb(250, 120, 170), {0, 0, w / 2.0, static_cast<double>(h)});
    return context.image();
}

TEST(PictureCodingTest, JpegKeepsTheSizeAndTurnsTransparencyBlack) {
    const Image source = halfPink(100, 60);
    EXPECT_EQ(source.description(), "bitmap 100x60");
    const std::string jpeg = jpegRepresentation(source, 0.1);
    ASSERT_FALSE(jpeg.empty());
    const Image back = imageWithData(jpeg);
    ASSERT_TRUE(back.bitmap());
    EXPECT_EQ(back.size(), (Size{100, 60}));
    const auto& px = back.bitmap()->argb;
    // Pixels are stored row by row, so the offset is row * width + column: row 30 at column 90
    // (right half) and at column 10 (left half).
    const std::uint32_t right = px[30 * 100 + 90], left = px[30 * 100 + 10];
    EXPECT_EQ(right >> 24, 0xFFu);
    EXPECT_LT(right & 0xFFFFFFu, 0x101010u);
    // The red channel was 250 before encoding, and over 200 allows for JPEG loss at quality 0.1.
    EXPECT_GT((left >> 16) & 0xFF, 200u);
    // Quality 0.1 is libjpeg's 10: smaller than a good picture.
    EXPECT_LT(jpeg.size(), jpegRepresentation(source, 0.9).size());
}

TEST(PictureCodingTest, WhatIsNoPictureGivesNone) {
    EXPECT_TRUE(jpegRepresentation(Image::withColor(Color::red()), 0.5).empty());
    EXPECT_TRUE(jpegRepresentation(Image(), 0.5).empty());
    EXPECT_TRUE(imageWithData("not a picture").isNull());
    const std::string jpeg = jpegRepresentation(halfPink(40, 20), 0.5);
    // A picture cut to a third may come back null or at full size, and either result is accepted.
    EXPECT_TRUE(imageWithData(jpeg.substr(0, jpeg.size() / 3)).isNull() ||
                imageWithData(jpeg.substr(0, jpeg.size() / 3)).size() == (Size{40, 20}));
    EXPECT_TRUE(imageWithData(jpeg, 39).isNull());
    EXPECT_FALSE(imageWithData(jpeg, 40).isNull());
}

TEST(PictureCodingTest, TheToolbarPutsFlexibleSpaceBetweenItsItems) {
    Toolbar bar({0, 0, 320, 30});
    auto button = [](const char* title) {
        auto b = Button::create(ButtonType::Custom, {0, 0, 35, 30});
        b->setTitle(title);
        return std::make_shared<BarButtonItem>(b);
    };
    auto cancel = button("取消"), clear = button("清空"), done = button("完成");
    bar.setItems({cancel, clear, BarButtonItem::flexibleSpace(), done});
    // Each 35-wide item is spaced 10 apart: cancel at 10, then clear at 10 + 35 + 10 = 55. The
    // flexible space pushes done to end at 310, 10 short of 320, and adds no subview, which leaves
    // three.
    EXPECT_EQ(cancel->customView()->frame().x(), 10);
    EXPECT_EQ(clear->customView()->frame().x(), 55);
    EXPECT_EQ(done->customView()->frame().maxX(), 310);
    EXPECT_EQ(bar.subviews().size(), 3u);
}

}  // namespace
