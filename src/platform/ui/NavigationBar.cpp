/*
 * Lays out a navigation bar from two navigation items: the top one and the one below it. Each look
 * property comes from the bar's own override, falling back to a shared static appearance.
 * showItems swaps the items, moves the change handler to the new top item so its edits trigger
 * layout, and asks for layout. layoutSubviews then removes every view it placed last time and
 * rebuilds them in order: left items or the back button, then right items, then the title centred
 * between them. Tapping the back button runs the current back action.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kMargin = 16;
constexpr double kSpacing = 8;
}  // namespace

NavigationBar::NavigationBar()
    : View(Rect(0, kStatusBarHeight, 0, kHeight)),
      titleLabel_(std::make_shared<Label>()),
      backButton_(Button::create(ButtonType::System)) {
    titleLabel_->setTextAlignment(TextAlignment::Center);
    backButton_->addTarget(
        [this](Control&) {
            // The strong reference keeps the bar alive while the action runs. The action is copied
            // so that replacing backAction_ during the call cannot destroy the function that is
            // running.
            auto keep = weak_from_this().lock();
            auto action = backAction_;
            if (action) action();
        },
        ControlEvent::TouchUpInside);
}

NavigationBarAppearance& NavigationBar::appearance() {
    // A function-local static: one appearance shared by every bar, created on first use.
    static NavigationBarAppearance look;
    return look;
}

void NavigationBar::resetAppearance() {
    appearance() = NavigationBarAppearance{};
}

Color NavigationBar::titleColor() const {
    // The chain is the bar's own colour, then the appearance colour, then black.
    return titleColor_.value_or(appearance().titleColor.value_or(Color::black()));
}

Font NavigationBar::titleFont() const {
    return titleFont_.value_or(appearance().titleFont.value_or(Font::boldSystemFont(17)));
}

Image NavigationBar::backgroundImage() const {
    // A null image on the bar means the appearance's image is used.
    return backgroundImage_.isNull() ? appearance().backgroundImage : backgroundImage_;
}

Color NavigationBar::barTintColor() const {
    return barTintColor_.value_or(appearance().barTintColor.value_or(Color::rgb(247, 247, 247)));
}

Color NavigationBar::itemTintColor() const {
    return itemTint_.value_or(appearance().tintColor.value_or(Color::systemBlue()));
}

void NavigationBar::setTitleTextAttributes(std::optional<Color> color, std::optional<Font> font) {
    titleColor_ = color;
    titleFont_ = font;
    setNeedsLayout();
}

bool NavigationBar::isTranslucent() const {
    // An explicit setting wins. Otherwise the bar is translucent exactly when neither the bar nor
    // the appearance supplies a background image.
    if (translucent_) return *translucent_;
    return backgroundImage().isNull();
}

void NavigationBar::showItems(std::shared_ptr<NavigationItem> top,
                              std::shared_ptr<NavigationItem> back) {
    // The outgoing top item's handler is cleared so its later edits no longer relayout this bar.
    if (top_ && top_ != top) top_->setChangeHandler({});
    top_ = std::move(top);
    back_ = std::move(back);
    if (top_) {
        // The handler captures the bar weakly, so the item holding it does not keep the bar alive.
        std::weak_ptr<View> weak = weak_from_this();
        top_->setChangeHandler([weak] {
            if (auto bar = weak.lock()) bar->setNeedsLayout();
        });
    }
    setNeedsLayout();
}

std::shared_ptr<View> NavigationBar::leftView() const {
    if (!leftViews_.empty()) return leftViews_.front();
    return backButton();
}

std::shared_ptr<View> NavigationBar::rightView() const {
    return rightViews_.empty() ? nullptr : rightViews_.front();
}

void NavigationBar::layoutSubviews() {
    // Rebuilt from the items every time: items are few and change rarely.
    for (auto& v : leftViews_) v->removeFromSuperview();
    for (auto& v : rightViews_) v->removeFromSuperview();
    if (titleView_) titleView_->removeFromSuperview();
    titleLabel_->removeFromSuperview();
    backButton_->removeFromSuperview();
    leftViews_.clear();
    rightViews_.clear();
    titleView_.reset();
    backButtonShown_ = false;
    // The tint is resolved again on every layout, so changes to the appearance take effect on the
    // next pass.
    setTintColor(itemTintColor());
    // With no top item the bar stays empty after the clearing above.
    if (!top_) return;

    Rect b = bounds();
    double h = b.height();
    // Keeps the view's own size, centres it vertically and adds it to the bar.
    auto place = [&](const std::shared_ptr<View>& v, double x) {
        Rect f = v->frame();
        v->setFrame(Rect(x, (h - f.height()) / 2, f.width(), f.height()));
        addSubview(v);
    };

    // Left items are packed from the 16-point margin, each placed 8 points past the previous one's
    // right edge. For example, a 30-wide item sits at x 16 and the next at x 54.
    double left = kMargin;
    for (auto& item : top_->leftBarButtonItems()) {
        auto v = item->barView();
        if (!v) continue;
        place(v, left);
        left = v->frame().maxX() + kSpacing;
        leftViews_.push_back(v);
    }
    // The back button appears only with no left items, an item below, and the top item not hiding
    // it. Its title comes from the lower item's back item, then the lower item's title, then a
    // fixed fallback.
    if (leftViews_.empty() && back_ && !top_->hidesBackButton()) {
        std::string title =
            back_->backBarButtonItem() ? back_->backBarButtonItem()->title() : back_->title();
        if (title.empty()) title = "返回";
        backButton_->setTitle(title);
        backButton_->titleLabel()->setFont(Font::systemFont(17));
        // The button is sized to its title, given the full bar height, and placed half a margin
        // (8) from the left.
        Size s = backButton_->sizeThatFits(Size{});
        backButton_->setFrame(Rect(0, 0, s.width, h));
        place(backButton_, kMargin / 2);
        left = backButton_->frame().maxX() + kSpacing;
        backButtonShown_ = true;
    }

    // Right items are packed inward from the right margin, so the first item in the list sits
    // nearest the edge.
    double right = b.width() - kMargin;
    for (auto& item : top_->rightBarButtonItems()) {
        auto v = item->barView();
        if (!v) continue;
        place(v, right - v->frame().width());
        right = v->frame().x() - kSpacing;
        rightViews_.push_back(v);
    }

    if (top_->titleView()) {
        titleView_ = top_->titleView();
        Rect f = titleView_->frame();
        double x = (b.width() - f.width()) / 2;
        // The title view is centred, then clamped to fit between the left and right edges, with
        // the left edge winning. With width 320, left 100, right 250 and view width 200: the
        // centre gives 60, min gives 50, max gives 100.
        x = std::max(left, std::min(x, right - f.width()));
        titleView_->setFrame(Rect(x, (h - f.height()) / 2, f.width(), f.height()));
        addSubview(titleView_);
    } else if (!top_->title().empty()) {
        titleLabel_->setText(top_->title());
        titleLabel_->setFont(titleFont());
        titleLabel_->setTextColor(titleColor());
        Size s = titleLabel_->sizeThatFits(Size{});
        // An equal inset on both sides keeps the title truly centred. With width 320, left 80 and
        // right 280, the inset is 80, the room is 160, and a wider title is cut to 160 at x 80.
        double inset = std::max(left, b.width() - right);
        double room = std::max(0.0, b.width() - 2 * inset);
        double w = std::min(s.width, room);
        titleLabel_->setFrame(Rect((b.width() - w) / 2, (h - s.height) / 2, w, s.height));
        addSubview(titleLabel_);
    }
}

}  // namespace platform
