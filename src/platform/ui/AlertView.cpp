/*
 * Implements three panel kinds on top of AlertStack. AlertView and ActionSheet report to a weakly
 * held delegate: a tap sends click, then will-dismiss, the withdrawal, then did-dismiss, while a
 * dismissal from code skips the click. AlertDialog hands the tapped index to one completion block,
 * dropped as the dialog leaves the stack. Each entry that can remove a panel first takes a strong
 * reference to it, so the panel outlives the call even when the stack held its last owner.
 */
#include "platform/ui/AlertView.h"

namespace platform {

AlertView::AlertView(std::string title, std::string message,
                     std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
    // The cancel button is added first and takes index 0, the other titles follow from 1; without
    // it they start at 0.
    if (cancelButtonTitle) cancelIndex_ = addButtonWithTitle(*cancelButtonTitle);
    for (auto& t : otherButtonTitles) addButtonWithTitle(t);
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
    style_ = style;
    // A new style discards earlier fields, so fields fetched before are no longer the alert's;
    // Default leaves none.
    fields_.clear();
    auto make = [](bool secure) {
        auto f = std::make_shared<TextField>(Rect(0, 0, 240, 24));
        f->setSecureTextEntry(secure);
        f->setBorderStyle(TextBorderStyle::Line);
        return f;
    };
    switch (style) {
        case AlertViewStyle::SecureTextInput:
            fields_.push_back(make(true));
            break;
        case AlertViewStyle::PlainTextInput:
            fields_.push_back(make(false));
            break;
        case AlertViewStyle::LoginAndPasswordInput:
            fields_.push_back(make(false));
            fields_.push_back(make(true));
            break;
        case AlertViewStyle::Default:
            break;
    }
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(long index) const {
    if (index < 0 || index >= static_cast<long>(fields_.size())) return nullptr;
    return fields_[static_cast<std::size_t>(index)];
}

long AlertView::addButtonWithTitle(const std::string& title) {
    buttons_.push_back(title);
    return static_cast<long>(buttons_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= numberOfButtons()) return "";
    return buttons_[static_cast<std::size_t>(index)];
}

long AlertView::firstOtherButtonIndex() const {
    for (long i = 0; i < numberOfButtons(); ++i) {
        // With cancel at 0 and three buttons this answers 1; with no cancel button (-1) it answers
        // 0; a lone cancel button gives -1.
        if (i != cancelIndex_) return i;
    }
    return -1;
}

bool AlertView::isButtonEnabled(long index) const {
    if (index < 0 || index >= numberOfButtons()) return false;
    // Only the first other button asks the delegate; without a delegate, or for any other index in
    // range, the button is enabled.
    if (index == firstOtherButtonIndex()) {
        if (auto d = delegate())
            return d->alertViewShouldEnableFirstOtherButton(const_cast<AlertView&>(*this));
    }
    return true;
}

void AlertView::show() {
    // Showing a shown alert does nothing, so the presentation callbacks fire once per showing.
    if (isShown()) return;
    auto keep = shared_from_this();
    if (auto d = delegate()) d->willPresentAlertView(*this);
    present();
    if (auto d = delegate()) d->didPresentAlertView(*this);
}

void AlertView::dismissWithClickedButtonIndex(long buttonIndex, bool) {
    if (!isShown()) return;
    auto keep = shared_from_this();
    // The fields give up the keyboard before the delegate hears of the dismissal.
    for (auto& f : fields_) f->resignFirstResponder();
    if (auto d = delegate()) d->willDismissWithButtonIndex(*this, buttonIndex);
    withdraw();
    if (auto d = delegate()) d->didDismissWithButtonIndex(*this, buttonIndex);
}

bool AlertView::tapButtonAtIndex(long index) {
    // A tap on a covered panel, a disabled button or an index out of range does nothing and
    // returns false.
    if (!isVisible() || !isButtonEnabled(index)) return false;
    auto keep = shared_from_this();
    if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
    return true;
}

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), delegate_(std::move(delegate)) {
    // Destructive first, others next, cancel last: with all three and two others, destructive is
    // 0, others 1 and 2, cancel 3.
    if (destructiveButtonTitle) destructiveIndex_ = addButtonWithTitle(*destructiveButtonTitle);
    for (auto& t : otherButtonTitles) addButtonWithTitle(t);
    if (cancelButtonTitle) cancelIndex_ = addButtonWithTitle(*cancelButtonTitle);
}

long ActionSheet::addButtonWithTitle(const std::string& title) {
    buttons_.push_back(title);
    return static_cast<long>(buttons_.size()) - 1;
}

long ActionSheet::firstOtherButtonIndex() const {
    for (long i = 0; i < static_cast<long>(buttons_.size()); ++i) {
        if (i != cancelIndex_ && i != destructiveIndex_) return i;
    }
    return -1;
}

void ActionSheet::showInView(const std::shared_ptr<View>&) {
    show();
}

void ActionSheet::show() {
    if (!isShown()) present();
}

void ActionSheet::dismissWithClickedButtonIndex(long buttonIndex, bool) {
    if (!isShown()) return;
    auto keep = shared_from_this();
    if (auto d = delegate()) d->willDismissWithButtonIndex(*this, buttonIndex);
    withdraw();
    if (auto d = delegate()) d->didDismissWithButtonIndex(*this, buttonIndex);
}

bool ActionSheet::tapButtonAtIndex(long index) {
    // Unlike AlertView, any index in range can be tapped here; no button is ever disabled.
    if (!isVisible() || index < 0 || index >= static_cast<long>(buttons_.size())) return false;
    auto keep = shared_from_this();
    if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
    return true;
}

AlertDialog::AlertDialog(std::string title, std::string message,
                         std::optional<std::string> cancelButtonTitle,
                         std::vector<std::string> otherButtonTitles, Completion completion)
    : title_(std::move(title)), message_(std::move(message)), completion_(std::move(completion)) {
    if (cancelButtonTitle) {
        cancelIndex_ = 0;
        buttons_.push_back(*cancelButtonTitle);
    }
    for (auto& t : otherButtonTitles) buttons_.push_back(t);
}

std::shared_ptr<AlertDialog> AlertDialog::show(std::string title, std::string message,
                                               std::optional<std::string> cancelButtonTitle,
                                               std::vector<std::string> otherButtonTitles,
                                               Customization customize, Completion completion) {
    auto dialog = std::make_shared<AlertDialog>(
        std::move(title), std::move(message), std::move(cancelButtonTitle),
        std::move(otherButtonTitles), std::move(completion));
    // The customization runs before the dialog is pushed, so it can still change the title,
    // message or completion.
    if (customize) customize(*dialog);
    dialog->show();
    return dialog;
}

void AlertDialog::show() {
    if (!isShown()) present();
}

// Needs no shown check: withdrawing an unshown dialog changes nothing, and the block is dropped
// uncalled either way.
void AlertDialog::dismiss() {
    auto keep = shared_from_this();
    withdraw();
    completion_ = nullptr;
}

bool AlertDialog::tapButtonAtIndex(long index) {
    if (!isVisible() || index < 0 || index >= static_cast<long>(buttons_.size())) return false;
    auto keep = shared_from_this();
    // The dialog leaves the stack before its block runs, so inside the completion it is no longer
    // shown and a panel presented there goes on top.
    withdraw();
    // The block goes with the dialog, even when it holds the dialog itself.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(*this, index);
    return true;
}

}  // namespace platform
