/*
 * Shows the advertisement picture full screen, with a skip pill and a tap area below it, and
 * counts three seconds down on the pill. A repeating one-second timer drives timerFireMethod,
 * which updates the label. At zero it hides the view and, one second later, hands over to the app
 * delegate's home page. Skipping goes straight to the home page and stops the timer. Tapping the
 * advertisement passes dic to the delegate.
 */
#include "app/AdvertisingViewController.h"

#include "app/AppDelegate.h"
#include "foundation/Value.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

using platform::Button;
using platform::ButtonType;
using platform::Color;
using platform::ControlEvent;
using platform::Font;

std::shared_ptr<AdvertisingViewController> AdvertisingViewController::create(const Json& dic) {
    auto screen = std::shared_ptr<AdvertisingViewController>(new AdvertisingViewController());
    screen->dic = dic;
    return screen;
}

void AdvertisingViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    const double SW = platform::Screen::main().width();
    const auto bounds = view()->bounds();
    // The advertisement's picture arrives already loaded; here it is known by its address.
    auto picture = std::make_shared<platform::ImageView>(platform::Rect(0, 0, bounds.width(), bounds.height()));
    if (const Json* img = valueAt(dic, "imgLink"); img && img->is_string())
        picture->setImage(platform::Image::fromURL(img->get<std::string>()));
    picture->setUserInteractionEnabled(true);
    view()->addSubview(picture);

    // With SW = 375 the pill spans x 275 to 355, leaving a 20 pt right margin.
    auto skip = Button::create(ButtonType::System, {SW - 100, 40, 80, 30});
    skip->setBackgroundImage(platform::Image::named("translucent"));
    // A pill over the advertisement: the dimming picture is square, so the button rounds it.
    skip->layer().cornerRadius = 15;
    skip->setClipsToBounds(true);
    skip->addTarget(this, &AdvertisingViewController::buttonClick, ControlEvent::TouchUpInside);
    picture->addSubview(skip);

    timelabelF = std::make_shared<platform::Label>(platform::Rect(0, 5, 20, 20));
    timelabelF->setText("3");
    timelabelF->setFont(Font::systemFont(15));
    timelabelF->setTextAlignment(platform::TextAlignment::Center);
    timelabelF->setTextColor(Color::white());
    skip->addSubview(timelabelF);

    auto skipText = std::make_shared<platform::Label>(platform::Rect(20, 5, 60, 20));
    skipText->setBackgroundColor(Color::clear());
    skipText->setTextColor(Color::blue());
    skipText->setFont(Font::systemFont(12));
    skipText->setText("跳过广告>");
    skip->addSubview(skipText);

    // The tap area starts at y 70, where the pill (y 40 to 70) ends, so the two never overlap.
    auto advert = Button::create(ButtonType::System, {0, 70, SW, view()->frame().height() - 70});
    advert->setBackgroundColor(Color::clear());
    advert->addTarget(this, &AdvertisingViewController::button1Click, ControlEvent::TouchUpInside);
    picture->addSubview(advert);

    // This matches the label's first text. Ticks then show 2, then 1, and the third tick reaches
    // 0.
    problemsTimer = 3;
    timerCode = platform::Timer::scheduledTimer(
        1.0, true, platform::bindTarget(this, &AdvertisingViewController::timerFireMethod));
}

void AdvertisingViewController::timerFireMethod(platform::Timer& timer) {
    --problemsTimer;
    timelabelF->setText(format("%ld", problemsTimer));
    if (problemsTimer > 0) return;
    // The timer passed in is the one to stop. Setting alpha to 0 hides the view at once, and the
    // handover follows one second later.
    if (problemsTimer == 0) {
        timer.invalidate();
        // Fade out over one second, then into the signed-in client.
        view()->setAlpha(0);
        platform::RunLoop::main().schedule(platform::RunLoop::main().now() + 1.0, [] {
            // The delegate is looked up when the delayed block runs, not when it is scheduled.
            if (auto delegate = AppDelegate::shared()) delegate->loginHomePage();
        });
        return;
    }
    timerCode = nullptr;
}

void AdvertisingViewController::buttonClick() {
    if (auto delegate = AppDelegate::shared()) delegate->loginHomePage();
    // The timer is stopped after the handover, so a later tick cannot reach zero and call
    // loginHomePage a second time.
    if (timerCode) timerCode->invalidate();
    timerCode = nullptr;
}

void AdvertisingViewController::button1Click() {
    if (auto delegate = AppDelegate::shared()) delegate->loginAdvertising(dic);
}
