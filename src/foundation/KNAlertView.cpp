/*
 * Builds and shows KNAlertView alerts. create makes an alert that is its own delegate. The
 * showMessage overloads all funnel into the six-argument form, which sets the title, message,
 * buttons and input style and then shows the alert. A button tap then comes back to
 * clickedButtonAtIndex, which runs one of the two blocks.
 */
#include "foundation/KNAlertView.h"

std::shared_ptr<KNAlertView> KNAlertView::create() {
    // The alert is made with make_shared first, so that it already has an owner when
    // shared_from_this is called.
    auto alert = std::make_shared<KNAlertView>();
    alert->setDelegate(std::static_pointer_cast<KNAlertView>(alert->shared_from_this()));
    return alert;
}

std::shared_ptr<KNAlertView> KNAlertView::showMessage(const std::string& message, std::optional<std::string> title,
                                                      std::optional<std::string> cancelBtnTitle, int style) {
    return showMessage(message, {}, std::move(title), std::move(cancelBtnTitle), std::nullopt, style);
}

std::shared_ptr<KNAlertView> KNAlertView::showMessage(const std::string& message, std::optional<std::string> title,
                                                      std::optional<std::string> cancelBtnTitle,
                                                      std::optional<std::string> otherBtnTitle, int style) {
    return showMessage(message, {}, std::move(title), std::move(cancelBtnTitle), std::move(otherBtnTitle), style);
}

std::shared_ptr<KNAlertView> KNAlertView::showMessage(const std::string& message,
                                                      std::weak_ptr<platform::AlertViewDelegate>,
                                                      std::optional<std::string> title,
                                                      std::optional<std::string> cancelBtnTitle,
                                                      std::optional<std::string> otherButtonTitle, int style) {
    auto alert = create();  // its own delegate, whatever was passed
    // Without a title, "提示" is shown.
    alert->setTitle(title.value_or("提示"));
    alert->setMessage(message);
    // The cancel button is added first, so when a cancel title is given it has index 0.
    if (cancelBtnTitle) alert->setCancelButtonIndex(alert->addButtonWithTitle(*cancelBtnTitle));
    if (otherButtonTitle) alert->addButtonWithTitle(*otherButtonTitle);
    using platform::AlertViewStyle;
    switch (style) {
        case 1: alert->setAlertViewStyle(AlertViewStyle::SecureTextInput); break;
        case 2: alert->setAlertViewStyle(AlertViewStyle::PlainTextInput); break;
        case 3: alert->setAlertViewStyle(AlertViewStyle::LoginAndPasswordInput); break;
        // Any code other than 1, 2 or 3, including 0, gives the plain alert.
        default: alert->setAlertViewStyle(AlertViewStyle::Default); break;
    }
    alert->show();
    return alert;
}

void KNAlertView::clickedButtonAtIndex(platform::AlertView&, long buttonIndex) {
    // Index 0 is whichever button was added first. Without a cancel title that is the other
    // button, which then runs alertCancelBlock.
    if (buttonIndex == 0) {
        if (alertCancelBlock) alertCancelBlock();
    } else if (alertOtherBlock) {
        alertOtherBlock();
    }
}
