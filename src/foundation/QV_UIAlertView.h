#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AlertView.h"

// The shop's alert: reports the tapped button to `clickBlock` while it is
// its own delegate.
class QV_UIAlertView : public platform::AlertView, public platform::AlertViewDelegate {
public:
    using ClickBlock = std::function<void(QV_UIAlertView& alert, long buttonIndex)>;

    std::any userData;
    ClickBlock clickBlock;

    // Every class operation goes through the last one. The alert is shown
    // before it is returned; set clickBlock right after.
    static std::shared_ptr<QV_UIAlertView> showMessage(const std::string& message, const std::string& cancelTitle);
    static std::shared_ptr<QV_UIAlertView> showMessage(const std::string& message,
                                                       std::weak_ptr<platform::AlertViewDelegate> delegate,
                                                       const std::string& cancelTitle);
    static std::shared_ptr<QV_UIAlertView> showMessage(const std::string& message, const std::string& cancelTitle,
                                                       const std::string& otherButtonTitle);
    static std::shared_ptr<QV_UIAlertView> showMessage(const std::string& message, const std::string& title,
                                                       std::optional<std::string> cancelTitle,
                                                       std::optional<std::string> otherButtonTitle);
    static std::shared_ptr<QV_UIAlertView> showMessage(const std::string& message,
                                                       std::weak_ptr<platform::AlertViewDelegate> delegate,
                                                       const std::string& title,
                                                       std::optional<std::string> cancelTitle,
                                                       std::optional<std::string> otherButtonTitle);

    // A new alert, its own delegate, without a title.
    static std::shared_ptr<QV_UIAlertView> create();
    std::string className() const override { return "QV_UIAlertView"; }

    // Closes the alert as if the cancel button had been tapped.
    void dismissAnimated(bool animated);
    void addCancleTitle(const std::string& title);
    void addButtonTitle(const std::string& title);

    void clickedButtonAtIndex(platform::AlertView& alertView, long buttonIndex) override;
    bool alertViewShouldEnableFirstOtherButton(platform::AlertView&) override { return true; }

protected:
    void releaseBlocks() override { clickBlock = nullptr; }
};
