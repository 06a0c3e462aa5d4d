#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertStack.h"
#include "platform/ui/TextField.h"

namespace platform {

class AlertView;

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertViewDelegate {
  public:
    virtual ~AlertViewDelegate() = default;
    // The user tapped a button (not sent for a dismissal from code).
    virtual void clickedButtonAtIndex(AlertView& alertView, long buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
    virtual void willDismissWithButtonIndex(AlertView& alertView, long buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
    virtual void didDismissWithButtonIndex(AlertView& alertView, long buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
    virtual void willPresentAlertView(AlertView& alertView) { (void)alertView; }
    virtual void didPresentAlertView(AlertView& alertView) { (void)alertView; }
    virtual bool alertViewShouldEnableFirstOtherButton(AlertView& alertView) {
        (void)alertView;
        return true;
    }
};

// The phone's older alert: title, message, a cancel button and other
// buttons. Button indices follow the order the buttons were added: the
// cancel button given to the constructor is index 0 and the other buttons
// follow; without a cancel button the first other button is index 0.
class AlertView : public AlertPanel {
  public:
    AlertView() = default;
    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle,
              std::vector<std::string> otherButtonTitles = {});
    std::string className() const override { return "AlertView"; }

    std::string title() const override { return title_; }
    void setTitle(const std::string& t) { title_ = t; }
    std::string message() const override { return message_; }
    void setMessage(const std::string& m) { message_ = m; }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> d) { delegate_ = std::move(d); }
    long tag() const { return tag_; }
    void setTag(long t) { tag_ = t; }

    AlertViewStyle alertViewStyle() const { return style_; }
    // Secure and plain input give one field, login-and-password two.
    void setAlertViewStyle(AlertViewStyle style);
    // The field at the index, or null when the style has none there.
    std::shared_ptr<TextField> textFieldAtIndex(long index) const;
    std::vector<std::shared_ptr<TextField>> textFields() const override { return fields_; }

    // Adds a button; answers its index.
    long addButtonWithTitle(const std::string& title);
    std::string buttonTitleAtIndex(long index) const;
    long numberOfButtons() const { return static_cast<long>(buttons_.size()); }
    std::vector<std::string> buttonTitles() const override { return buttons_; }
    long cancelButtonIndex() const override { return cancelIndex_; }
    void setCancelButtonIndex(long index) { cancelIndex_ = index; }
    // The first button that is not the cancel button, or -1.
    long firstOtherButtonIndex() const;
    bool isButtonEnabled(long index) const override;

    // Shows the alert over everything; it stays until a button is tapped or
    // it is dismissed from code.
    void show();
    // Closes the alert as if that button had been pressed, without telling
    // the delegate of a click.
    void dismissWithClickedButtonIndex(long buttonIndex, bool animated);

    bool tapButtonAtIndex(long index) override;

  private:
    std::string title_;
    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<std::string> buttons_;
    long cancelIndex_ = -1;
    long tag_ = 0;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::vector<std::shared_ptr<TextField>> fields_;
};

class ActionSheet;

class ActionSheetDelegate {
  public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet& actionSheet, long buttonIndex) {
        (void)actionSheet;
        (void)buttonIndex;
    }
    virtual void willDismissWithButtonIndex(ActionSheet& actionSheet, long buttonIndex) {
        (void)actionSheet;
        (void)buttonIndex;
    }
    virtual void didDismissWithButtonIndex(ActionSheet& actionSheet, long buttonIndex) {
        (void)actionSheet;
        (void)buttonIndex;
    }
};

// A sheet of choices from the bottom. Indices: the destructive button (when
// given) is 0, the other buttons follow, the cancel button comes last.
class ActionSheet : public AlertPanel {
  public:
    ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                std::optional<std::string> cancelButtonTitle,
                std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles = {});
    std::string className() const override { return "ActionSheet"; }

    std::string title() const override { return title_; }
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> d) { delegate_ = std::move(d); }
    long tag() const { return tag_; }
    void setTag(long t) { tag_ = t; }

    long addButtonWithTitle(const std::string& title);
    std::vector<std::string> buttonTitles() const override { return buttons_; }
    long cancelButtonIndex() const override { return cancelIndex_; }
    void setCancelButtonIndex(long index) { cancelIndex_ = index; }
    long destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(long index) { destructiveIndex_ = index; }
    long firstOtherButtonIndex() const;

    // Where it was shown from does not matter: it covers the app.
    void showInView(const std::shared_ptr<View>& view);
    void show();
    void dismissWithClickedButtonIndex(long buttonIndex, bool animated);
    bool tapButtonAtIndex(long index) override;

  private:
    std::string title_;
    std::weak_ptr<ActionSheetDelegate> delegate_;
    std::vector<std::string> buttons_;
    long cancelIndex_ = -1;
    long destructiveIndex_ = -1;
    long tag_ = 0;
};

// An alert that reports the tapped button to one block: the cancel button
// (when given) is index 0, the other buttons follow.
class AlertDialog : public AlertPanel {
  public:
    using Completion = std::function<void(AlertDialog& dialog, long buttonIndex)>;
    using Customization = std::function<void(AlertDialog& dialog)>;

    AlertDialog(std::string title, std::string message,
                std::optional<std::string> cancelButtonTitle,
                std::vector<std::string> otherButtonTitles, Completion completion = {});
    // Creates the dialog, lets `customize` adjust it and shows it.
    static std::shared_ptr<AlertDialog> show(std::string title, std::string message,
                                             std::optional<std::string> cancelButtonTitle,
                                             std::vector<std::string> otherButtonTitles,
                                             Customization customize = {},
                                             Completion completion = {});
    std::string className() const override { return "AlertDialog"; }

    std::string title() const override { return title_; }
    void setTitle(const std::string& t) { title_ = t; }
    std::string message() const override { return message_; }
    void setMessage(const std::string& m) { message_ = m; }
    std::vector<std::string> buttonTitles() const override { return buttons_; }
    long cancelButtonIndex() const override { return cancelIndex_; }
    void setCompletion(Completion completion) { completion_ = std::move(completion); }

    void show();
    // Closes without calling the block.
    void dismiss();
    bool tapButtonAtIndex(long index) override;

  private:
    std::string title_;
    std::string message_;
    std::vector<std::string> buttons_;
    long cancelIndex_ = -1;
    Completion completion_;
};

}  // namespace platform
