/*
 * Builds the fixed layout of the goods page head cell once in the constructor.
 * needCalculateWidthContent then measures the name and activity texts of a goods record, moves
 * every part below them, and stores the total height in viewHeight. The controller builds one
 * instance to show and a separate instance only to measure, so both must come out of the same
 * layout code. The three click handlers only pass the tap on to the weak delegate, and
 * showOldPrice either sets or clears the struck list price.
 */
#include "product/ProductCell.h"

#include <algorithm>

#include "foundation/QV_CommonTool.h"
#include "foundation/Value.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
const Color kLine = Color::rgb(227, 227, 227);
const Color kGrey102 = Color::rgb(102, 102, 102);
const Color kTheme = Color::rgb(251, 124, 175);

// Height the text needs when wrapped at `width`; the 2000 height bound is large enough that it
// does not cut off these texts.
double wrappedHeight(const std::string& text, double width, const Font& font) {
    return TextMeasurer::shared().boundingSize(text, font, {width, 2000}).height;
}

std::shared_ptr<View> line(Rect frame) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(kLine);
    return view;
}

std::shared_ptr<Label> label(Rect frame, const Color& color, double size) {
    auto l = std::make_shared<Label>(frame);
    l->setTextColor(color);
    l->setFont(Font::systemFont(size));
    return l;
}
}  // namespace

// The lines at y 0 and 251 enclose a 250-high band at the top, which the controller fills with its
// picture carousel; all other parts start at y 260 or below.
ProductCell::ProductCell() : TableViewCell(TableViewCellStyle::Default) {
    const double W = Screen::main().width();
    const auto& content = contentView();
    content->addSubview(line({0, 0, W, 1}));
    content->addSubview(line({0, 251, W, 1}));

    // The name takes two thirds of the inner width (W - 20). line1 and line2 split the last third
    // into two columns, each a sixth wide: collect first, then share.
    nameLabel = label({10, 260, (W - 20) * 2 / 3, 50}, kGrey102, 16);
    nameLabel->setNumberOfLines(0);
    content->addSubview(nameLabel);
    line1 = line({nameLabel->frame().maxX() + 10, 260, 1, 50});
    content->addSubview(line1);
    line2 = line({line1->frame().maxX() + (W - 20) / 6, 260, 1, 50});
    content->addSubview(line2);

    // Centres the 30-wide icon in the share column: column start, plus half the column width (W -
    // 20) / 12, minus half the icon. For W = 320 this is line2.maxX + 25 - 15 = line2.maxX + 10.
    shareButton = Button::create(ButtonType::System, {line2->frame().maxX() + (W - 20) / 12 - 15, 260, 30, 30});
    shareButton->setBackgroundImage(Image::named("share_btn"));
    shareButton->addTarget(this, &ProductCell::shareDidClick, ControlEvent::TouchUpInside);
    content->addSubview(shareButton);
    auto shareLabel = label({line2->frame().origin.x, 290, (W - 20) / 6, 20}, kGrey102, 13);
    shareLabel->setText("分 享");
    shareLabel->setTextAlignment(TextAlignment::Center);
    content->addSubview(shareLabel);

    // Collect uses the same centring in the column after line1. Its image and the collectLabel
    // text come from the controller, which picks them from the favourite flag.
    collectButton = Button::create(ButtonType::System, {line1->frame().maxX() + (W - 20) / 12 - 15, 260, 30, 30});
    collectButton->addTarget(this, &ProductCell::collectDidClick, ControlEvent::TouchUpInside);
    content->addSubview(collectButton);
    collectLabel = label({line1->frame().origin.x, 290, (W - 20) / 6, 20}, kGrey102, 13);
    collectLabel->setTextAlignment(TextAlignment::Center);
    content->addSubview(collectLabel);

    const Rect name = nameLabel->frame();
    // These frames assume a 50-high name. needCalculateWidthContent sets them again from the
    // measured name height, so a change to one must be made in both places.
    priceLabel = label({10, name.maxY() + 20, name.width() * 0.5, 30}, kTheme, 20);
    content->addSubview(priceLabel);
    oldpriceLabel = label({priceLabel->frame().maxX(), name.maxY() + 30, name.width() * 0.5, 20}, kGrey102, 13);
    content->addSubview(oldpriceLabel);

    // This frame is only the starting one; needCalculateWidthContent gives the button its own
    // offset (+20) and height (35).
    shopcartBtn = Button::create(ButtonType::System, {name.maxX() + 10, name.maxY() + 40, W - name.maxX() - 20, 40});
    shopcartBtn->setTitle("加入购物车");
    shopcartBtn->setTitleColor(Color::white());
    shopcartBtn->setTintColor(Color::white());
    shopcartBtn->titleLabel()->setFont(Font::systemFont(14));
    shopcartBtn->setBackgroundColor(kTheme);
    shopcartBtn->layer().cornerRadius = 5;
    shopcartBtn->addTarget(this, &ProductCell::shopcartBtnDidClick, ControlEvent::TouchUpInside);
    content->addSubview(shopcartBtn);

    // Both activity labels start 30 high. needCalculateWidthContent gives them their measured
    // heights, which can go down to 10 each when a text is empty.
    activityLabel = label({10, priceLabel->frame().maxY() + 20, W - 20, 30}, Color::rgb(224, 3, 5), 13);
    activityLabel->setNumberOfLines(0);
    content->addSubview(activityLabel);
    activityDescriptionLabel = label({10, activityLabel->frame().maxY(), W - 20, 30}, kGrey102, 13);
    activityDescriptionLabel->setNumberOfLines(0);
    content->addSubview(activityDescriptionLabel);
}

// Example: a one-line name that measures 19 gets 50, a three-line name that measures 58 keeps 58,
// and a name that is missing or empty gets 30.
double ProductCell::TextHeight(const std::optional<std::string>& text, double width, const Font& font) {
    if (QV_CommonTool::isEmpty(text)) return 30;
    return std::max(50.0, wrappedHeight(*text, width, font));
}

// Same rule with smaller values for the two activity lines: 10 when the text is empty, else the
// wrapped height but at least 20.
double ProductCell::TextHeight1(const std::optional<std::string>& text, double width, const Font& font) {
    if (QV_CommonTool::isEmpty(text)) return 10;
    return std::max(20.0, wrappedHeight(*text, width, font));
}

// Steps run top to bottom because each frame starts at the bottom of the one before it. Example: a
// 50-high name at y 260 ends at 310, the price goes to 330 and ends at 360, and with both activity
// texts empty the labels take 360 to 370 and 370 to 380, so viewHeight becomes 380.
void ProductCell::needCalculateWidthContent(const ProductModel& goods) {
    const double W = Screen::main().width();
    Rect name = nameLabel->frame();
    name.size.height = TextHeight(goods.productName, name.width(), nameLabel->font());
    nameLabel->setFrame(name);
    priceLabel->setFrame({10, name.maxY() + 20, name.width() * 0.5, 30});
    oldpriceLabel->setFrame({priceLabel->frame().maxX(), name.maxY() + 30, name.width() * 0.5, 20});
    shopcartBtn->setFrame({name.maxX() + 10, name.maxY() + 20, W - name.maxX() - 20, 35});
    // The 20-point gap above the activity line is added only when the record has an activity name.
    const double activityY = priceLabel->frame().maxY() + (QV_CommonTool::isEmpty(goods.activityName) ? 0 : 20);
    activityLabel->setFrame({10, activityY, W - 20, TextHeight1(goods.activityName, W - 20, activityLabel->font())});
    activityDescriptionLabel->setFrame({10, activityLabel->frame().maxY(), W - 20,
                                        TextHeight1(goods.activityTitle, W - 20, activityDescriptionLabel->font())});
    viewHeight = activityDescriptionLabel->frame().maxY();
}

// The delegate is held weakly; if it is gone, the tap is dropped without effect.
void ProductCell::shareDidClick() {
    if (auto d = delegate.lock()) d->productCellShareButtonClick(shareButton);
}

void ProductCell::collectDidClick() {
    if (auto d = delegate.lock()) d->productCellCollectionButtonClick();
}

void ProductCell::shopcartBtnDidClick() {
    if (auto d = delegate.lock()) d->productCellAddCartButtonClick();
}

// A price that does not parse to a value above 0 gets an empty attributed string. This clears
// whatever text the label had before, instead of leaving it in place.
void ProductCell::showOldPrice(Label& label, const std::optional<std::string>& oldPrice, const std::string& prefix) {
    if (floatValueOf(textOf(oldPrice)) <= 0) {
        label.setAttributedText(AttributedString());
        return;
    }
    TextAttributes struck;
    struck.strikethrough = true;
    // Example: oldPrice "12.50" with prefix "原价￥" shows "原价￥12.50" struck through.
    label.setAttributedText(AttributedString(prefix + textOf(oldPrice), struck));
}
