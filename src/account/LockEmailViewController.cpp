/*
 * Binds an email address to the account, or changes it, using a code sent by email. An address
 * passed to create is stored in phoneNumber and switches to change mode, which adds an old-address
 * row that is only compared with it on the client. The code button hides the keyboard, checks the
 * old address and starts a SmsCodeCountdown, which calls back sendRequestGetSMS to ask the shop to
 * send the code. Confirm sends the new address and code as bind_email or upemail, and on success
 * the screen pops only if the delegate's lockEmail accepts the address.
 */
#include "account/LockEmailViewController.h"

#include "account/AccountForm.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {
// Tags of the new-address, code and old-address fields.
constexpr long kNewTag = 10, kCodeTag = 20, kOldTag = 30;
}  // namespace

std::shared_ptr<LockEmailViewController> LockEmailViewController::create(const std::string& email) {
    auto screen = std::shared_ptr<LockEmailViewController>(new LockEmailViewController());
    screen->phoneNumber = email;
    return screen;
}

bool LockEmailViewController::isChangeMode() const { return !QV_CommonTool::isEmpty(phoneNumber); }

void LockEmailViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle(isChangeMode() ? "修改邮箱" : "绑定邮箱");
    setupBackItem();

    const double W = view()->frame().width();
    const double rowWidth = W - 20;
    const bool change = isChangeMode();
    auto fieldDelegate = sharedAs<TextFieldDelegate>();
    auto addRow = [&](double y, const std::string& label, const std::string& placeholder, double width, long tag) {
        return addAccountFormRow(*view(), {10, y, rowWidth, 50}, 10, label, placeholder, width, tag, fieldDelegate);
    };
    // In change mode the old-address row takes the top, so the other rows, the note and the
    // confirm button all sit 50 points lower.
    if (change) textFieldOldPhoneNumber = addRow(10, "旧邮箱号", "请输入旧邮箱号", rowWidth - 100, kOldTag);
    // The new-address field is narrower, leaving room for the code button added to the same row.
    textFieldPhoneNumber = addRow(change ? 70 : 20, "新邮箱号", "输入新邮箱号", rowWidth - 190, kNewTag);
    textFieldCode = addRow(change ? 130 : 80, "验证码", "输入验证码", rowWidth - 100, kCodeTag);
    textFieldCode->setKeyboardType(KeyboardType::NumberPad);

    buttonCode = Button::create(ButtonType::Custom, {rowWidth - 90, 10, 80, 30});
    buttonCode->addTarget(this, &LockEmailViewController::keyboardHidden, ControlEvent::TouchUpInside);
    textFieldPhoneNumber->superview()->addSubview(buttonCode);
    // Captured weakly so that the countdown, which the screen holds, does not keep the screen
    // alive.
    std::weak_ptr<LockEmailViewController> weak = sharedAs<LockEmailViewController>();
    countdown = SmsCodeCountdown::create(buttonCode, sharedAs<ShopReplyScreen>(), [weak] {
        if (auto screen = weak.lock()) screen->sendRequestGetSMS();
    });

    auto note = std::make_shared<Label>(change ? Rect(0, 190, Screen::main().width(), 40) : Rect(10, 140, W - 20, 40));
    note->setText("我们会将验证码发送到您的邮箱，请登录邮箱查看。");
    note->setFont(Font::systemFont(13));
    note->setTextColor(Color::rgb(102, 102, 102));
    note->setTextAlignment(TextAlignment::Center);
    view()->addSubview(note);

    auto confirm = accountSubmitButton("确认", {10, change ? 240.0 : 190.0, rowWidth, 45});
    confirm->addTarget(this, &LockEmailViewController::buttonPressedClick, ControlEvent::TouchUpInside);
    view()->addSubview(confirm);
}

bool LockEmailViewController::textFieldShouldReturn(TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void LockEmailViewController::keyboardHidden(Button&) {
    textFieldPhoneNumber->resignFirstResponder();
    textFieldCode->resignFirstResponder();
    if (textFieldOldPhoneNumber) textFieldOldPhoneNumber->resignFirstResponder();
    // While a countdown runs, a tap only hides the keyboard.
    if (countdown->isCounting()) return;
    // An exact text match is required. In change mode textFieldOldPhoneNumber exists because
    // viewDidLoad made it under the same condition.
    if (isChangeMode() && textFieldOldPhoneNumber->text() != phoneNumber) {
        QV_UIAlertView::showMessage("请输入正确的旧邮箱号", "确定");
        return;
    }
    // The shop judges the address.
    countdown->start();
}

void LockEmailViewController::sendRequestGetSMS() {
    countdown->requestCode(ShopRequest::storeApi("member_index", "send_bind_email").set("email", textFieldPhoneNumber->text()),
                           nullptr);
}

void LockEmailViewController::buttonPressedClick(Button&) {
    if (isChangeMode()) modify_email();
    else bind_email();
}

void LockEmailViewController::bind_email() { sendBinding("bind_email"); }

void LockEmailViewController::modify_email() { sendBinding("upemail"); }

// op selects the request: bind_email for a first binding, upemail for a change. Both send the
// typed new address and code.
void LockEmailViewController::sendBinding(const std::string& op) {
    const auto request = ShopRequest::storeApi("member_index", op)
                             .set("email", textFieldPhoneNumber->text())
                             .set("verify", textFieldCode->text());
    StandardOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = false;
    std::weak_ptr<LockEmailViewController> weak = sharedAs<LockEmailViewController>();
    // The delegate's lockEmail decides whether the screen leaves. A missing delegate or a false
    // result keeps the screen open after the hint.
    sendOverNavigation(request, *this, sharedAs<ShopReplyScreen>(), options, {.success = [weak](const Json&) {
                           auto screen = weak.lock();
                           if (!screen) return;
                           screen->showHint("绑定成功");
                           auto target = screen->delegate.lock();
                           if (!target || !target->lockEmail(screen->textFieldPhoneNumber->text())) return;
                           if (auto nav = screen->navigationController()) nav->popViewControllerAnimated(true);
                       }});
}
