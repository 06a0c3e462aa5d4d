/*
 * A category tile whose picture and name views are made lazily on first access and added to the
 * content view. The picture is 70 high from y 5 and the name 25 high from y 75, both across the
 * tile's width. layoutSubviews re-applies those frames at the current width, so views made before
 * the tile got its final size still fit.
 */
#include "catalogue/GoodsFirstListCollectionViewCell.h"

using namespace platform;

GoodsFirstListCollectionViewCell::GoodsFirstListCollectionViewCell(Rect frame) : CollectionViewCell(frame) {
    setBackgroundColor(Color::white());
}

std::shared_ptr<ImageView> GoodsFirstListCollectionViewCell::imageView() {
    if (!imageView_) {
        // The width is read at first access; layoutSubviews corrects it if the tile is resized
        // later.
        imageView_ = std::make_shared<ImageView>(Rect(0, 5, frame().width(), 70));
        contentView()->addSubview(imageView_);
    }
    return imageView_;
}

std::shared_ptr<Label> GoodsFirstListCollectionViewCell::label() {
    if (!label_) {
        label_ = std::make_shared<Label>(Rect(0, 75, frame().width(), 25));
        label_->setTextColor(Color::gray());
        label_->setFont(Font::systemFont(13));
        label_->setTextAlignment(TextAlignment::Center);
        contentView()->addSubview(label_);
    }
    return label_;
}

// The collection sizes the tile after making it: the picture and the name
// follow its width.
void GoodsFirstListCollectionViewCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    const double width = frame().width();
    // Views never asked for stay null and are skipped.
    if (imageView_) imageView_->setFrame(Rect(0, 5, width, 70));
    if (label_) label_->setFrame(Rect(0, 75, width, 25));
}
