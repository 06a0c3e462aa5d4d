/*
 * Builds one spec row: a title label, a backView holding one rounded button per entry of
 * colorArray, and a gray rule under it. btnLayOut rebuilds the buttons, wraps them onto new rows
 * when the width runs out, grows backView to fit and stores cellHight. A tap reports the button's
 * index and the cell's indexPath to the weak delegate.
 */
#include "product/KHStandarableViewCell.h"

#include "foundation/Value.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"

using namespace platform;

KHStandarableViewCell::KHStandarableViewCell() : TableViewCell(TableViewCellStyle::Default) {
    const double W = Screen::main().width();
    colorLabel = std::make_shared<Label>(Rect(10, 10, W, 15));
    colorLabel->setFont(Font::systemFont(14));
    contentView()->addSubview(colorLabel);
    backView = std::make_shared<View>(Rect(0, colorLabel->frame().maxY() + 10, W, 44));
    contentView()->addSubview(backView);
    lineView = std::make_shared<View>(Rect(0, backView->frame().maxY(), W, 1));
    lineView->setBackgroundColor(Color::rgb(204, 204, 204));
    contentView()->addSubview(lineView);
}

double KHStandarableViewCell::TextWidth(const std::string& text) {
    // An empty name gets the minimum width of 33 without measuring.
    if (text.empty()) return 33;
    const double width = TextMeasurer::shared().boundingSize(text, Font::systemFont(12), {200, 30}, 1).width;
    // The width is measured on one line at 12 pt within 200 by 30. Under 33 it becomes 33 with no
    // padding; otherwise 20 is added, so 40 gives 60.
    return width < 33 ? 33 : width + 20;
}

void KHStandarableViewCell::btnLayOut() {
    const double W = Screen::main().width();
    while (!backView->subviews().empty()) backView->subviews().back()->removeFromSuperview();
    double cursor = 10, rowTop = 0, lastBottom = 0;
    long index = 0;
    for (const auto& value : colorArray) {
        const std::string text = shownTextAt(value, "specvalname");
        const double w = TextWidth(text);
        // A new row starts when the room left from the cursor cannot take the button plus 20: at W
        // 375 and cursor 330, a 33-wide button needs 53 but has 45, so it wraps 10 pt below the
        // last button's bottom.
        if (W - cursor < w + 20) {
            rowTop = lastBottom + 10;
            Rect back = backView->frame();
            back.size.height = rowTop + 44;
            backView->setFrame(back);
            // backView starts at y 35 and is rowTop + 44 high, so rowTop + 79 puts the rule at its
            // bottom.
            lineView->setFrame({0, rowTop + 79, W, 1});
            cursor = 10;
        }
        // Each button starts 10 pt past the cursor, so the first in a row sits at x 20.
        auto button = Button::create(ButtonType::System, {cursor + 10, rowTop, w, 30});
        cursor = button->frame().maxX();
        lastBottom = button->frame().maxY();
        // The tag is the value's index in colorArray, which buttonAction passes on.
        button->setTag(index++);
        button->addTarget(this, &KHStandarableViewCell::buttonAction, ControlEvent::TouchUpInside);
        button->layer().cornerRadius = 10;
        button->layer().borderWidth = 0.5;
        button->layer().borderColor = Color::gray();
        button->titleLabel()->setFont(Font::systemFont(12));
        button->setTitle(text);
        // A value whose "defaults" is 1 is shown as chosen, white on red.
        const bool chosen = integerValue(valueAt(value, "defaults")) == 1;
        button->setBackgroundColor(chosen ? Color::red() : Color::white());
        button->setTitleColor(chosen ? Color::white() : Color::gray());
        backView->addSubview(button);
    }
    // An empty list gives 50; otherwise it is the last button's bottom plus 50, so a single row
    // gives 80.
    cellHight = colorArray.empty() ? 50 : lastBottom + 35 + 15;
}

void KHStandarableViewCell::buttonAction(Button& sender) {
    auto d = deleagete.lock();
    if (d && indexPath) d->buttonAction(sender.tag(), *indexPath);
}
