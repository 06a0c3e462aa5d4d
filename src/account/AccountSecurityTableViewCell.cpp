/*
 * Builds the whole security row once, in the constructor. It makes a white bordered card inset 10
 * pt from each screen edge, holding the title on the left, the grey right-aligned value and an
 * arrow. The two labels stay public so the table can fill them for each row.
 */
#include "account/AccountSecurityTableViewCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

using namespace platform;

AccountSecurityTableViewCell::AccountSecurityTableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double W = Screen::main().width();
    setBackgroundColor(Color::clear());
    setSelectionStyle(TableViewCellSelectionStyle::None);
    auto card = std::make_shared<View>(Rect(10, 0, W - 20, 49));
    card->setBackgroundColor(Color::white());
    card->layer().borderWidth = 1;
    card->layer().borderColor = Color::rgb(221, 221, 221);
    card->layer().cornerRadius = 5;
    contentView()->addSubview(card);

    titleLabel = std::make_shared<Label>(Rect(10, 0, 150, 49));
    titleLabel->setTextColor(Color::black());
    titleLabel->setFont(Font::systemFont(15));
    titleLabel->setTextAlignment(TextAlignment::Left);
    card->addSubview(titleLabel);

    // The value label runs from x 165 to W - 55 inside the card, 5 pt short of the arrow at W -
    // 50. On a 375-pt screen that is 165–320, with the arrow at 325–345.
    describLabel = std::make_shared<Label>(Rect(165, 0, W - 220, 49));
    describLabel->setTextColor(Color::rgb(204, 204, 204));
    describLabel->setFont(Font::systemFont(14));
    describLabel->setTextAlignment(TextAlignment::Right);
    describLabel->setNumberOfLines(1);
    card->addSubview(describLabel);

    auto arrow = std::make_shared<ImageView>(Rect(card->frame().width() - 30, 14.5, 20, 20));
    arrow->setImage(Image::named("arrow"));
    card->addSubview(arrow);
}
