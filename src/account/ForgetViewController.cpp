/*
 * Builds a two-row form, phone number and SMS code, both on a number pad, with a send-code button
 * placed inside the phone row. That button checks the number and starts a SmsCodeCountdown, which
 * was given sendRequestGetSMS as its way to ask the shop for a code. The confirm button runs the
 * shared validator on the phone number, and then modifyConfiguration sends the number and the
 * code. The shop's reply message is shown in a dialog, whose "确定" button pops the screen.
 */
#include "account/ForgetViewController.h"

#include "account/AccountForm.h"
#include "account/NStringFormatJudgment.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/ShopRequest.h"
#include "platform/text/UnicodeText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {
constexpr long kPhoneTag = 10, kCodeTag = 20, kCodeButtonTag = 100;
}  // namespace

std::shared_ptr<ForgetViewController> ForgetViewController::create() {
    return std::shared_ptr<ForgetViewController>(new ForgetViewController());
}

void ForgetViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

std::shared_ptr<TextField> ForgetViewController::addRow(double y, const std::string& label,
                                                        const std::string& placeholder, double fieldWidth, long tag) {
    // The row box spans the view less 10 on each side, and the field inside it gets the width the
    // caller passes.
    auto field = addAccountFormRow(*view(), {10, y, view()->frame().width() - 20, 50}, 20, label, placeholder,
                                   fieldWidth, tag, sharedAs<ForgetViewController>());
    field->setKeyboardType(KeyboardType::NumberPad);
    return field;
}

void ForgetViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("忘记密码");
    setupBackItem();

    const double rowWidth = view()->frame().width() - 20;
    // The phone field is 190 narrower than the row, leaving room for the 80-wide send-code button
    // placed at rowWidth - 90; the code field is only 100 narrower.
    textFieldPhoneNumber = addRow(10, "手机号", "输入手机号码", rowWidth - 190, kPhoneTag);
    textFieldCode = addRow(70, "验证码", "输入验证码", rowWidth - 100, kCodeTag);

    buttonCode = Button::create(ButtonType::Custom, {rowWidth - 90, 10, 80, 30});
    buttonCode->setTag(kCodeButtonTag);
    buttonCode->addTarget(this, &ForgetViewController::keyboardHidden, ControlEvent::TouchUpInside);
    // Added to the phone field's parent view, so the button's y of 10 counts from that row's top.
    textFieldPhoneNumber->superview()->addSubview(buttonCode);
    std::weak_ptr<ForgetViewController> weak = sharedAs<ForgetViewController>();
    // The countdown gets a weak pointer, so it neither keeps a closed screen alive nor calls into
    // one.
    countdown = SmsCodeCountdown::create(buttonCode, sharedAs<ShopReplyScreen>(), [weak] {
        if (auto screen = weak.lock()) screen->sendRequestGetSMS();
    });

    auto confirm =
        accountSubmitButton("确认更改", {10, textFieldCode->superview()->frame().maxY() + 50, rowWidth, 40});
    confirm->addTarget(this, &ForgetViewController::buttonPressedClickStatus, ControlEvent::TouchUpInside);
    view()->addSubview(confirm);

    auto tap = std::make_shared<TapGestureRecognizer>(this, &ForgetViewController::buttonPressedKeybordHidden);
    tap->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tap);
    isAgreement = true;
}

// Typing appends at the text's length, so the phone field takes its 11th digit at location 10 and
// refuses a 12th at 11; the code field stops at 4 digits the same way.
bool ForgetViewController::shouldChangeCharactersInRange(TextField& textField, TextRange range, const std::string&) {
    // Only where an edit starts counts: a paste at the start goes in whole.
    if (textField.tag() == kPhoneTag) return range.location <= 10;
    if (textField.tag() == kCodeTag) return range.location <= 3;
    return true;
}

bool ForgetViewController::textFieldShouldReturn(TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void ForgetViewController::buttonPressedKeybordHidden() {
    textFieldPhoneNumber->resignFirstResponder();
    textFieldCode->resignFirstResponder();
}

void ForgetViewController::keyboardHidden(Button& sender) {
    // Only the send-code button, tag 100, gets past here.
    if (sender.tag() != kCodeButtonTag) return;
    buttonPressedKeybordHidden();
    // One countdown at a time.
    if (countdown->isCounting()) return;
    const std::string phone = textFieldPhoneNumber->text();
    // Eleven or more UTF-16 units pass, so a longer number pasted at the start is accepted here as
    // well.
    if (utf16Length(phone) > 10 && !QV_CommonTool::isEmpty(phone)) {
        countdown->start();
        return;
    }
    QV_UIAlertView::showMessage("请输入11位手机号", "确定");
}

void ForgetViewController::sendRequestGetSMS() {
    // The request is handed to the countdown, which sends it and gives the reply to the closure
    // below.
    const auto request = ShopRequest::bareApi("send", "code").set("t", "2").set("mobile", textFieldPhoneNumber->text());
    std::weak_ptr<ForgetViewController> weak = sharedAs<ForgetViewController>();
    // The code itself stays with the shop.
    countdown->requestCode(request, [weak](const Json& reply) {
        // The shop's message from the reply is shown as a hint, but only while the screen still
        // exists.
        if (auto screen = weak.lock()) screen->showHint(Envelope::repMsg(reply));
    });
}

void ForgetViewController::buttonPressedClickStatus(Button& sender) {
    // The button is turned off before validation so a second tap cannot start a second submit. A
    // failed check turns it back on; a passing check hands it on to sendAccountSubmit.
    sender.setUserInteractionEnabled(false);
    textFieldCode->resignFirstResponder();
    textFieldPhoneNumber->resignFirstResponder();
    // Only the phone number goes through the validator; the code is sent as typed.
    if (!NStringFormatJudgment::sharedNStringFormatJudgment().registerUser(textFieldPhoneNumber->text(), isAgreement)) {
        sender.setUserInteractionEnabled(true);
        return;
    }
    modifyConfiguration(sender);
}

void ForgetViewController::modifyConfiguration(Button& sender) {
    const auto request = ShopRequest::bareApi("shop", "forget_member_password")
                             .set("phone", textFieldPhoneNumber->text())
                             .set("verif", textFieldCode->text());
    std::weak_ptr<ForgetViewController> weak = sharedAs<ForgetViewController>();
    // The sender is passed along as a shared pointer taken from it, so it must be owned by a
    // shared_ptr.
    sendAccountSubmit(request, sharedAs<ShopReplyScreen>(), std::static_pointer_cast<Button>(sender.shared_from_this()),
                      [weak](const Json& reply) {
                          AlertDialog::show("提示", Envelope::repMsg(reply), std::string("取消"), {"确定"}, {},
                                            [weak](AlertDialog&, long index) {
                                                auto screen = weak.lock();
                                                // Only index 1, "确定", pops; "取消" or a screen already
                                                // closed leaves things as they are.
                                                if (index != 1 || !screen) return;
                                                if (auto nav = screen->navigationController())
                                                    nav->popViewControllerAnimated(true);
                                            });
                      });
}
