/*
 * Turns a bar item into the view a bar shows: the custom view when set, otherwise a system button
 * built once from the title or image and cached in madeView_. Setters that change the button's
 * content drop the cache so the next barView builds it anew, while tint and enabled state go
 * straight into the existing button.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Button.h"

namespace platform {

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView)
    : customView_(std::move(customView)) {}

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style,
                             std::function<void()> action)
    : title_(std::move(title)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(Image image, BarButtonItemStyle style, std::function<void()> action)
    : image_(std::move(image)), style_(style), action_(std::move(action)) {}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
    // No custom view here; only the flag marks the item as flexible space.
    auto item = std::make_shared<BarButtonItem>(std::shared_ptr<View>());
    item->flexibleSpace_ = true;
    return item;
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
    customView_ = std::move(view);
}

void BarButtonItem::setTitle(const std::string& title) {
    title_ = title;
    madeView_.reset();
}

void BarButtonItem::setImage(const Image& image) {
    image_ = image;
    madeView_.reset();
}

void BarButtonItem::setTintColor(const Color& color) {
    tintColor_ = color;
    if (madeView_) madeView_->setTintColor(color);
}

void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (auto b = std::dynamic_pointer_cast<Button>(madeView_)) b->setEnabled(enabled);
}

std::shared_ptr<View> BarButtonItem::barView() {
    if (customView_) return customView_;
    if (madeView_) return madeView_;
    auto button = Button::create(ButtonType::System);
    if (!image_.isNull()) button->setImage(image_);
    if (!title_.empty()) {
        button->setTitle(title_);
        button->titleLabel()->setFont(style_ == BarButtonItemStyle::Done ? Font::boldSystemFont(17)
                                                                         : Font::systemFont(17));
    }
    button->setEnabled(enabled_);
    if (tintColor_) button->setTintColor(*tintColor_);
    std::weak_ptr<void> token = lifeToken();
    button->addTarget(
        [this, token](Control&) {
            if (token.expired()) return;
            auto keep = weak_from_this().lock();
            auto action = action_;
            if (action) action();
        },
        ControlEvent::TouchUpInside);
    Size s = button->sizeThatFits(Size{});
    // The width is the fitted width but at least 30; the height is always 30. A 22-point title
    // gets a 30 × 30 frame.
    button->setFrame(Rect(0, 0, std::max(s.width, 30.0), 30));
    madeView_ = button;
    return button;
}

}  // namespace platform
