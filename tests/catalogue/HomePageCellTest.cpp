/*
 * Exercises the two home-grid cells on their own, with no controller around them. HomePageCell is
 * filled from a ProductModel made by the fixture's goods helper, and HomePageLabelCell from lists
 * of categories. Taps is the delegate of both and logs each call as text, so a test compares one
 * vector of strings. One goods cell is refilled across cases to show that each fill rewrites what
 * the last one set. The screen size is switched before a cell is built, to check layout and price
 * fitting at each width.
 */
#include <gtest/gtest.h>

#include "catalogue/GoodsListCell.h"
#include "catalogue/HomePageCell.h"
#include "catalogue/HomePageLabelCell.h"
#include "platform/ui/Application.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"
#include "support/TempHome.h"

namespace {

using platform::IndexPath;

// Delegate for both cell kinds that turns each call into "kind row tag": a cart tap at row 3 with
// tag 1 becomes "cart 3 1".
struct Taps : HomePageCellDelegate, HomePageLabelCellDelegate {
    std::vector<std::string> heard;
    void joinShopCarButtonDidClick(const IndexPath& p, long tag) override {
        heard.push_back("cart " + std::to_string(p.row) + " " + std::to_string(tag));
    }
    void similarbuttonDidClick(const IndexPath& p, long tag) override {
        heard.push_back("similar " + std::to_string(p.row) + " " + std::to_string(tag));
    }
    void labelButtonDidClick(const IndexPath& p, long tag) override {
        heard.push_back("category " + std::to_string(p.row) + " " + std::to_string(tag));
    }
};

class HomePageCellTest : public ::testing::Test {
protected:
    // The shared application is reset on entry and on exit, so each test starts from it fresh and
    // leaves it fresh.
    HomePageCellTest() { platform::Application::shared().reset(); }
    ~HomePageCellTest() override { platform::Application::shared().reset(); }
    // Every product has the same name, buyer count and price. Only stock and market price vary,
    // and either may be left unset to mimic a field the store left out.
    static std::shared_ptr<ProductModel> goods(std::optional<std::string> stock, std::optional<std::string> oldPrice) {
        auto g = ProductModel::create();
        g->productName = "婴儿湿巾";
        g->nums = "12";
        g->productPrice = "9.90";
        g->productOldprice = std::move(oldPrice);
        g->goodsStock = std::move(stock);
        return g;
    }
    support::TempHome home;
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(HomePageCellTest, StockAndMarketPriceDecideWhatTheTileShowsAndEveryFillResetsIt) {
    // Stock counts only when it reads as a positive number: "0", "", "abc" and unset all mean sold
    // out, while " 7件" reads as 7 despite its space and suffix. The struck market price appears
    // only when above zero: "0.00" and "-1" leave it empty, while "0.01" shows "￥0.01".
    struct Case {
        std::optional<std::string> stock, oldPrice;
        bool soldOut;
        std::string struck;
    } cases[] = {
        {"5", "20.00", false, "￥20.00"}, {"0", "0.00", true, ""},        {"", "", true, ""},
        {"abc", "-1", true, ""},          {std::nullopt, std::nullopt, true, ""}, {" 7件", "0.01", false, "￥0.01"},
    };
    HomePageCell cell;  // one tile, filled again and again as a reused one is
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock.value_or("unset"));
        // Every case fills the same cell. A sold-out case that follows an in-stock one must hide
        // the cart button and clear the struck text the previous fill left.
        cell.configureWithProductModel(*goods(c.stock, c.oldPrice), taps, IndexPath{0, 4}, 1);
        EXPECT_EQ(cell.nameLabel->text(), "婴儿湿巾");
        EXPECT_EQ(cell.numberLabel->text(), "12人已购买");
        EXPECT_EQ(cell.moneyLabel->text(), "￥9.90");
        EXPECT_EQ(cell.sellOutImageView->isHidden(), !c.soldOut);
        EXPECT_EQ(cell.joinShopCarbutton->isHidden(), c.soldOut);
        EXPECT_EQ(cell.similarbutton->isHidden(), !c.soldOut);
        // The label carries attributed text even when it is empty. The strikethrough is looked up
        // only when there is a first character to look at.
        ASSERT_TRUE(cell.gbMarketPriceLabel->attributedText());
        EXPECT_EQ(cell.gbMarketPriceLabel->text(), c.struck);
        if (!c.struck.empty()) {
            EXPECT_TRUE(cell.gbMarketPriceLabel->attributedText()->attributesAt(0).strikethrough);
        }
        // These products set no picture address, so the image view asks for "(null)".
        EXPECT_EQ(cell.imageView->requestedURL(), "(null)");
    }
}

TEST_F(HomePageCellTest, TileGeometryFollowsTheScreenAndSmallScreensGetTheSmallerPrice) {
    // Each size gets its own cell, built after the screen is set. On the 320-point width the image
    // is 135 square at (10, 10), and the 40-point cart button ends at x 145, like the image.
    platform::Screen::main().setIPhone5();
    HomePageCell small;
    EXPECT_EQ(small.moneyLabel->font().size, 12);
    EXPECT_EQ(small.imageView->frame(), platform::Rect(10, 10, 135, 135));
    EXPECT_EQ(small.joinShopCarbutton->frame(), platform::Rect(105, 205, 40, 40));
    platform::Screen::main().setIPhone6Plus();
    HomePageCell large;
    EXPECT_EQ(large.moneyLabel->font().size, 16);
    // On the widest screen the market price starts at 10 + (202 − 60) / 2 = 81, as if a 60-wide
    // label were centred in 202 points after a 10-point margin.
    EXPECT_EQ(large.gbMarketPriceLabel->frame().x(), 10 + (202.0 - 60) / 2);
}

TEST_F(HomePageCellTest, ButtonTapsReachTheOwnerOnlyWithAnIndexPathAndATag) {
    auto cell = std::make_shared<HomePageCell>();
    // A tap before any fill, and taps after a fill with tag 0, reach no delegate. Only the fill
    // with tag 1 lets the two buttons report row 3 and tag 1.
    cell->joinShopCarbuttonDidClick();
    cell->configureWithProductModel(*goods("1", "0"), taps, IndexPath{0, 3}, 0);
    cell->joinShopCarbuttonDidClick();
    cell->similarbuttonDidClick();
    EXPECT_TRUE(taps->heard.empty());
    cell->configureWithProductModel(*goods("1", "0"), taps, IndexPath{0, 3}, 1);
    cell->joinShopCarbutton->performTap();
    cell->similarbutton->performTap();
    EXPECT_EQ(taps->heard, (std::vector<std::string>{"cart 3 1", "similar 3 1"}));

    HomePageLabelCell labels;
    labels.delegate = taps;
    // This click comes before the index path is set and reaches nobody. The final count of three
    // shows it: two goods-cell calls and one category call.
    labels.buttonDidClick(*labels.array[2]);
    labels.indexPath = IndexPath{0, 5};
    labels.array[6]->performTap();
    EXPECT_EQ(taps->heard.back(), "category 5 6");
    EXPECT_EQ(taps->heard.size(), 3u);
}

TEST_F(HomePageCellTest, TheCategoryTileShowsAtMostEightNamesAndHidesTheRest) {
    HomePageLabelCell cell;
    // The cell holds eight buttons before it is given any list.
    ASSERT_EQ(cell.array.size(), 8u);
    auto categories = [](int n) {
        std::vector<std::shared_ptr<categoryListVo>> list;
        for (int i = 0; i < n; ++i) {
            auto c = categoryListVo::create();
            c->gcName = "类目" + std::to_string(i);
            list.push_back(c);
        }
        return list;
    };
    // Ten categories fill all eight buttons and drop the last two. Three then leave buttons 3 to 7
    // hidden, so a shorter list hides what a longer one showed.
    cell.setCategoryListVoArray(categories(10));
    EXPECT_EQ(cell.array[7]->currentTitle(), "类目7");
    EXPECT_FALSE(cell.array[7]->isHidden());
    cell.setCategoryListVoArray(categories(3));
    EXPECT_EQ(cell.array[2]->currentTitle(), "类目2");
    for (int i = 3; i < 8; ++i) EXPECT_TRUE(cell.array[static_cast<std::size_t>(i)]->isHidden()) << i;
    // Four rows with three gaps fill the goods tile's height.
    const double tw = HomePageCell::tileWidth();
    EXPECT_DOUBLE_EQ(cell.array[7]->frame().maxY(), tw + 100);
    // Each button's tag is its index, which the category delegate call reports as its tag.
    EXPECT_EQ(cell.array[5]->tag(), 5);
}

// Whether a one-line label draws all of its text: at the smallest size it
// may shrink to (none without a minimum scale), the text is no wider than the label.
bool showsWhole(const platform::Label& label) {
    const bool shrinks = label.adjustsFontSizeToFitWidth() && label.minimumScaleFactor() > 0;
    const double scale = shrinks ? label.minimumScaleFactor() : 1;
    // The text is measured at full font size, then scaled down by the minimum factor: text 100
    // points wide with a factor of 0.5 fits a label 50 wide.
    const double width = platform::TextMeasurer::shared().singleLineSize(label.text(), label.font()).width;
    return width * scale <= label.frame().width();
}

TEST_F(HomePageCellTest, GoodsTilesShowTheWholePriceOnEveryPhone) {
    const struct {
        const char* phone;
        void (platform::Screen::*set)();
    } phones[] = {{"320x480", &platform::Screen::setIPhone4},
                  {"320x568", &platform::Screen::setIPhone5},
                  {"375x667", &platform::Screen::setIPhone6},
                  {"414x736", &platform::Screen::setIPhone6Plus}};
    // Both cell kinds are checked on each width with a three-digit and a four-digit price. Each
    // price is used as both the selling and the market price, so the longer one tests the tightest
    // fit.
    for (const auto& phone : phones) {
        (platform::Screen::main().*phone.set)();
        HomePageCell tile;  // the home grid and the fresh hall
        GoodsListCell row(platform::TableViewCellStyle::Default, "row");  // goods lists, the flash sale, the points mall
        for (const char* price : {"268.00", "1268.00"}) {
            SCOPED_TRACE(std::string(phone.phone) + " " + price);
            auto g = goods("5", price);
            g->productPrice = price;
            tile.configureWithProductModel(*g, taps, IndexPath{0, 0}, 1);
            // The list row is filled with no delegate; only its labels are measured.
            row.fill(*g, nullptr, IndexPath{0, 0});
            EXPECT_TRUE(showsWhole(*tile.moneyLabel));
            EXPECT_TRUE(showsWhole(*tile.gbMarketPriceLabel));
            EXPECT_TRUE(showsWhole(*row.priceLabel));
            EXPECT_TRUE(showsWhole(*row.priceoriginalLabel));
        }
    }
}

}  // namespace
