/*
 * Lays out and fills the goods tile of the two-column grids. The constructor places every subview
 * from tileWidth rather than from the frame it is given. configureWithProductModel sets each shown
 * value, plus the owner, index path and tag that the two buttons report back through. A button tap
 * reaches the owner only after a fill has set a nonzero tag and an index path, and only while the
 * owner still exists.
 */
#include "catalogue/HomePageCell.h"

#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// 640 × 1136 pixels, or a screen 480 points high: the price is set smaller.
bool isSmallScreen() {
    // Either test makes the screen count as small: a 640 × 1136 current mode or a height of 480
    // points.
    const auto& screen = Screen::main();
    return screen.currentModeSize() == Size{640, 1136} || screen.height() == 480;
}
}  // namespace

// For example, a 375-point screen gives (375 − 10) / 2 = 182.5 points per tile.
double HomePageCell::tileWidth() { return (Screen::main().width() - 10) / 2; }

HomePageCell::HomePageCell(Rect frame) : CollectionViewCell(frame) {
    setBackgroundColor(Color::white());
    const double tw = tileWidth();
    auto content = contentView();

    // A square picture inset 10 points on each side; with tw 182.5 it is 162.5 points square.
    imageView = std::make_shared<ImageView>(Rect(10, 10, tw - 20, tw - 20));
    content->addSubview(imageView);
    const double iw = imageView->frame().width(), ih = imageView->frame().height();
    // The sold-out mark covers the middle two thirds of the picture, with a sixth left as margin
    // on each side.
    sellOutImageView = std::make_shared<ImageView>(Rect(iw / 6, ih / 6, 2 * iw / 3, 2 * ih / 3));
    sellOutImageView->setImage(Image::named("sellOut"));
    sellOutImageView->setHidden(true);
    imageView->addSubview(sellOutImageView);
    // The badge sits at the picture's top-left corner, above the picture in z-order.
    bagIcon = std::make_shared<ImageView>(Rect(0, 0, 35, 40));
    imageView->addSubview(bagIcon);

    // The name starts at the picture's bottom (y = tw − 10) and takes two lines in 50 points; the
    // sales count follows at y = tw + 40.
    nameLabel = std::make_shared<Label>(Rect(10, imageView->frame().maxY(), iw, 50));
    nameLabel->setTextAlignment(TextAlignment::Left);
    nameLabel->setTextColor(Color::white(0.4, 1));
    nameLabel->setNumberOfLines(2);
    nameLabel->setFont(Font::systemFont(14));
    content->addSubview(nameLabel);

    numberLabel = std::make_shared<Label>(Rect(10, nameLabel->frame().maxY(), iw - 40, 20));
    numberLabel->setTextAlignment(TextAlignment::Left);
    numberLabel->setTextColor(Color::white(0.6, 1));
    numberLabel->setFont(Font::systemFont(13));
    content->addSubview(numberLabel);

    // The price row sits at y = tw + 60. The price and the market price each take (tw − 60) / 2,
    // which is 61.25 points for tw 182.5, and the market price starts where the price ends.
    moneyLabel = std::make_shared<Label>(Rect(10, tw + 60, (tw - 60) / 2, 40));
    moneyLabel->setTextAlignment(TextAlignment::Left);
    moneyLabel->setTextColor(Color::rgb(251, 124, 175));
    moneyLabel->setFont(Font::systemFont(isSmallScreen() ? 12 : 16));
    content->addSubview(moneyLabel);

    gbMarketPriceLabel = std::make_shared<Label>(Rect(moneyLabel->frame().maxX(), tw + 60, (tw - 60) / 2, 40));
    gbMarketPriceLabel->setTextAlignment(TextAlignment::Center);
    gbMarketPriceLabel->setTextColor(Color::white(0.6, 1));
    gbMarketPriceLabel->setFont(Font::systemFont(12));
    content->addSubview(gbMarketPriceLabel);
    // A price too long for its half of the tile shrinks (to 70 % at most) rather than being cut.
    for (auto* price : {moneyLabel.get(), gbMarketPriceLabel.get()}) {
        price->setAdjustsFontSizeToFitWidth(true);
        price->setMinimumScaleFactor(0.7);
    }

    // The cart button and the similar button share one frame at the tile's right.
    // configureWithProductModel shows exactly one of them.
    joinShopCarbutton = Button::create(ButtonType::System, Rect(tw - 50, tw + 50, 40, 40));
    joinShopCarbutton->setBackgroundImage(Image::named("gwc"));
    joinShopCarbutton->addTarget(this, &HomePageCell::joinShopCarbuttonDidClick, ControlEvent::TouchUpInside);
    content->addSubview(joinShopCarbutton);

    similarbutton = Button::create(ButtonType::System, Rect(tw - 50, tw + 50, 40, 40));
    similarbutton->setBackgroundImage(Image::named("similar1"));
    similarbutton->setHidden(true);
    similarbutton->addTarget(this, &HomePageCell::similarbuttonDidClick, ControlEvent::TouchUpInside);
    content->addSubview(similarbutton);
}

void HomePageCell::configureWithProductModel(const ProductModel& goods, std::weak_ptr<HomePageCellDelegate> owner,
                                             const IndexPath& path, long tag) {
    nameLabel->setText(shownText(goods.productName));
    delegate = std::move(owner);
    indexPath = path;
    collectionViewTag = tag;
    // The sales count, with "人已购买" after it.
    numberLabel->setText(shownAround("", goods.nums, "人已购买"));
    moneyLabel->setText(shownAround("￥", goods.productPrice, ""));
    // The struck market price shows only when its text parses above zero. Otherwise the label gets
    // an empty attributed string, so a reused tile drops the price it showed before.
    if (doubleValueOf(textOf(goods.productOldprice)) > 0) {
        AttributedString struck("￥" + textOf(goods.productOldprice));
        struck.addStrikethrough(TextRange{0, struck.length()});
        gbMarketPriceLabel->setAttributedText(struck);
    } else {
        gbMarketPriceLabel->setAttributedText(AttributedString());
    }
    setImageWithURL(imageView, textOf(goods.productImage), Image::named("HeadPortrait"));
    // The badge has no placeholder, so goods without a badge show none.
    setImageWithURL(bagIcon, textOf(goods.bagIcon));
    // A stock that parses as 0 counts as sold out: the mark shows, the cart button hides and the
    // similar button takes its place.
    const bool inStock = integerValueOf(textOf(goods.goodsStock)) != 0;
    sellOutImageView->setHidden(inStock);
    joinShopCarbutton->setHidden(!inStock);
    similarbutton->setHidden(inStock);
}

void HomePageCell::joinShopCarbuttonDidClick() {
    auto d = delegate.lock();
    // Needs a live delegate, a set index path and a nonzero tag; without any one of them the tap
    // is dropped.
    if (d && indexPath && collectionViewTag != 0) d->joinShopCarButtonDidClick(*indexPath, collectionViewTag);
}

void HomePageCell::similarbuttonDidClick() {
    auto d = delegate.lock();
    if (d && indexPath && collectionViewTag != 0) d->similarbuttonDidClick(*indexPath, collectionViewTag);
}
