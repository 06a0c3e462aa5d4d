/*
 * Builds an activity row in the constructor and forwards a tap on its check button, with the row's
 * index path, to the weak delegate.
 */
#include "cart/KHActicityTableViewCell.h"

#include "platform/ui/Screen.h"

using namespace platform;

KHActicityTableViewCell::KHActicityTableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    const double W = Screen::main().width();
    titleLable = std::make_shared<Label>(Rect{10, 10, W, 17});
    titleLable->setFont(Font::systemFont(16));
    titleLable->setTextColor(Color::black());
    contentView()->addSubview(titleLable);

    descriptionLable = std::make_shared<Label>(Rect{10, 37, W, 17});
    descriptionLable->setFont(Font::systemFont(14));
    descriptionLable->setTextColor(Color::gray());
    contentView()->addSubview(descriptionLable);

    slecBtn = Button::create(ButtonType::Custom, {W - 40, 27, 20, 20});
    slecBtn->addTarget(this, &KHActicityTableViewCell::isSlectActicity, ControlEvent::TouchUpInside);
    // model is still empty while the constructor runs, so the button always starts with
    // uncheck_icon.
    slecBtn->setBackgroundImage(Image::named(model && model->isSlect == "1" ? "cart_y" : "uncheck_icon"));
    contentView()->addSubview(slecBtn);

    view = std::make_shared<View>(Rect{10, 74, W - 20, 1});
    view->setBackgroundColor(Color::rgb(204, 204, 204));
    contentView()->addSubview(view);
}

void KHActicityTableViewCell::isSlectActicity() {
    auto target = deleagete.lock();
    // A tap does nothing unless both the delegate and the row's indexPath are set.
    if (target && indexPath) target->selectedActivityBtnClick(*indexPath);
}
