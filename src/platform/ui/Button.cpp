/*
 * Lays out a control made of an image view under a title label, with titles, attributed titles,
 * title colours, images and background images kept per control state. Each setter that changes
 * what is shown calls updateContent, which copies the current state's values into the subviews and
 * asks for layout. layoutSubviews applies them again, then places image and title side by side
 * inside the content insets, each moved by its own insets. sizeThatFits measures the same parts.
 */
#include "platform/ui/Button.h"

#include <algorithm>

namespace platform {

namespace {
// Maps are keyed by the whole state bit mask.
unsigned key(ControlState s) {
    return static_cast<unsigned>(s);
}
}  // namespace

template <class V>
std::optional<V> Button::lookup(const std::map<unsigned, V>& m, ControlState state) {
    // Only an exact match for the mask counts, then the Normal entry. With no Highlighted|Selected
    // entry, that state takes Normal's value even when Highlighted has one.
    if (auto it = m.find(key(state)); it != m.end()) return it->second;
    if (auto it = m.find(key(ControlState::Normal)); it != m.end()) return it->second;
    return std::nullopt;
}

Button::Button(ButtonType type, Rect frame)
    : Control(frame),
      type_(type),
      titleLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
    titleLabel_->setFont(Font::systemFont(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setHidden(true);
    imageView_->setHidden(true);
    // The image sits under the title, as on the phone.
    addSubview(imageView_);
    addSubview(titleLabel_);
    updateContent();
}

std::shared_ptr<Button> Button::create(ButtonType type, Rect frame) {
    return std::make_shared<Button>(type, frame);
}

void Button::setTitle(const std::string& title, ControlState state) {
    titles_[key(state)] = title;
    // A plain title removes the attributed title for the same state, because currentTitle prefers
    // attributed titles.
    attributedTitles_.erase(key(state));
    updateContent();
}

std::optional<std::string> Button::title(ControlState state) const {
    return lookup(titles_, state);
}

void Button::setAttributedTitle(const AttributedString& title, ControlState state) {
    attributedTitles_[key(state)] = title;
    updateContent();
}

void Button::setTitleColor(const Color& color, ControlState state) {
    titleColors_[key(state)] = color;
    updateContent();
}

Color Button::titleColor(ControlState state) const {
    // Colours set per state come first. A system button then uses a light grey when the Disabled
    // bit is set and the tint otherwise; any other type uses white.
    if (auto c = lookup(titleColors_, state)) return *c;
    if (type_ == ButtonType::System) {
        if (static_cast<unsigned>(state) & key(ControlState::Disabled)) return Color::white(0.8, 1);
        return tintColor();
    }
    return Color::white();
}

void Button::setImage(const Image& image, ControlState state) {
    images_[key(state)] = image;
    updateContent();
}

Image Button::image(ControlState state) const {
    return lookup(images_, state).value_or(Image{});
}

void Button::setBackgroundImage(const Image& image, ControlState state) {
    backgroundImages_[key(state)] = image;
}

Image Button::backgroundImage(ControlState state) const {
    return lookup(backgroundImages_, state).value_or(Image{});
}

std::string Button::currentTitle() const {
    if (auto a = lookup(attributedTitles_, state())) return a->string();
    return lookup(titles_, state()).value_or("");
}

std::optional<AttributedString> Button::currentAttributedTitle() const {
    return lookup(attributedTitles_, state());
}

void Button::stateChanged() {
    updateContent();
}

void Button::updateContent() {
    applyContent();
    setNeedsLayout();
}

void Button::applyContent() {
    if (auto a = currentAttributedTitle())
        titleLabel_->setAttributedText(*a);
    else
        titleLabel_->setText(currentTitle());
    titleLabel_->setTextColor(currentTitleColor());
    // An empty title or a null image hides its view, so layout leaves it out.
    titleLabel_->setHidden(titleLabel_->text().empty());
    imageView_->setImage(currentImage());
    imageView_->setHidden(currentImage().isNull());
}

void Button::layoutSubviews() {
    // Content is applied again so the sizes measured below match the current state.
    applyContent();
    Rect b = bounds();
    Rect content(contentInsets_.left, contentInsets_.top,
                 std::max(0.0, b.width() - contentInsets_.left - contentInsets_.right),
                 std::max(0.0, b.height() - contentInsets_.top - contentInsets_.bottom));
    Size imageSize = imageView_->isHidden() ? Size{} : currentImage().size();
    imageSize.width = std::min(imageSize.width, content.width());
    imageSize.height = std::min(imageSize.height, content.height());
    Size titleSize = titleLabel_->isHidden() ? Size{} : titleLabel_->sizeThatFits(Size{});
    // The title is narrowed to the room left beside the image.
    titleSize.width = std::min(titleSize.width, std::max(0.0, content.width() - imageSize.width));
    titleSize.height = std::min(titleSize.height, content.height());

    // Centred example: content 100 wide, image 20 and title 40 give a total of 60 and x = 20, so
    // the image starts at 20 and the title at 40.
    double total = imageSize.width + titleSize.width;
    double x = content.x();
    switch (contentHorizontalAlignment()) {
        case ContentHorizontalAlignment::Left:
            break;
        case ContentHorizontalAlignment::Right:
            x = content.maxX() - total;
            break;
        default:
            x = content.x() + (content.width() - total) / 2;
            break;
    }
    // Centred vertically, a 20-point part in 44 points of content sits 12 below the content's top.
    auto yFor = [&](double h) {
        switch (contentVerticalAlignment()) {
            case ContentVerticalAlignment::Top:
                return content.y();
            case ContentVerticalAlignment::Bottom:
                return content.maxY() - h;
            default:
                return content.y() + (content.height() - h) / 2;
        }
    };
    // Edge insets move each part: by half their difference when centred, as
    // on the phone, so the common swap trick (-w, +w) moves a part by w.
    auto shift = [&](const EdgeInsets& in) {
        switch (contentHorizontalAlignment()) {
            case ContentHorizontalAlignment::Left:
                // Left alignment moves a part by its left inset and right alignment by minus its
                // right inset. The vertical move is always half of top minus bottom.
                return Point{in.left, (in.top - in.bottom) / 2};
            case ContentHorizontalAlignment::Right:
                return Point{-in.right, (in.top - in.bottom) / 2};
            default:
                return Point{(in.left - in.right) / 2, (in.top - in.bottom) / 2};
        }
    };
    Point is = shift(imageInsets_);
    Point ts = shift(titleInsets_);
    imageView_->setFrame(
        Rect(x + is.x, yFor(imageSize.height) + is.y, imageSize.width, imageSize.height));
    titleLabel_->setFrame(Rect(x + imageSize.width + ts.x, yFor(titleSize.height) + ts.y,
                               titleSize.width, titleSize.height));
}

Size Button::sizeThatFits(Size) const {
    // The proposed size is ignored. A 20 × 20 image with a 50 × 18 title and no insets needs 70 ×
    // 20; a larger background image, say 100 × 44, raises the result to its size.
    Size image = currentImage().size();
    Size title = currentTitle().empty() ? Size{} : titleLabel_->sizeThatFits(Size{});
    Size content{image.width + title.width + contentInsets_.left + contentInsets_.right,
                 std::max(image.height, title.height) + contentInsets_.top + contentInsets_.bottom};
    Size bg = currentBackgroundImage().size();
    return Size{std::max(content.width, bg.width), std::max(content.height, bg.height)};
}

}  // namespace platform
