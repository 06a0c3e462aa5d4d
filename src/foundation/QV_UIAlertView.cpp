/*
 * Alerts that can be their own delegate and pass each tapped button index to clickBlock. Each
 * convenience overload of showMessage fills in a default title, delegate or buttons and forwards
 * to the five-argument one, which builds, shows and returns the alert.
 */
#include "foundation/QV_UIAlertView.h"

std::shared_ptr<QV_UIAlertView> QV_UIAlertView::create() {
    auto alert = std::make_shared<QV_UIAlertView>();
    // shared_from_this needs the object to be owned by a shared_ptr already, so this step must
    // follow make_shared.
    alert->setDelegate(std::static_pointer_cast<QV_UIAlertView>(alert->shared_from_this()));
    alert->setTitle("");
    return alert;
}

std::shared_ptr<QV_UIAlertView> QV_UIAlertView::showMessage(const std::string& message, const std::string& cancelTitle) {
    // Default title, no delegate and a single cancel button.
    return showMessage(message, {}, "提示", cancelTitle, std::nullopt);
}

std::shared_ptr<QV_UIAlertView> QV_UIAlertView::showMessage(const std::string& message,
                                                            std::weak_ptr<platform::AlertViewDelegate> delegate,
                                                            const std::string& cancelTitle) {
    return showMessage(message, std::move(delegate), "提示", cancelTitle, std::nullopt);
}

std::shared_ptr<QV_UIAlertView> QV_UIAlertView::showMessage(const std::string& message, const std::string& cancelTitle,
                                                            const std::string& otherButtonTitle) {
    // Two buttons: the cancel button, then the other one.
    return showMessage(message, {}, "提示", cancelTitle, otherButtonTitle);
}

std::shared_ptr<QV_UIAlertView> QV_UIAlertView::showMessage(const std::string& message, const std::string& title,
                                                            std::optional<std::string> cancelTitle,
                                                            std::optional<std::string> otherButtonTitle) {
    return showMessage(message, {}, title, std::move(cancelTitle), std::move(otherButtonTitle));
}

std::shared_ptr<QV_UIAlertView> QV_UIAlertView::showMessage(const std::string& message,
                                                            std::weak_ptr<platform::AlertViewDelegate> delegate,
                                                            const std::string& title,
                                                            std::optional<std::string> cancelTitle,
                                                            std::optional<std::string> otherButtonTitle) {
    auto alert = std::make_shared<QV_UIAlertView>();
    alert->setTitle(title);
    alert->setMessage(message);
    // The cancel button is added before the other one.
    if (cancelTitle) alert->addCancleTitle(*cancelTitle);
    if (otherButtonTitle) alert->addButtonTitle(*otherButtonTitle);
    // An empty weak_ptr, as the overloads without a delegate pass, counts as expired, so the alert
    // becomes its own delegate and taps reach clickBlock; a delegate that is already gone is
    // replaced the same way.
    if (delegate.expired()) delegate = std::static_pointer_cast<QV_UIAlertView>(alert->shared_from_this());
    alert->setDelegate(std::move(delegate));
    alert->show();
    return alert;
}

// The animated flag is not used; the dismissal always animates.
void QV_UIAlertView::dismissAnimated(bool) { dismissWithClickedButtonIndex(cancelButtonIndex(), true); }

// The index addButtonWithTitle returns becomes the cancel index, which dismissAnimated later
// closes through.
void QV_UIAlertView::addCancleTitle(const std::string& title) { setCancelButtonIndex(addButtonWithTitle(title)); }

void QV_UIAlertView::addButtonTitle(const std::string& title) { addButtonWithTitle(title); }

void QV_UIAlertView::clickedButtonAtIndex(platform::AlertView&, long buttonIndex) {
    // With no clickBlock set, a tap does nothing here.
    if (clickBlock) clickBlock(*this, buttonIndex);
}
