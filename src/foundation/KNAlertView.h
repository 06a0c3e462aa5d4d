/*
 * Declares KNAlertView, an alert view that handles its own button taps through two stored blocks:
 * one for the button at index 0 and one for every other index. The showMessage overloads build,
 * configure and show an alert and return it so the caller can set the blocks afterwards. create
 * makes a bare alert already wired as its own delegate, and releaseBlocks empties both blocks.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AlertView.h"

// An alert that runs one block for its first button and another for any
// other; always its own delegate. Style codes: 1 secure text input, 2 plain
// text input, 3 login and password, anything else no input.
class KNAlertView : public platform::AlertView, public platform::AlertViewDelegate {
public:
    // Runs for button index 0; left empty, a tap there does nothing.
    std::function<void()> alertCancelBlock;
    // Runs for any index other than 0.
    std::function<void()> alertOtherBlock;

    // Shows no second button.
    static std::shared_ptr<KNAlertView> showMessage(const std::string& message, std::optional<std::string> title,
                                                    std::optional<std::string> cancelBtnTitle, int alerViewStyle);
    static std::shared_ptr<KNAlertView> showMessage(const std::string& message, std::optional<std::string> title,
                                                    std::optional<std::string> cancelBtnTitle,
                                                    std::optional<std::string> otherBtnTitle, int alerViewStyle);
    // The delegate argument is not used; the alert stays its own delegate.
    static std::shared_ptr<KNAlertView> showMessage(const std::string& message,
                                                    std::weak_ptr<platform::AlertViewDelegate> delegate,
                                                    std::optional<std::string> title,
                                                    std::optional<std::string> cancelBtnTitle,
                                                    std::optional<std::string> otherButtonTitle, int alertViewStyle);
    static std::shared_ptr<KNAlertView> create();
    std::string className() const override { return "KNAlertView"; }

    // The setters are the same as assigning the fields directly.
    void setAlertOtherBlock(std::function<void()> block) { alertOtherBlock = std::move(block); }
    void setAlertCancelBlock(std::function<void()> block) { alertCancelBlock = std::move(block); }

    void clickedButtonAtIndex(platform::AlertView& alertView, long buttonIndex) override;

protected:
    // Emptying the blocks lets go of whatever they captured.
    void releaseBlocks() override {
        alertCancelBlock = nullptr;
        alertOtherBlock = nullptr;
    }
};
