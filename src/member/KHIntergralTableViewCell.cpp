/*
 * Builds a points-log row from three labels and fills it from one JSON entry. The description and
 * the time are stacked on the left, each three quarters of the screen wide. The points change sits
 * right-aligned in the last quarter and spans the full 70-point height.
 */
#include "member/KHIntergralTableViewCell.h"

#include "foundation/UIColor_KNColor.h"
#include "foundation/Value.h"
#include "platform/text/DateFormat.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

std::shared_ptr<Label> rowLabel(Rect frame, double fontSize, const Color& color) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(color);
    return label;
}

}  // namespace

KHIntergralTableViewCell::KHIntergralTableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double W = Screen::main().width();
    contentLabel = rowLabel(Rect(20, 10, W * 3 / 4, 30), 15, UIColor_KNColor::colorWithR(102, 102, 102));
    contentView()->addSubview(contentLabel);
    timeLabel = rowLabel(Rect(20, 40, W * 3 / 4, 20), 13, UIColor_KNColor::colorWithR(204, 204, 204));
    contentView()->addSubview(timeLabel);
    // Starts 10 points left of the three-quarter mark and is a quarter wide, so its right edge
    // sits 10 points inside the screen edge; on a 375-wide screen that is x 271.25, width 93.75,
    // ending at 365.
    numberLabel = rowLabel(Rect(W * 3 / 4 - 10, 0, W / 4, 70), 30, UIColor_KNColor::themeColor());
    numberLabel->setTextAlignment(TextAlignment::Right);
    contentView()->addSubview(numberLabel);
}

std::string KHIntergralTableViewCell::timeText(const Json* addTime) {
    // The value's text is read as a whole number of seconds, and that number is what gets
    // formatted.
    const double seconds = static_cast<double>(integerValueOf(textOf(addTime)));
    return DateFormat::format(seconds, "yyyy-MM-dd hh:mm:ss");
}

void KHIntergralTableViewCell::showEntry(const Json& entry) {
    contentLabel->setText(shownText(valueAt(entry, "pl_desc")));
    timeLabel->setText(timeText(valueAt(entry, "pl_addtime")));
    numberLabel->setText(shownTextAt(entry, "pl_points"));
    setSelectionStyle(TableViewCellSelectionStyle::None);
}
