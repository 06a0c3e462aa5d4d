/*
 * Builds a goods row's views once, in the constructor, at fixed positions worked out from the main
 * screen's width. It then refills their content on every fill. On small screens the old price
 * moves below the price, and the price takes the whole free width. The three buttons pass taps to
 * a weakly held delegate, together with the index path stored by the last fill.
 */
#include "catalogue/GoodsListCell.h"

#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);
const Color kBar = Color::rgb(246, 179, 180);

std::shared_ptr<Button> roundButton(const Rect& frame, const char* image) {
    auto button = Button::create(ButtonType::Custom, frame);
    button->setBackgroundImage(Image::named(image));
    // A corner radius of half the 40-point frame makes each button a circle.
    button->layer().cornerRadius = 20;
    button->setClipsToBounds(true);
    return button;
}
}  // namespace

bool GoodsListCell::isSmallScreen() {
    const auto& screen = Screen::main();
    // A 480-point-high screen counts as small without checking the mode.
    if (screen.height() == 480) return true;
    auto mode = screen.currentModeSize();
    // A screen with no reported mode size counts as not small.
    return mode && mode->width == 640 && mode->height == 1136;
}

GoodsListCell::GoodsListCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double W = Screen::main().width();
    const bool small = isSmallScreen();
    const auto& content = contentView();

    // The picture sits 10 points from the top and left and is 120 points square. The badge and the
    // sold-out stamp are its subviews, so they move with it.
    productImage = std::make_shared<ImageView>(Rect(10, 10, 120, 120));
    content->addSubview(productImage);
    bagIcon = std::make_shared<ImageView>(Rect(0, 0, 35, 40));
    productImage->addSubview(bagIcon);
    sellOutImageView = std::make_shared<ImageView>(Rect(20, 20, 80, 80));
    sellOutImageView->setImage(Image::named("sellOut"));
    sellOutImageView->setHidden(true);
    productImage->addSubview(sellOutImageView);

    // The text column starts 10 points right of the picture: 10 + 120 + 10 = 140.
    const double left = productImage->frame().maxX() + 10;
    // The name is 40 points high with unlimited lines. With W = 375, its width is 375 - 140 - 10 =
    // 225.
    nameLabel = std::make_shared<Label>(Rect(left, 10, W - left - 10, 40));
    nameLabel->setFont(Font::systemFont(15));
    nameLabel->setTextColor(Color::black());
    nameLabel->setTextAlignment(TextAlignment::Left);
    nameLabel->setNumberOfLines(0);
    content->addSubview(nameLabel);

    countLabel = std::make_shared<Label>(Rect(left, nameLabel->frame().maxY(), W - left - 10, 20));
    countLabel->setFont(Font::systemFont(13));
    countLabel->setTextColor(Color::gray());
    countLabel->setTextAlignment(TextAlignment::Left);
    content->addSubview(countLabel);
    const double countBottom = countLabel->frame().maxY();

    // The bar track is 12 points high, 4 points below the sales line, and W - 130 - 80 wide; W =
    // 375 gives 165. Its fill, view2, is a fixed 20 points wide.
    view1 = std::make_shared<View>(Rect(left, countBottom + 4, W - productImage->frame().maxX() - 80, 12));
    view1->setBackgroundColor(Color::white());
    view1->layer().borderWidth = 1;
    view1->layer().borderColor = kBar;
    content->addSubview(view1);
    view2 = std::make_shared<View>(Rect(0, 0, 20, 12));
    view2->setBackgroundColor(kBar);
    view1->addSubview(view2);

    // The room left for prices. W = 375 gives 375 - 130 - 120 = 125, so the price is 125 wide on a
    // small screen and 62.5 otherwise.
    const double free = W - productImage->frame().maxX() - 120;
    const Rect priceFrame(left, countBottom + 20, small ? free : free / 2, 20);
    priceLabel = std::make_shared<Label>(priceFrame);
    priceLabel->setTextColor(kTheme);
    priceLabel->setFont(Font::systemFont(15));
    priceLabel->setTextAlignment(TextAlignment::Left);
    content->addSubview(priceLabel);
    // The points price occupies the very same frame as priceLabel; fill never sets it.
    intergal = std::make_shared<Label>(priceFrame);
    intergal->setTextColor(kTheme);
    intergal->setFont(Font::systemFont(15));
    intergal->setTextAlignment(TextAlignment::Left);
    content->addSubview(intergal);

    if (small) {
        // On small screens the old price sits under the price, at the same width and left-aligned.
        priceoriginalLabel = std::make_shared<Label>(Rect(left, priceLabel->frame().maxY(), priceFrame.width(), 20));
        priceoriginalLabel->setTextAlignment(TextAlignment::Left);
    } else {
        // Otherwise it sits right of the price and is centred. With W = 375 it is (375 - 130 -
        // 110) / 2 = 67.5 wide.
        priceoriginalLabel = std::make_shared<Label>(
            Rect(priceLabel->frame().maxX(), countBottom + 21, (W - productImage->frame().maxX() - 110) / 2, 20));
        priceoriginalLabel->setTextAlignment(TextAlignment::Center);
    }
    priceoriginalLabel->setTextColor(Color::gray());
    priceoriginalLabel->setFont(Font::systemFont(12));
    content->addSubview(priceoriginalLabel);
    // A price too long for its place shrinks (to 70 % at most) rather than being cut.
    for (auto* price : {priceLabel.get(), intergal.get(), priceoriginalLabel.get()}) {
        price->setAdjustsFontSizeToFitWidth(true);
        price->setMinimumScaleFactor(0.7);
    }

    // The similar button starts beside the cart button; placeSimilarButton moves it on each fill.
    similarBtnY = roundButton(Rect(W - 100, countBottom, 40, 40), "similar1");
    similarBtnY->addTarget(this, &GoodsListCell::similarBtnDidClick, ControlEvent::TouchUpInside);
    content->addSubview(similarBtnY);
    shoppingcartButton = roundButton(Rect(W - 50, countBottom, 40, 40), "gwc");
    shoppingcartButton->addTarget(this, &GoodsListCell::shoppingcartButtonDidClick, ControlEvent::TouchUpInside);
    content->addSubview(shoppingcartButton);
    // The delete button shares the cart button's frame and starts hidden.
    deleteBtn = Button::create(ButtonType::Custom, Rect(W - 50, countBottom, 40, 40));
    deleteBtn->setBackgroundImage(Image::named("del_03"));
    deleteBtn->setHidden(true);
    deleteBtn->addTarget(this, &GoodsListCell::deleteBtnDidClick, ControlEvent::TouchUpInside);
    content->addSubview(deleteBtn);

    auto rule = std::make_shared<View>(Rect(left, productImage->frame().maxY(), W - left - 10, 2));
    rule->setBackgroundColor(Color::gray());
    rule->setAlpha(0.1);
    content->addSubview(rule);
    // The light band at y = 140, 10 points below the picture, separates consecutive rows.
    auto band = std::make_shared<View>(Rect(0, 140, W, 10));
    band->setBackgroundColor(Color::rgb(241, 241, 241));
    content->addSubview(band);
}

void GoodsListCell::fill(const ProductModel& goods, const std::shared_ptr<GoodsListCellDelegate>& owner,
                         const IndexPath& path) {
    // The owner is kept only as a weak reference, so a row never keeps its list screen alive.
    delegate = owner;
    indexPath = path;
    setImageWithURL(productImage, textOf(goods.productImage), Image::named("HeadPortrait"));
    nameLabel->setText(shownText(goods.productName));
    countLabel->setText(shownAround("月销", goods.nums, "笔"));
    priceLabel->setText(shownAround("￥", goods.productPrice, ""));
    // An old price is shown struck through only when it reads as greater than zero. Otherwise the
    // attributed text is cleared, so a reused row does not keep a previous price.
    if (floatValueOf(textOf(goods.productOldprice)) > 0) {
        AttributedString old("￥" + textOf(goods.productOldprice));
        old.addStrikethrough(TextRange{0, old.length()});
        priceoriginalLabel->setAttributedText(old);
    } else {
        priceoriginalLabel->setAttributedText(AttributedString());
    }
    setImageWithURL(bagIcon, textOf(goods.bagIcon));
    // A stock of zero counts as sold out.
    const bool inStock = integerValueOf(textOf(goods.goodsStock)) != 0;
    sellOutImageView->setHidden(inStock);
    shoppingcartButton->setHidden(!inStock);
    similarBtnY->setHidden(false);
    placeSimilarButton(inStock);
    deleteBtn->setHidden(true);
    view1->setHidden(true);
}

void GoodsListCell::placeSimilarButton(bool besideCart) {
    const double W = Screen::main().width();
    similarBtnY->setFrame(Rect(besideCart ? W - 100 : W - 50, countLabel->frame().maxY(), 40, 40));
}

void GoodsListCell::similarBtnDidClick() {
    auto owner = delegate.lock();
    // The tap is dropped when the owner is gone or no fill has stored an index path yet.
    if (owner && indexPath) owner->similarBtnDidClick(*indexPath);
}

void GoodsListCell::shoppingcartButtonDidClick() {
    auto owner = delegate.lock();
    if (owner && indexPath) owner->shoppingcartButtonDidClick(*indexPath);
}

void GoodsListCell::deleteBtnDidClick() {
    auto owner = delegate.lock();
    if (owner && indexPath) owner->deleteBtnDidClick(*indexPath);
}

void GoodsListCell::autuLayout() {
    // The same screen tests as isSmallScreen, but with a font size for each case: 14 points on a
    // 480-point-high screen, 13 on 640 x 1136, and 16 otherwise.
    if (Screen::main().height() == 480) nameLabel->setFont(Font::systemFont(14));
    else if (auto mode = Screen::main().currentModeSize(); mode && mode->width == 640 && mode->height == 1136)
        nameLabel->setFont(Font::systemFont(13));
    else nameLabel->setFont(Font::systemFont(16));
}
