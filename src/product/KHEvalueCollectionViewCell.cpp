/*
 * Builds a full-screen photo page on black: the image view takes the screen's whole size, and a
 * delete button near the lower right sends the cell's index path to the weakly held delegate.
 */
#include "product/KHEvalueCollectionViewCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

KHEvalueCollectionViewCell::KHEvalueCollectionViewCell(Rect frame) : CollectionViewCell(frame) {
    const double W = Screen::main().width();
    const double H = Screen::main().height();
    setBackgroundColor(Color::black());
    imageView = std::make_shared<ImageView>();
    imageView->setFrame({0, 0, W, H});
    imageView->setBackgroundColor(Color::clear());
    imageView->setContentMode(ContentMode::ScaleAspectFit);
    contentView()->addSubview(imageView);
    // The button sits 80 pt in from the screen's right and bottom edges; on a 375-pt-wide screen
    // it starts at x 295.
    deleteButton = Button::create(ButtonType::System, {W - 80, H - 80, 70, 30});
    deleteButton->setTitle("删除");
    deleteButton->setTintColor(Color::rgb(251, 124, 175));
    deleteButton->titleLabel()->setFont(Font::systemFont(14));
    deleteButton->addTarget(this, &KHEvalueCollectionViewCell::buttonClick, ControlEvent::TouchUpInside);
    contentView()->addSubview(deleteButton);
}

void KHEvalueCollectionViewCell::buttonClick() {
    auto d = deleagete.lock();
    // Nothing is sent once the delegate is gone or while indexPax is still unset.
    if (d && indexPax) d->deleteButtonClick(*indexPax);
}
