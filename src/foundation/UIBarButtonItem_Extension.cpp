/*
 * Builds navigation-bar items whose views are custom buttons, or a container holding one, and
 * wires each button's touch-up-inside to an optional action. titleItem holds the setup shared by
 * the two text variants, which differ only in frame and font. attach is the one place where an
 * action meets a button. Each public method creates the button, sizes it, attaches the action and
 * wraps the view in a new BarButtonItem.
 */
#include "foundation/UIBarButtonItem_Extension.h"

#include "foundation/UIColor_KNColor.h"
#include "platform/text/Font.h"
#include "platform/ui/Button.h"

namespace {

using platform::Button;
using platform::ButtonType;
using platform::ControlEvent;
using platform::ControlState;
using platform::Rect;

// An empty action adds no target, so the button still shows and highlights but a tap runs nothing.
// The action is moved into the closure, which keeps it alive for as long as the button holds that
// target.
void attach(Button& button, UIBarButtonItem_Extension::Action action) {
    if (!action) return;
    button.addTarget([action = std::move(action)](platform::Control&) { action(); },
                     ControlEvent::TouchUpInside);
}

std::shared_ptr<platform::BarButtonItem> titleItem(const std::string& title, Rect frame,
                                                   const platform::Font& font,
                                                   UIBarButtonItem_Extension::Action action) {
    auto button = Button::create(ButtonType::Custom, frame);
    button->setTitle(title, ControlState::Normal);
    // These components are the same as UIColor_KNColor::themeColor.
    button->setTitleColor(UIColor_KNColor::colorWithR(251, 124, 175), ControlState::Normal);
    button->titleLabel()->setFont(font);
    button->titleLabel()->setTextAlignment(platform::TextAlignment::Center);
    attach(*button, std::move(action));
    return std::make_shared<platform::BarButtonItem>(button);
}

}  // namespace

std::shared_ptr<platform::BarButtonItem> UIBarButtonItem_Extension::itemWithImage(
    const std::string& imageName, const std::string& selectedImageName, Action action) {
    auto button = Button::create(ButtonType::Custom);
    button->setBackgroundImage(platform::Image::named(imageName), ControlState::Normal);
    button->setBackgroundImage(platform::Image::named(selectedImageName),
                               ControlState::Highlighted);
    // The size is read only after both images are set. It comes from the background image of the
    // button's current state, which is the normal one right after creation.
    platform::Size size = button->currentBackgroundImage().size();
    button->setFrame(Rect(0, 0, size.width, size.height));
    attach(*button, std::move(action));
    return std::make_shared<platform::BarButtonItem>(button);
}

std::shared_ptr<platform::BarButtonItem> UIBarButtonItem_Extension::itemWithTitle(
    const std::string& title, Action action) {
    return titleItem(title, Rect(0, 0, 35, 30), platform::Font::systemFont(15), std::move(action));
}

std::shared_ptr<platform::BarButtonItem> UIBarButtonItem_Extension::itemBigWithTitle(
    const std::string& title, Action action) {
    return titleItem(title, Rect(0, 0, 60, 30), platform::Font::named("Heiti SC", 15),
                     std::move(action));
}

std::shared_ptr<platform::BarButtonItem> UIBarButtonItem_Extension::itemChangeLocationWithImage(
    const std::string& imageName, const std::string& title, Action action) {
    auto container = std::make_shared<platform::View>(Rect(10, 0, 50, 44));
    container->setBackgroundColor(platform::Color::clear());
    container->setClipsToBounds(false);
    auto button = Button::create(ButtonType::System, Rect(10, 0, 44, 44));
    button->setTitle(title, ControlState::Normal);
    button->setBackgroundImage(platform::Image::named(imageName), ControlState::Normal);
    attach(*button, std::move(action));
    container->addSubview(button);
    return std::make_shared<platform::BarButtonItem>(container);
}
