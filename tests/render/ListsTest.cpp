/*
 * Builds a screen with a three-row table, a six-tile grid and a four-page dot control, draws the
 * window without the status bar, and checks pixels: separator lines and their left inset, the
 * accessory arrow and check mark, white tiles on the grey grid, and which dot is in the theme
 * colour. ListsScreen is the data source and delegate of both the table and the grid. SetUp
 * declares the named images the cells ask for before the screen is shown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/render/Picture.h"
#include "render/PictureChecks.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "ui/UiFixture.h"

using namespace platform;

using namespace picture_checks;

namespace {

// The colour every separator line is expected to have.
const Color kLine = Color::rgb(200, 199, 204);

// A short plain list and a two-column goods grid under it, with page dots.
class ListsScreen : public ViewController,
                    public TableViewDataSource,
                    public TableViewDelegate,
                    public CollectionViewDataSource,
                    public CollectionViewDelegate {
  public:
    // The three parts are stacked without overlap: the table runs from 20 to 320, the grid from
    // 330 to 580, and the dots from 590 to 627.
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::white());
        table = std::make_shared<TableView>(Rect(0, 20, 375, 300));
        // The screen is its own data source and delegate, cast to each interface in turn.
        table->setDataSource(
            std::static_pointer_cast<TableViewDataSource>(sharedAs<ListsScreen>()));
        table->setDelegate(std::static_pointer_cast<TableViewDelegate>(sharedAs<ListsScreen>()));
        view()->addSubview(table);

        auto layout = std::make_shared<CollectionViewFlowLayout>();
        // Two tiles plus the 10 pt spacing fill the 375 pt grid exactly (182.5 × 2 + 10 = 375), so
        // the grid has two columns.
        layout->itemSize = Size{182.5, 120};
        layout->minimumInteritemSpacing = 10;
        layout->minimumLineSpacing = 10;
        grid = std::make_shared<CollectionView>(Rect(0, 330, 375, 250), layout);
        grid->setBackgroundColor(Color::rgb(241, 241, 241));
        // cellForItemAtIndexPath dequeues this id; the factory makes cells with an empty frame,
        // and the layout sizes them.
        grid->registerClass("tile", [] { return std::make_shared<CollectionViewCell>(Rect()); });
        grid->setDataSource(
            std::static_pointer_cast<CollectionViewDataSource>(sharedAs<ListsScreen>()));
        grid->setDelegate(
            std::static_pointer_cast<CollectionViewDelegate>(sharedAs<ListsScreen>()));
        view()->addSubview(grid);

        dots = std::make_shared<PageControl>(Rect(0, 590, 375, 37));
        dots->setNumberOfPages(4);
        // Pages count from zero, so page 1 is the second of the four dots, which the test expects
        // in the theme colour.
        dots->setCurrentPage(1);
        dots->setPageIndicatorTintColor(Color::lightGray());
        dots->setCurrentPageIndicatorTintColor(Color::rgb(251, 124, 175));
        view()->addSubview(dots);
    }
    long numberOfRowsInSection(TableView&, long) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        // Indexed by row, so this table only covers rows 0 to 2, which matches the three rows
        // reported above.
        static const TableViewCellStyle kStyles[] = {
            TableViewCellStyle::Default, TableViewCellStyle::Value1, TableViewCellStyle::Subtitle};
        auto cell = std::make_shared<TableViewCell>(kStyles[ip.row], "row");
        cell->textLabel()->setText(ip.row == 0   ? "我的收藏"
                                   : ip.row == 1 ? "当前积分"
                                                 : "收货地址");
        // The null check lets the Default style of row 0 skip the detail label. Row 1 shows the
        // number and row 2 the address.
        if (cell->detailTextLabel())
            cell->detailTextLabel()->setText(ip.row == 1 ? "1200" : "上海市浦东新区张江路100号");
        // Only row 0 gets an icon, the glyph declared in SetUp.
        if (ip.row == 0) cell->imageView()->setImage(Image::named("collect"));
        // Row 2 gets the check mark and the other rows get the disclosure arrow; the test looks
        // for both.
        cell->setAccessoryType(ip.row == 2 ? TableViewCellAccessoryType::Checkmark
                                           : TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    long numberOfItemsInSection(CollectionView&, long) override { return 6; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& cv,
                                                               const IndexPath& ip) override {
        auto cell = cv.dequeueReusableCell("tile", ip);
        cell->setBackgroundColor(Color::white());
        // The picture fills the top 90 pt of the tile and the name label starts at 92, so the
        // tile's lower-left corner stays white.
        auto picture = std::make_shared<ImageView>(Rect(0, 0, 182.5, 90));
        picture->setImage(Image::named("HeadPortrait"));
        picture->setContentMode(ContentMode::ScaleAspectFit);
        cell->contentView()->addSubview(picture);
        auto name = std::make_shared<Label>(Rect(8, 92, 166, 24));
        name->setText("进口婴儿湿巾 80抽×" + std::to_string(ip.row + 1));
        name->setFont(Font::systemFont(13));
        cell->contentView()->addSubview(name);
        return cell;
    }

    // Public, so the test can find the frames of the drawn parts.
    std::shared_ptr<TableView> table;
    std::shared_ptr<CollectionView> grid;
    std::shared_ptr<PageControl> dots;
};

}  // namespace

class ListsTest : public UiTest {
  protected:
    void SetUp() override {
        Image::declare("collect", {22, 22}, Artwork::glyph("\u25cf", "", Color::rgb(251, 124, 175)));
        // The placeholder's paper is the grey the test expects in the middle of each tile's
        // picture.
        Artwork placeholder = Artwork::drawn(ArtShape::Placeholder, Color::rgb(200, 200, 200));
        placeholder.paper = Color::rgb(238, 238, 238);
        Image::declare("HeadPortrait", {80, 80}, placeholder);
    }
};

TEST_F(ListsTest, RowsSeparatorsGridTilesAndPageDots) {
    auto screen = std::make_shared<ListsScreen>();
    showWindow(screen);
    RenderOptions plain;
    // Leaving out the status bar keeps its drawing off the sampled pixels.
    plain.statusBar = false;
    Picture pic = renderWindow(*window, plain);
    // Writes the picture out only when HLBB_SHOTS is set.
    keep(pic, "lists");

    // Each row ends in a line that starts 15 pt in; empty rows below the last
    // one keep their lines, as in a plain list without a footer.
    auto& table = *screen->table;
    // For each row, the pixel 0.25 pt above the bottom edge is line-coloured at x = 100 but white
    // at x = 5, which lies inside the 15 pt inset.
    for (long row = 0; row < 3; ++row) {
        Rect f = table.cellForRowAtIndexPath(IndexPath{0, row})->frameInWindow();
        EXPECT_TRUE(near(pic.pixelAt({100, f.maxY() - 0.25}), kLine)) << row;
        EXPECT_TRUE(near(pic.pixelAt({5, f.maxY() - 0.25}), Color::white())) << row;
    }
    // The bottom edge of a fourth, empty row. For example, with 44 pt rows and the table at y =
    // 20, this is 196.
    double below = table.frameInWindow().y() + 4 * table.rowHeight();
    EXPECT_TRUE(near(pic.pixelAt({100, below - 0.25}), kLine));
    // The disclosure arrow in light grey, the check mark in the tint.
    Rect first = table.cellForRowAtIndexPath(IndexPath{0, 0})->frameInWindow();
    Rect third = table.cellForRowAtIndexPath(IndexPath{0, 2})->frameInWindow();
    // Light grey means a red channel between 150 and 240 with blue at least as high. The tint
    // means strong blue with little red.
    auto greyArrow = [](const Rgba& p) { return p.r < 240 && p.r > 150 && p.b >= p.r; };
    auto blue = [](const Rgba& p) { return p.b > 200 && p.r < 80; };
    int arrow = 0, check = 0;
    // Scans the rightmost 33 pt of row 0 in half-point steps, and the same offsets within row 2,
    // where the check mark sits.
    for (double x = first.maxX() - 33; x < first.maxX(); x += 0.5)
        for (double y = first.y(); y < first.maxY() - 1; y += 0.5) {
            arrow += greyArrow(pic.pixelAt({x, y}));
            check += blue(pic.pixelAt({x, third.y() + (y - first.y())}));
        }
    EXPECT_GT(arrow, 10);
    EXPECT_GT(check, 10);

    // The grid shows white tiles in two columns over its grey background.
    auto cells = screen->grid->visibleCells();
    // A 250 pt grid holds two full tile rows (120 + 10 + 120), so at least four cells should be
    // visible.
    ASSERT_GE(cells.size(), 4u);
    for (const auto& cell : cells) {
        Rect f = cell->frameInWindow();
        // Skips tiles cut off by the grid's bottom edge.
        if (f.maxY() > screen->grid->frameInWindow().maxY()) continue;
        EXPECT_TRUE(near(pic.pixelAt({f.x() + 2, f.maxY() - 2}), Color::white()));
        // 45 pt down lies inside the picture area. The tolerance of 40 allows for the
        // placeholder's drawn shape over its paper.
        EXPECT_TRUE(near(pic.pixelAt({f.midX(), f.y() + 45}), Color::rgb(238, 238, 238), 40));
    }
    // The point x = 187.5 falls in the 10 pt gap between the columns (182.5 to 192.5), and y = 400
    // is inside the first tile row, so the grid's own grey shows there.
    EXPECT_TRUE(near(pic.pixelAt({187.5, 400}), Color::rgb(241, 241, 241)));

    // Four dots: the second in the theme colour.
    Rect dots = screen->dots->frameInWindow();
    // With 7 pt dots and 9 pt gaps, four dots span 16 × 4 − 9 = 55 pt. Starting half that span
    // left of centre and adding 3.5 lands on the first dot's centre, and each further dot is 16 pt
    // to the right.
    double x0 = dots.midX() - (16 * 4 - 9) / 2.0 + 3.5;
    EXPECT_TRUE(near(pic.pixelAt({x0, dots.midY()}), Color::lightGray(), 10));
    EXPECT_TRUE(near(pic.pixelAt({x0 + 16, dots.midY()}), Color::rgb(251, 124, 175), 10));
}
