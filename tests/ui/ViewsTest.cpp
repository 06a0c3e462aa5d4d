/*
 * Unit tests of the platform's value types and views: colour components and hex strings, declared
 * image names, view geometry and hierarchy, button state fallbacks and a subclass's own title and
 * image layout, flow-layout grid frames, and how a scroll view moves its offset when its content
 * shrinks. Each test builds its objects directly. The collection view test wires one Grid object
 * as both data source and delegate.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

TEST(Color, ComponentsFrom0To255AndAlphaAsGiven) {
    Color theme = Color::rgb(251, 124, 175);
    EXPECT_DOUBLE_EQ(theme.r, 251 / 255.0);
    EXPECT_DOUBLE_EQ(theme.a, 1);
    EXPECT_DOUBLE_EQ(Color::rgb(251, 124, 175, 0.5).a, 0.5);
    // Alpha 1 adds no alpha pair, while alpha 0.5 gives 127.5 of 255, which the hex string shows
    // as 80, that is 128.
    EXPECT_EQ(theme.hex(), "#FB7CAF");
    EXPECT_EQ(Color::rgb(251, 124, 175, 0.5).hex(), "#FB7CAF80");
}

TEST(Image, DeclaredNamesHaveSizesAndMissingOnesAreEmpty) {
    // Cleared at both the start and the end, so declared names never reach another test.
    Image::clearDeclared();
    Image::declare("back", Size{12, 21});
    EXPECT_EQ(Image::named("back").size(), (Size{12, 21}));
    // The ".png" suffix names the same declared image.
    EXPECT_EQ(Image::named("back.png"), Image::named("back"));
    EXPECT_TRUE(Image::named("nothing").isNull());
    EXPECT_EQ(Image::named("nothing").size(), (Size{0, 0}));
    EXPECT_EQ(Image::fromURL("http://img/1.jpg").url(), "http://img/1.jpg");
    Image::clearDeclared();
}

TEST(View, FrameBoundsCentreAndTags) {
    auto v = std::make_shared<View>(Rect(10, 20, 30, 40));
    // The centre is the origin plus half the size: (10 + 15, 20 + 20).
    EXPECT_EQ(v->center(), (Point{25, 40}));
    v->setCenter(Point{100, 100});
    // Moving the centre keeps the size: 100 − 15 = 85 and 100 − 20 = 80.
    EXPECT_EQ(v->frame(), Rect(85, 80, 30, 40));
    auto child = std::make_shared<View>(Rect(5, 5, 10, 10));
    child->setTag(2000);
    v->addSubview(child);
    EXPECT_EQ(v->viewWithTag(2000), child);
    EXPECT_EQ(child->superview(), v);
    auto other = std::make_shared<View>();
    // Index 0 puts it behind child; bringing it to the front moves it to the end of subviews.
    v->insertSubview(other, 0);
    EXPECT_EQ(v->subviews().front(), other);
    v->bringSubviewToFront(other);
    EXPECT_EQ(v->subviews().back(), other);
    child->removeFromSuperview();
    EXPECT_EQ(v->viewWithTag(2000), nullptr);
    EXPECT_EQ(child->superview(), nullptr);
}

namespace {

// Title first, image after it, as the price sort button lays itself out.
class TitleThenImage : public Button {
  public:
    TitleThenImage() : Button(ButtonType::Custom, Rect(0, 0, 120, 40)) {}
    void layoutSubviews() override {
        // The base layout runs first, so the title and image frames already have their sizes,
        // which are kept here.
        Button::layoutSubviews();
        Rect t = titleLabel()->frame();
        // The title starts 16 pt left of the centre: 120 / 2 − 16 = 44, the x checked below.
        titleLabel()->setFrame(Rect(bounds().width() / 2 - 16, t.y(), t.width(), t.height()));
        Rect i = imageView()->frame();
        // The image starts where the title ends.
        imageView()->setFrame(Rect(titleLabel()->frame().maxX(), i.y(), i.width(), i.height()));
    }
};

}  // namespace

TEST(Button, StatesFallBackToNormalAndSubclassesPlaceTitleAndImage) {
    Image::declare("salary", Size{8, 12});
    auto b = std::make_shared<TitleThenImage>();
    b->setTitle("价格");
    b->setTitleColor(Color::rgb(102, 102, 102));
    // Only Selected gets its own colour; every other state falls back to the Normal one.
    b->setTitleColor(Color::rgb(224, 3, 5), ControlState::Selected);
    b->setImage(Image::named("salary"));
    EXPECT_EQ(b->currentTitleColor(), Color::rgb(102, 102, 102));
    b->setSelected(true);
    // The title was set for the normal state only, and it still shows once the button is selected.
    EXPECT_EQ(b->currentTitle(), "价格");
    EXPECT_EQ(b->currentTitleColor(), Color::rgb(224, 3, 5));
    b->layoutIfNeeded();
    EXPECT_EQ(b->titleLabel()->frame().x(), 44);
    EXPECT_EQ(b->imageView()->frame().x(), b->titleLabel()->frame().maxX());
    EXPECT_EQ(b->titleLabel()->frame().width(),
              TextMeasurer::shared().singleLineSize("价格", b->titleLabel()->font()).width);
    // A system button's title takes the tint unless it has its own colour.
    auto system = Button::create(ButtonType::System);
    system->setTitle("退出登录");
    system->setTintColor(Color::white());
    EXPECT_EQ(system->currentTitleColor(), Color::white());
    // A button sized to a missing background image has no size.
    auto icon = Button::create(ButtonType::Custom);
    icon->setBackgroundImage(Image::named("no-such-image"));
    // The missing image's size is (0, 0), so the frame takes no room.
    icon->setFrame(Rect(0, 0, icon->currentBackgroundImage().size().width,
                        icon->currentBackgroundImage().size().height));
    EXPECT_EQ(icon->frame().size, (Size{0, 0}));
    Image::clearDeclared();
}

namespace {

// Every index path gets the same item size, and count sets how many items the single section has.
struct Grid : CollectionViewDataSource, CollectionViewDelegate {
    long count = 5;
    Size item;
    long numberOfItemsInSection(CollectionView&, long) override { return count; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& cv,
                                                               const IndexPath& ip) override {
        // "tile" must match the identifier registered with the collection view.
        return cv.dequeueReusableCell("tile", ip);
    }
    std::optional<Size> sizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout&,
                                               const IndexPath&) override {
        return item;
    }
};

}  // namespace

TEST(CollectionView, TwoColumnGridSpreadsTheColumnsAcrossTheWidth) {
    support::TempHome home;
    // Two 182.5 x 282.5 tiles a row on a 375-pt screen, 10 pt apart.
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = 0;
    layout->sectionInset = EdgeInsets{15, 0, 5, 0};
    auto grid = std::make_shared<Grid>();
    grid->item = Size{182.5, 282.5};
    auto cv = std::make_shared<CollectionView>(Rect(0, 0, 375, 500), layout);
    cv->registerClass<CollectionViewCell>("tile");
    cv->setDataSource(grid);
    cv->setDelegate(grid);
    // The top section inset of 15 puts the first row at y 15.
    EXPECT_EQ(cv->frameForItemAtIndexPath(IndexPath{0, 0}), Rect(0, 15, 182.5, 282.5));
    // The row's leftover width, 375 − 2 × 182.5 = 10, falls between the columns, so the second one
    // starts at 192.5.
    EXPECT_EQ(cv->frameForItemAtIndexPath(IndexPath{0, 1}), Rect(192.5, 15, 182.5, 282.5));
    // The third item opens the second row at 15 + 282.5.
    EXPECT_EQ(cv->frameForItemAtIndexPath(IndexPath{0, 2}).y(), 297.5);
    // The odd last tile stays in the left column.
    EXPECT_EQ(cv->frameForItemAtIndexPath(IndexPath{0, 4}).x(), 0);
    // Three rows plus both insets: 15 + 3 × 282.5 + 5.
    EXPECT_EQ(cv->contentSize().height, 867.5);
    // Rows start at 15, 297.5 and 580, so after layout only the first two rows fall within the
    // 500-pt height.
    cv->layoutIfNeeded();
    // Only the tiles inside the 500-pt view have cells.
    EXPECT_EQ(cv->indexPathsForVisibleItems().size(), 4u);
}

TEST(ScrollView, ShorterContentKeepsTheOffsetWithinIt) {
    // A 375 x 600 view scrolled within 375 x 2000 of content (or 1125 wide for the sideways case).
    struct Case {
        const char* what;
        EdgeInsets inset;
        Size before;
        Point offset;
        Size after;
        Point expected;
    };
    // The largest offset is the content height plus the bottom inset minus 600: 1000 − 600 = 400,
    // or 1000 + 49 − 600 = 449. The smallest is the negative top inset, −64.
    const Case cases[] = {
        {"shorter than the view: back to the top", {}, {375, 2000}, {0, 1400}, {375, 100}, {0, 0}},
        {"still longer: at its new end", {}, {375, 2000}, {0, 1400}, {375, 1000}, {0, 400}},
        {"the top inset is kept", {64, 0, 49, 0}, {375, 2000}, {0, 1400}, {375, 100}, {0, -64}},
        {"the bottom inset still scrolls", {64, 0, 49, 0}, {375, 2000}, {0, 1400}, {375, 1000}, {0, 449}},
        {"an offset within the content stays", {}, {375, 2000}, {0, 300}, {375, 1000}, {0, 300}},
        {"longer content leaves it", {}, {375, 2000}, {0, 1400}, {375, 3000}, {0, 1400}},
        {"a pull above the top stays", {}, {375, 2000}, {0, -60}, {375, 100}, {0, -60}},
        {"sideways pages", {}, {1125, 600}, {750, 0}, {375, 600}, {0, 0}},
    };
    for (const auto& c : cases) {
        // A fresh view for each case, so no offset carries over.
        auto view = std::make_shared<ScrollView>(Rect(0, 0, 375, 600));
        view->setContentInset(c.inset);
        view->setContentSize(c.before);
        // The offset is set while the content is still long, so only the shrink below can move it.
        view->setContentOffset(c.offset);
        view->setContentSize(c.after);
        EXPECT_EQ(view->contentOffset(), c.expected) << c.what;
    }
}
