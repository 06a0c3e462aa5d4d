/*
 * Lays out the message row once in its constructor. It gives the cell a fixed 80-point height at
 * the screen's width and places every view by absolute frames from that width.
 */
#include "member/MessageBoxTableViewCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

MessageBoxTableViewCell::MessageBoxTableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().width();
    setFrame({0, 0, W, 80});
    setBackgroundColor(Color::white());

    imageTitleView = std::make_shared<ImageView>(Rect(10, 10, 60, 60));
    contentView()->addSubview(imageTitleView);
    // Over the picture's top-right corner.
    redView = std::make_shared<View>(Rect(65, 5, 10, 10));
    redView->setBackgroundColor(Color::red());
    redView->setAlpha(0.9);
    // A 5-point radius on the 10-point square makes the dot round.
    redView->layer().cornerRadius = 5;
    contentView()->addSubview(redView);

    // The heading ends 100 points from the right edge; the right-aligned time label fills the last
    // 190 points before a 10-point margin.
    projectLabel = std::make_shared<Label>(Rect(80, 10, W - 180, 30));
    projectLabel->setTextColor(Color::rgb(45, 151, 199));
    projectLabel->setTextAlignment(TextAlignment::Left);
    projectLabel->setFont(Font::systemFont(16));
    contentView()->addSubview(projectLabel);

    messageLabel = std::make_shared<Label>(Rect(80, 40, W - 90, 40));
    messageLabel->setTextColor(Color::gray());
    messageLabel->setTextAlignment(TextAlignment::Left);
    messageLabel->setFont(Font::systemFont(14));
    // Two lines fill the 40 points below the heading down to the row's bottom.
    messageLabel->setNumberOfLines(2);
    contentView()->addSubview(messageLabel);

    timeLabel = std::make_shared<Label>(Rect(W - 200, 10, 190, 30));
    timeLabel->setTextColor(Color::gray());
    timeLabel->setTextAlignment(TextAlignment::Right);
    timeLabel->setFont(Font::systemFont(13));
    contentView()->addSubview(timeLabel);
}
