/*
 * Builds and fills one cart line. The constructor places every subview at a fixed position
 * computed from the screen width, with a grey stepper strip under the goods. setShopCarM stores a
 * ProductModel and writes the picture, name, price, subtotal, quantity and tick from it. Each
 * button action goes through forward, which passes the row's indexPath to the weak delegate, so
 * the owner has to set both on each row it hands out or taps go nowhere.
 */
#include "cart/KNShopCarCell.h"

#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// Theme colour shared by the price, the subtotal and the delete and activity button backgrounds.
const Color kTheme = Color::rgb(251, 124, 175);

// Makes a 14-point button with a white title on the theme colour. Delete and activity both use it,
// on the same frame.
std::shared_ptr<Button> themeButton(Rect frame, const std::string& title) {
    auto button = Button::create(ButtonType::System, frame);
    button->setTitle(title);
    button->setTintColor(Color::white());
    button->setTitleColor(Color::white());
    button->setBackgroundColor(kTheme);
    button->titleLabel()->setFont(Font::systemFont(14));
    return button;
}
}  // namespace

KNShopCarCell::KNShopCarCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeTheView();
}

std::shared_ptr<KNShopCarCell> KNShopCarCell::shopCarCellWithTableView(TableView& tableView) {
    // Reuses a waiting row only when it really is this class. Otherwise, or when no row is
    // waiting, it makes a new Default-style cell.
    if (auto cell = std::dynamic_pointer_cast<KNShopCarCell>(tableView.dequeueReusableCell(kReuseIdentifier)))
        return cell;
    return std::make_shared<KNShopCarCell>(TableViewCellStyle::Default, kReuseIdentifier);
}

void KNShopCarCell::makeTheView() {
    const double W = Screen::main().width();
    const auto& content = contentView();

    // The tick sits at the left, centred at y 50 like the 70-point picture, which spans y 15 to
    // 85.
    selectBtn = Button::create(ButtonType::System, {20, 40, 20, 20});
    selectBtn->addTarget(this, &KNShopCarCell::selectedBtnClick, ControlEvent::TouchUpInside);
    content->addSubview(selectBtn);

    iconView = std::make_shared<ImageView>(Rect{60, 15, 70, 70});
    content->addSubview(iconView);

    describLabel = std::make_shared<Label>(Rect{150, 15, W - 160, 40});
    describLabel->setNumberOfLines(2);
    describLabel->setFont(Font::systemFont(14));
    describLabel->setTextColor(Color::gray());
    content->addSubview(describLabel);

    // The price takes two thirds of the text column and the delete button the last third beside
    // it. On 375 points the column is 215 wide, the price 143.3, and the button 71.7 starting at x
    // 293.3.
    const double priceWidth = (W - 160) * 2 / 3;
    moneyLabel = std::make_shared<Label>(Rect{150, 50, priceWidth, 30});
    moneyLabel->setFont(Font::systemFont(16));
    moneyLabel->setTextColor(kTheme);
    content->addSubview(moneyLabel);

    const Rect besidePrice{150 + priceWidth, 60, (W - 160) / 3, 30};
    deleteBtn = themeButton(besidePrice, "删除");
    deleteBtn->addTarget(this, &KNShopCarCell::deleteBtnClick, ControlEvent::TouchUpInside);
    content->addSubview(deleteBtn);

    // No line offers an activity: the button exists for the chooser and stays hidden.
    activityBtn = themeButton(besidePrice, "活动");
    activityBtn->addTarget(this, &KNShopCarCell::activityBtnClick, ControlEvent::TouchUpInside);
    activityBtn->setHidden(true);
    content->addSubview(activityBtn);

    bgView = setupMinusAddView();
    content->addSubview(bgView);
}

std::shared_ptr<View> KNShopCarCell::setupMinusAddView() {
    const double W = Screen::main().width();
    // The strip sits below the goods at y 100, 40 points tall, with a 1-point rule along its
    // bottom edge.
    auto row = std::make_shared<View>(Rect{0, 100, W, 40});
    row->setBackgroundColor(Color::rgb(248, 248, 248));
    auto line = std::make_shared<View>(Rect{0, 39, W, 1});
    line->setBackgroundColor(Color::rgb(221, 221, 221));
    row->addSubview(line);

    // Minus, field and plus each take a ninth of the width inside 20-point margins and sit side by
    // side. On 375 points each is about 37.2 wide, and the three end at x 131.7.
    const double s = (W - 40) / 9;
    minusBtn = Button::create(ButtonType::Custom, {20, 5, s, 30});
    minusBtn->setBackgroundImage(Image::named("subtractButton"));
    minusBtn->addTarget(this, &KNShopCarCell::minusIBAction, ControlEvent::TouchUpInside);
    row->addSubview(minusBtn);

    numberField = std::make_shared<TextField>(Rect{20 + s, 5, s, 30});
    numberField->setBackgroundColor(Color::white());
    numberField->layer().borderWidth = 0.5;
    numberField->layer().borderColor = Color::rgb(226, 226, 226);
    numberField->setFont(Font::systemFont(15));
    numberField->setTextAlignment(TextAlignment::Center);
    numberField->setTextColor(Color::black());
    numberField->setKeyboardType(KeyboardType::NumberPad);
    row->addSubview(numberField);

    addBtn = Button::create(ButtonType::Custom, {20 + 2 * s, 5, s, 30});
    addBtn->setBackgroundImage(Image::named("addButton"));
    addBtn->addTarget(this, &KNShopCarCell::addIBAction, ControlEvent::TouchUpInside);
    row->addSubview(addBtn);

    // The two right-aligned labels fill the rest after a 10-point gap, stacked in the strip's top
    // and bottom halves. On 375 points they start at x 141.7 and are 223.3 wide.
    preferentialDescribeLabel = std::make_shared<Label>(Rect{30 + 3 * s, 0, W - 40 - 3 * s, 20});
    subtotalLabel = std::make_shared<Label>(Rect{30 + 3 * s, 20, W - 40 - 3 * s, 20});
    for (const auto& label : {preferentialDescribeLabel, subtotalLabel}) {
        label->setFont(Font::systemFont(13));
        label->setTextAlignment(TextAlignment::Right);
        row->addSubview(label);
    }
    return row;
}

// A null line is stored, but settingData then returns early, so the row keeps its previous texts.
void KNShopCarCell::setShopCarM(const std::shared_ptr<ProductModel>& line) {
    shopCarM = line;
    settingData();
}

void KNShopCarCell::settingData() {
    if (!shopCarM) return;
    const ProductModel& line = *shopCarM;
    // Loads productImage into the picture, with the "HeadPortrait" image as the placeholder.
    ImageLoader::shared().setImage(iconView, textOf(line.productImage), Image::named("HeadPortrait"));
    describLabel->setText(shownText(line.productName));
    moneyLabel->setText("￥" + textOf(line.productPrice));
    const std::string total = textOf(line.goodsTotalAmount);
    // A discount above zero gets two colours: the whole string grey, then the subtotal part
    // recoloured in the theme colour.
    if (floatValueOf(textOf(line.goodsDiscountAmount)) > 0) {
        const std::string subtotal = "小计：￥" + total + " ";
        AttributedString text(subtotal + "  优惠：￥" + textOf(line.goodsDiscountAmount));
        text.addColor({0, text.length()}, Color::gray());
        // The range is counted in UTF-16 units, not bytes. For "小计：￥12.50 " that is 4 characters,
        // then 5 digits and the point, then 1 space: 10 units.
        text.addColor({0, utf16Count(subtotal)}, kTheme);
        subtotalLabel->setAttributedText(text);
    } else {
        // With no positive discount, the subtotal is plain text in the theme colour.
        subtotalLabel->setText("小计：￥" + total);
        subtotalLabel->setTextColor(kTheme);
    }
    numberField->setText(shownText(line.nums));
    // The tick shows checked only when isChoose is exactly "1"; any other value shows the
    // unchecked image.
    selectBtn->setBackgroundImage(Image::named(line.isChoose == "1" ? "cart_y" : "uncheck_icon"));
}

void KNShopCarCell::forward(void (KNShopCarCellDelegate::*operation)(const IndexPath&)) {
    // Locking the weak pointer keeps the delegate alive for the length of the call.
    auto target = delegate.lock();
    if (!target || !indexPath) return;
    ((*target).*operation)(*indexPath);
}

// Each button action calls the delegate method of the same name with this row's place.
void KNShopCarCell::selectedBtnClick() { forward(&KNShopCarCellDelegate::selectedBtnClick); }
void KNShopCarCell::minusIBAction() { forward(&KNShopCarCellDelegate::minusIBAction); }
void KNShopCarCell::addIBAction() { forward(&KNShopCarCellDelegate::addIBAction); }
void KNShopCarCell::deleteBtnClick() { forward(&KNShopCarCellDelegate::deleteBtnClick); }
void KNShopCarCell::activityBtnClick() { forward(&KNShopCarCellDelegate::activityBtnClick); }
