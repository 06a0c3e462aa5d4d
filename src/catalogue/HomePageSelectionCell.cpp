/*
 * Builds the booth tile at the booth tile width: a picture inset 10 points, with a centred
 * two-line name below it. The owner fills both.
 */
#include "catalogue/HomePageSelectionCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

double HomePageSelectionCell::tileWidth() { return (Screen::main().width() - 2) / 3; }

HomePageSelectionCell::HomePageSelectionCell(Rect frame) : CollectionViewCell(frame) {
    setBackgroundColor(Color::white());
    const double sb = tileWidth();
    imageView = std::make_shared<ImageView>(Rect(10, 10, sb - 20, sb - 30));
    contentView()->addSubview(imageView);
    nameLabel = std::make_shared<Label>(Rect(10, sb - 20, sb - 20, 40));
    nameLabel->setTextAlignment(TextAlignment::Center);
    nameLabel->setTextColor(Color::white(0.4, 1));
    nameLabel->setNumberOfLines(2);
    nameLabel->setFont(Font::systemFont(13));
    contentView()->addSubview(nameLabel);
}
