/*
 * Lays out the category tile's eight buttons in four rows of two, sized from the goods tile width.
 * A fill titles and shows as many buttons as there are entries, and a tap reports the button's tag
 * to a delegate held weakly.
 */
#include "catalogue/HomePageLabelCell.h"

#include "catalogue/HomePageCell.h"
#include "foundation/Value.h"

using namespace platform;

HomePageLabelCell::HomePageLabelCell(Rect frame) : CollectionViewCell(frame) {
    const double tw = HomePageCell::tileWidth();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 2; ++c) {
            // Column c starts at 10 + c · tw/2 and is tw/2 − 10 wide. Each row is (tw + 70)/4
            // high, with 10 points between rows. For tw 182.5, rows are 63.125 high and start at y
            // 0, 73.125, 146.25 and 219.375.
            auto button = Button::create(
                ButtonType::System, Rect(10 + c * tw / 2, r * 10 + r * (tw + 70) / 4, tw / 2 - 10, (tw + 70) / 4));
            // Tag 2r + c numbers the buttons 0 to 7 in reading order, the same order as the
            // entries that setCategoryListVoArray and the delegate index.
            button->setTag(2 * r + c);
            button->setBackgroundColor(Color::white());
            button->setTitleColor(Color::white(0.4, 1));
            button->titleLabel()->setFont(Font::systemFont(12));
            button->addTarget(this, &HomePageLabelCell::buttonDidClick, ControlEvent::TouchUpInside);
            contentView()->addSubview(button);
            array.push_back(button);
        }
    }
}

void HomePageLabelCell::setCategoryListVoArray(const std::vector<std::shared_ptr<categoryListVo>>& categories) {
    for (std::size_t i = 0; i < array.size(); ++i) {
        // A null entry hides its button, like a missing one, so a reused tile never shows an
        // earlier title.
        if (i < categories.size() && categories[i]) {
            array[i]->setTitle(shownText(categories[i]->gcName));
            array[i]->setHidden(false);
        } else {
            array[i]->setHidden(true);
        }
    }
}

void HomePageLabelCell::buttonDidClick(Button& button) {
    auto d = delegate.lock();
    // Nothing is reported once the delegate is gone or before an index path is set.
    if (d && indexPath) d->labelButtonDidClick(*indexPath, button.tag());
}
