/*
 * Binds a mobile number to the member, or changes it when created with the current number. A
 * non-empty phoneNumber switches on change mode, which adds an old-number row on top and moves the
 * other rows down 50 and the button down 20. The send-code button checks the old number against
 * phoneNumber in change mode and checks the new number's length, then starts a SmsCodeCountdown
 * that calls sendRequestGetSMS. Confirm sends the new number and the code; success shows a hint
 * and logs the member out.
 */
#include "account/KNLockPhoneController.h"

#include "account/AccountForm.h"
#include "app/AppDelegate.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "platform/text/UnicodeText.h"
#include "platform/ui/NavigationController.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {
constexpr long kNewTag = 10, kCodeTag = 20, kOldTag = 30;
}  // namespace

std::shared_ptr<KNLockPhoneController> KNLockPhoneController::create(const std::string& phoneNumber) {
    auto screen = std::shared_ptr<KNLockPhoneController>(new KNLockPhoneController());
    screen->phoneNumber = phoneNumber;
    return screen;
}

// The mode is fixed by the number given to create; an empty string means binding.
bool KNLockPhoneController::isChangeMode() const { return !QV_CommonTool::isEmpty(phoneNumber); }

void KNLockPhoneController::viewDidLoad() {
    KNRootController::viewDidLoad();
    navigationItem().setTitle(isChangeMode() ? "修改手机" : "绑定手机");
    navigationItem().setLeftBarButtonItem(
        UIBarButtonItem_Extension::itemWithImage("back", "back", this, &KNLockPhoneController::leftBtnDidClick));

    const double W = view()->frame().width();
    const double rowWidth = W - 20;
    const bool change = isChangeMode();
    auto delegate = sharedAs<TextFieldDelegate>();
    // Captures by reference, which holds because it is called only inside viewDidLoad, while the
    // locals it uses are alive.
    auto addRow = [&](double y, const std::string& label, const std::string& placeholder, double width, long tag) {
        auto field = addAccountFormRow(*view(), {10, y, rowWidth, 50}, 10, label, placeholder, width, tag, delegate);
        field->setKeyboardType(KeyboardType::NumberPad);
        return field;
    };
    // Only change mode makes this field; otherwise it stays null, and keyboardHidden checks it
    // before use.
    if (change) textFieldOldPhoneNumber = addRow(10, "旧手机号", "请输入旧手机号", rowWidth - 100, kOldTag);
    // Change mode puts rows at 10, 70 and 130 with the button at 210. Bind mode puts them at 20
    // and 80 with the button at 190, 60 below the code row's end at 130.
    textFieldPhoneNumber = addRow(change ? 70 : 20, "新手机号", "输入新手机号码", rowWidth - 190, kNewTag);
    textFieldCode = addRow(change ? 130 : 80, "验证码", "输入验证码", rowWidth - 100, kCodeTag);

    // The button has no tag, and keyboardHidden does not look at its sender.
    buttonCode = Button::create(ButtonType::Custom, {rowWidth - 90, 10, 80, 30});
    buttonCode->addTarget(this, &KNLockPhoneController::keyboardHidden, ControlEvent::TouchUpInside);
    textFieldPhoneNumber->superview()->addSubview(buttonCode);
    std::weak_ptr<KNLockPhoneController> weak = sharedAs<KNLockPhoneController>();
    countdown = SmsCodeCountdown::create(buttonCode, sharedAs<ShopReplyScreen>(), [weak] {
        if (auto screen = weak.lock()) screen->sendRequestGetSMS();
    });

    auto confirm = accountSubmitButton("确认", {10, change ? 210.0 : 190.0, rowWidth, 45});
    confirm->addTarget(this, &KNLockPhoneController::buttonPressedClick, ControlEvent::TouchUpInside);
    view()->addSubview(confirm);
}

void KNLockPhoneController::leftBtnDidClick() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool KNLockPhoneController::shouldChangeCharactersInRange(TextField& textField, TextRange range, const std::string&) {
    // The old and new number fields share the 11-digit limit; the code field takes 4 digits.
    if (textField.tag() == kNewTag || textField.tag() == kOldTag) return range.location <= 10;
    if (textField.tag() == kCodeTag) return range.location <= 3;
    return true;
}

bool KNLockPhoneController::textFieldShouldReturn(TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void KNLockPhoneController::keyboardHidden(Button&) {
    textFieldPhoneNumber->resignFirstResponder();
    textFieldCode->resignFirstResponder();
    if (textFieldOldPhoneNumber) textFieldOldPhoneNumber->resignFirstResponder();
    if (countdown->isCounting()) return;
    // In change mode the old number must match, as exact text, the one given to create before a
    // code is asked for.
    if (isChangeMode() && textFieldOldPhoneNumber->text() != phoneNumber) {
        QV_UIAlertView::showMessage("请输入正确的旧手机号", "确定");
        return;
    }
    const std::string phone = textFieldPhoneNumber->text();
    // Eleven or more UTF-16 units pass, as on the forgotten-password screen.
    if (utf16Length(phone) > 10 && !QV_CommonTool::isEmpty(phone)) {
        countdown->start();
        return;
    }
    QV_UIAlertView::showMessage("请输入11位手机号", "确定");
}

void KNLockPhoneController::sendRequestGetSMS() {
    // A sent code shows nothing: the running countdown tells the member.
    countdown->requestCode(ShopRequest::storeApi("member_index", "send_bind_mobile").set("tel", textFieldPhoneNumber->text()),
                           nullptr);
}

// The number and the code go as typed, with no check here; in change mode the old number is not
// sent.
void KNLockPhoneController::buttonPressedClick(Button&) {
    const auto request = ShopRequest::storeApi("member_index", "upmobile")
                             .set("tel", textFieldPhoneNumber->text())
                             .set("verify", textFieldCode->text());
    StandardOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = false;
    std::weak_ptr<KNLockPhoneController> weak = sharedAs<KNLockPhoneController>();
    sendOverNavigation(request, *this, sharedAs<ShopReplyScreen>(), options, {.success = [weak](const Json&) {
                           auto screen = weak.lock();
                           if (!screen) return;
                           // The hint is shown first, and then logOut is given this screen.
                           screen->showHint("绑定成功");
                           // The new number signs in again: the session ends here.
                           if (auto delegate = AppDelegate::shared()) delegate->logOut(*screen);
                       }});
}
