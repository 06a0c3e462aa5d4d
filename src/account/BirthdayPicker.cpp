/*
 * Builds a date wheel and its three-button toolbar on first use, both sized from the host view's
 * frame. It then moves them between a resting place just past the host's bottom edge and a shown
 * place against it. selectDate is what adds the toolbar and the wheel to the host, so show, hide
 * and pickedDay each call it first. With the host gone, both views are made from an empty rect and
 * never added, and show and hide do nothing.
 */
#include "account/BirthdayPicker.h"

#include "foundation/UIBarButtonItem_Extension.h"
#include "platform/core/RunLoop.h"
#include "platform/text/DateFormat.h"

using namespace platform;

namespace {
constexpr double kWheelHeight = 216;
constexpr double kToolbarHeight = 30;
const Color kGroupTableBackground = Color::rgb(239, 239, 244);
}  // namespace

BirthdayPicker::BirthdayPicker(std::weak_ptr<View> host, Actions actions, std::optional<double> maximumDate)
    : host_(std::move(host)), actions_(std::move(actions)), maximumDate_(maximumDate) {}

std::shared_ptr<Toolbar> BirthdayPicker::toolBar() {
    // Made once; later calls return the same toolbar.
    if (toolBar_) return toolBar_;
    auto host = host_.lock();
    const Rect bounds = host ? host->frame() : Rect();
    toolBar_ = std::make_shared<Toolbar>(Rect(0, bounds.height(), bounds.width(), kToolbarHeight));
    toolBar_->setBackgroundColor(kGroupTableBackground);
    // Each button runs its action only when one was given, so an empty entry in Actions leaves
    // that button doing nothing.
    auto item = [](const std::string& title, const std::function<void()>& action) {
        auto made = UIBarButtonItem_Extension::itemWithTitle(title, [action] {
            if (action) action();
        });
        if (const auto& view = made->customView()) view->setTintColor(Color::rgb(251, 124, 175));
        return made;
    };
    toolBar_->setItems({item("取消", actions_.docancel), item("清空", actions_.doclear), BarButtonItem::flexibleSpace(),
                        item("完成", actions_.done)});
    return toolBar_;
}

std::shared_ptr<DatePicker> BirthdayPicker::selectDate() {
    if (selectDate_) return selectDate_;
    auto host = host_.lock();
    const Rect bounds = host ? host->frame() : Rect();
    selectDate_ = std::make_shared<DatePicker>(Rect(0, bounds.height(), bounds.width(), kWheelHeight));
    selectDate_->setBackgroundColor(kGroupTableBackground);
    selectDate_->setDatePickerMode(DatePickerMode::Date);
    selectDate_->setDate(RunLoop::main().clock().now());
    if (maximumDate_) selectDate_->setMaximumDate(*maximumDate_);
    if (host) {
        host->addSubview(toolBar());
        host->addSubview(selectDate_);
    }
    return selectDate_;
}

void BirthdayPicker::show() {
    auto wheel = selectDate();
    auto bar = toolBar();
    auto host = host_.lock();
    if (!host) return;
    const double h = host->frame().height();
    // With a host 600 high, the 216-high wheel's top goes to 384 and the toolbar's to 354, right
    // above it.
    wheel->setFrame(Rect(0, h - wheel->frame().height(), wheel->frame().width(), wheel->frame().height()));
    bar->setFrame(Rect(0, h - wheel->frame().height() - kToolbarHeight, bar->frame().width(), kToolbarHeight));
}

void BirthdayPicker::hide() {
    auto wheel = selectDate();
    auto bar = toolBar();
    auto host = host_.lock();
    if (!host) return;
    const double h = host->frame().height();
    // Both tops go to the host's height, just past its bottom edge.
    wheel->setFrame(Rect(0, h, wheel->frame().width(), wheel->frame().height()));
    bar->setFrame(Rect(0, h, bar->frame().width(), kToolbarHeight));
}

std::string BirthdayPicker::pickedDay() {
    // Gregorian, whatever the device's calendar, so the shop reads the day as written.
    return DateFormat::format(selectDate()->date(), "yyyy-MM-dd", "en_US_POSIX");
}
