/*
 * Builds and fills the order row. makeView lays out the fixed parts once, and setMyOrderModel
 * keeps a record and lays a fresh 100-point goods band over the middle of the row. The two buttons
 * forward taps to a weakly held delegate together with the row's index path, which the owner must
 * set. TextHeight and TextWidth are the shared text measurers, also used by FXMyOrderDetailCell.
 */
#include "orders/FXMyOrderCell.h"

#include <algorithm>

#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// The theme pink is shared by the state text and both buttons.
const Color kTheme = Color::rgb(251, 124, 175);

std::shared_ptr<View> rule(Rect frame) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(Color::lightGray());
    return view;
}

// Makes a theme-filled button with 5-point rounded corners and a 13-point title.
std::shared_ptr<Button> actionButton(Rect frame) {
    auto button = Button::create(ButtonType::Custom, frame);
    button->setBackgroundColor(kTheme);
    button->layer().cornerRadius = 5;
    button->titleLabel()->setFont(Font::systemFont(13));
    return button;
}
}  // namespace

FXMyOrderCell::FXMyOrderCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeView();
}

void FXMyOrderCell::makeView() {
    const double W = Screen::main().width();
    const auto& content = contentView();
    orderNum = std::make_shared<Label>(Rect(10, 10, W - 50, 20));
    orderNum->setFont(Font::systemFont(13));
    orderNum->setTextAlignment(TextAlignment::Left);
    content->addSubview(orderNum);
    orderState = std::make_shared<Label>(Rect(W - 110, 10, 100, 20));
    orderState->setTextAlignment(TextAlignment::Right);
    orderState->setFont(Font::systemFont(13));
    orderState->setTextColor(kTheme);
    content->addSubview(orderState);
    // Rules at y 40, 141 and 190 (2 points thick) split the 192-point row into the head, the
    // 100-point goods band from y 40, and the foot with the total and buttons.
    content->addSubview(rule(Rect(0, 40, W, 1)));
    moreImg = std::make_shared<ImageView>(Rect(W - 35, 83.5, 25, 15));
    moreImg->setImage(Image::named("more"));
    content->addSubview(moreImg);
    content->addSubview(rule(Rect(0, 141, W, 1)));
    goodsTotal = std::make_shared<Label>(Rect(10, 152, 200, 30));
    goodsTotal->setFont(Font::systemFont(13));
    content->addSubview(goodsTotal);
    orderDelButton = actionButton(Rect(W - 180, 152, 80, 30));
    orderDelButton->setHidden(true);
    orderDelButton->addTarget(this, &FXMyOrderCell::orderDelButtonDidClick, ControlEvent::TouchUpInside);
    content->addSubview(orderDelButton);
    orderButton = actionButton(Rect(W - 90, 152, 80, 30));
    orderButton->addTarget(this, &FXMyOrderCell::orderButtonDidClick, ControlEvent::TouchUpInside);
    content->addSubview(orderButton);
    content->addSubview(rule(Rect(0, 190, W, 2)));
}

void FXMyOrderCell::setMyOrderModel(const std::shared_ptr<FXMyOrderModel>& model) {
    myOrderModel = model;
    setData();
}

void FXMyOrderCell::setData() {
    const double W = Screen::main().width();
    // A new band is added on every call, on top of anything already in the content view.
    addImageView = std::make_shared<View>(Rect(0, 40, W, 100));
    contentView()->addSubview(addImageView);
    const std::size_t n = myOrderModel ? myOrderModel->listData.size() : 0;
    // At most four pictures are placed, each 70 points wide at 80-point steps: x = 10, 90, 170 and
    // 250.
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 4); ++i) {
        auto picture = std::make_shared<ImageView>(Rect(10 + 80.0 * static_cast<double>(i), 15, 70, 70));
        setImageWithURL(picture, textOf(myOrderModel->listData[i]->productImage), Image::named("HeadPortrait"));
        addImageView->addSubview(picture);
    }
    // An order without goods has no first name to show: the label stays empty.
    const std::string name = n > 0 ? shownText(myOrderModel->listData.front()->productName) : std::string();
    const Font font = Font::systemFont(13);
    // The name is wrapped to 230 points and centred in the 100-point band, so a 32-point height
    // puts it at y 34; an empty name measures 0.
    const double h = TextHeight(name, font, 230).height;
    auto nameLabel = std::make_shared<Label>(Rect(90, (100 - h) / 2, 230, h));
    nameLabel->setNumberOfLines(0);
    nameLabel->setFont(font);
    nameLabel->setTextColor(Color::rgb(102, 102, 102));
    nameLabel->setText(name);
    // The name shows only with fewer than two goods, where it sits right of the single picture;
    // the more mark shows from two goods up.
    nameLabel->setHidden(n > 1);
    addImageView->addSubview(nameLabel);
    moreImg->setHidden(n < 2);
}

void FXMyOrderCell::orderButtonDidClick() {
    auto owner = delegate.lock();
    // A tap is dropped when the delegate is gone or the index path has not been set.
    if (owner && indexPath) owner->orderButtonDidClick(*indexPath);
}

void FXMyOrderCell::orderDelButtonDidClick() {
    auto owner = delegate.lock();
    if (owner && indexPath) owner->orderDelButtonDidClick(*indexPath);
}

Size FXMyOrderCell::TextHeight(const std::string& text, const Font& font, double width) {
    if (text.empty()) return {0, 0};
    return TextMeasurer::shared().boundingSize(text, font, {width, 2000});
}

Size FXMyOrderCell::TextWidth(const std::string& text, const Font& font, double height) {
    if (text.empty()) return {0, 0};
    return TextMeasurer::shared().boundingSize(text, font, {1000, height});
}
