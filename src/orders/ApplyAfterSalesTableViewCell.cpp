/*
 * Builds a 140-point row for one returnable goods and lets the member choose how many go back. The
 * constructor lays out every subview once, so the table's data source only has to reset texts,
 * `count`, `indexPath` and `delegate` on a reused cell. The minus and plus buttons share one
 * handler. It keeps `count` between 0 and the bought quantity read from `goodsCount`, redraws
 * `numberLabel` and passes the new text with the row's index path to the weakly held delegate.
 */
#include "orders/ApplyAfterSalesTableViewCell.h"

#include "foundation/UIColor_KNColor.h"
#include "foundation/Value.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

// A 1-point grey divider across the row; the ones at y 89 and 139 close the name strip and the
// bottom of the 140-point row.
std::shared_ptr<View> line(double y, double width) {
    auto view = std::make_shared<View>(Rect{0, y, width, 1});
    view->setBackgroundColor(Color::rgb(226, 226, 226));
    return view;
}

std::shared_ptr<Label> label(Rect frame, double size, const Color& color, TextAlignment alignment) {
    auto view = std::make_shared<Label>(frame);
    view->setFont(Font::systemFont(size));
    view->setTextColor(color);
    view->setTextAlignment(alignment);
    return view;
}

}  // namespace

ApplyAfterSalesTableViewCell::ApplyAfterSalesTableViewCell(TableViewCellStyle style,
                                                           std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    makeView();
}

void ApplyAfterSalesTableViewCell::makeView() {
    const double W = Screen::main().width();
    const Color grey = Color::rgb(102, 102, 102);
    const auto& content = contentView();

    goodsIcon = std::make_shared<ImageView>(Rect{20, 10, 70, 70});
    content->addSubview(goodsIcon);
    // Zero lines lets a long name wrap inside its 50-point height instead of being cut to one
    // line.
    goodsName = label({110, 20, W - 120, 50}, 13, grey, TextAlignment::Left);
    goodsName->setNumberOfLines(0);
    content->addSubview(goodsName);
    goodsDescribe = label({110, 70, W - 120, 25}, 13, grey, TextAlignment::Left);
    content->addSubview(goodsDescribe);
    content->addSubview(line(89, W));

    goodsPrice = label({10, 90, 90, 49}, 15, UIColor_KNColor::themeColor(), TextAlignment::Center);
    content->addSubview(goodsPrice);
    goodsCount = label({110, 90, 70, 49}, 15, Color::black(), TextAlignment::Left);
    content->addSubview(goodsCount);

    buttonS = Button::create(ButtonType::System, {W - 140, 98, 40, 34});
    buttonS->setBackgroundImage(Image::named("subtractButton"));
    // Both buttons go to buttonDidClick, which tells them apart only by comparing with `buttonA`.
    buttonS->addTarget(this, &ApplyAfterSalesTableViewCell::buttonDidClick,
                       ControlEvent::TouchUpInside);
    content->addSubview(buttonS);

    numberLabel = label({W - 100.5, 98, 51, 34}, 13, Color::black(), TextAlignment::Center);
    numberLabel->layer().borderWidth = 0.5;
    numberLabel->layer().borderColor = Color::rgb(226, 226, 226);
    numberLabel->setText(format("%ld", count));
    content->addSubview(numberLabel);

    buttonA = Button::create(ButtonType::System, {W - 50, 98, 40, 34});
    buttonA->setBackgroundImage(Image::named("addButton"));
    buttonA->addTarget(this, &ApplyAfterSalesTableViewCell::buttonDidClick,
                       ControlEvent::TouchUpInside);
    content->addSubview(buttonA);

    content->addSubview(line(139, W));
}

long ApplyAfterSalesTableViewCell::boughtQuantity() const {
    const std::string& text = goodsCount->text();
    // The sign "×" is one character of two bytes in UTF-8.
    const std::string sign = "×";
    // A text that starts with the sign is read after it, so "×3" gives 3; any other text is read
    // whole.
    return text.rfind(sign, 0) == 0 ? integerValueOf(text.substr(sign.size()))
                                    : integerValueOf(text);
}

void ApplyAfterSalesTableViewCell::buttonDidClick(Button& button) {
    if (&button == buttonA.get()) {
        // With "×3" bought and count 3, plus stops here, so the count never passes what was
        // bought; minus likewise stops at 0.
        if (count + 1 > boughtQuantity()) return;
        ++count;
    } else {
        if (count <= 0) return;
        --count;
    }
    numberLabel->setText(format("%ld", count));
    // The delegate is weak and the index path optional: a cell not yet bound to a row still
    // changes its number but tells no one.
    auto listener = delegate.lock();
    if (listener && indexPath)
        listener->addAndSubtractButtonDidClick(*indexPath, numberLabel->text());
}
