/*
 * Builds the first-launch guide and the launch-picture screen. viewDidLoad lays the three pictures
 * img1 to img3 side by side in a paging scroll view and calls intoButton, which creates the clear
 * button. Tapping that button runs login, which resets the session and replaces the window's root
 * with the log-in screen. BufferViewController picks its launch picture by screen size, puts it
 * under its other subviews, and then calls NetworkRequest.
 */
#include "app/GuideViewController.h"

#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/AppNavigation.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

using platform::Color;
using platform::Image;
using platform::ImageView;
using platform::Screen;

std::shared_ptr<GuideViewController> GuideViewController::create() {
    return std::shared_ptr<GuideViewController>(new GuideViewController());
}

void GuideViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    // Picture i sits at x = (i - 1)·W, so on a 375-wide view the pages start at 0, 375 and 750;
    // the scroll view itself is sized from the main screen, not from this view.
    const double W = view()->frame().width(), H = view()->frame().height();
    auto scroll = std::make_shared<platform::ScrollView>(platform::Rect(0, 0, Screen::main().width(), Screen::main().height()));
    scroll->setTag(20);
    scroll->setBounces(false);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setBackgroundColor(Color::white());
    view()->addSubview(scroll);
    for (int i = 1; i <= 3; ++i) {
        auto page = std::make_shared<ImageView>(Image::named(format("img%d", i)));
        page->setFrame({(i - 1) * W, 0, W, H});
        scroll->addSubview(page);
    }
    // intoButton must run first: it sets the `button` member that the next line adds.
    intoButton();
    scroll->addSubview(button);
    // Exactly three view widths of content, so paging stops on each picture and nothing lies past
    // the third.
    scroll->setContentSize({3 * W, H});
    scroll->setScrollEnabled(true);
    scroll->setDirectionalLockEnabled(true);
    scroll->setPagingEnabled(true);
}

void GuideViewController::intoButton() {
    const double W = view()->frame().width(), H = view()->frame().height();
    const double SW = Screen::main().width();
    // x starts on the third page (2W) plus a quarter of the screen width, and the button is half a
    // view wide. On a 375-point screen and view it spans x 843.75 to 1031.25 and covers the bottom
    // 15% of the height.
    button = platform::Button::create(platform::ButtonType::System, {2 * W + 0.25 * SW, 0.85 * H, 0.5 * W, 0.15 * H});
    button->setBackgroundColor(Color::clear());
    button->addTarget(this, &GuideViewController::login, platform::ControlEvent::TouchUpInside);
}

void GuideViewController::login() {
    Session::setMessageRemind(true);
    Session::setFirstLoad(true);
    Session::setUserid("0");
    // With no shared delegate nothing changes; otherwise the log-in screen, created with 1,
    // becomes the root inside a new navigation controller.
    if (auto delegate = AppDelegate::shared())
        delegate->window()->setRootViewController(addNavigationController(LoginViewController::create(1)));
}

std::shared_ptr<BufferViewController> BufferViewController::create() {
    return std::shared_ptr<BufferViewController>(new BufferViewController());
}

// Checked in order: point width 414, point width 375, pixel size 640×1136 (for example 320×568 at
// scale 2), then height 480. Any other screen gets "", and the picture stays empty.
std::string BufferViewController::launchImageName() {
    const auto& screen = Screen::main();
    if (screen.width() == 414) return "1242_2208";
    if (screen.width() == 375) return "750_1334";
    if (screen.width() * screen.scale() == 640 && screen.height() * screen.scale() == 1136) return "640_1136";
    if (screen.height() == 480) return "640_960";
    return "";
}

void BufferViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    auto picture = std::make_shared<ImageView>(platform::Rect(0, 0, view()->bounds().width(), view()->bounds().height()));
    const std::string name = launchImageName();
    if (!name.empty()) picture->setImage(Image::named(name));
    // Index 0 places the picture beneath every other subview of the view.
    view()->insertSubview(picture, 0);
    NetworkRequest();
}
