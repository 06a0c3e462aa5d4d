/*
 * Builds the registration form, which serves both plain sign-up and the binding of a social
 * account. Its rows are phone, SMS code, password, confirmation and invitation code. The code
 * button, agreement tick and agreement link all share keyboardHidden, which tells them apart by
 * tag. A code request goes through SmsCodeCountdown, and the code in its reply is kept in
 * codeString to be compared on submit. A submit that passes every check sends login/register,
 * adding the social account when binding, and registered then writes the session and shows the tab
 * bar.
 */
#include "account/RegisterController.h"

#include "account/AccountForm.h"
#include "account/NStringFormatJudgment.h"
#include "app/AgreementViewController.h"
#include "app/AppDelegate.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/ShopRequest.h"
#include "platform/text/UnicodeText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);
// Field tags that shouldChangeCharactersInRange uses to pick each field's limit.
constexpr long kPhoneTag = 10, kCodeTag = 20, kPasswordTag = 30, kConfirmTag = 40, kInvitationTag = 50;
// Button tags that keyboardHidden uses to pick the action.
constexpr long kCodeButtonTag = 100, kAgreementTickTag = 102, kAgreementLinkTag = 103;
}  // namespace

std::shared_ptr<RegisterController> RegisterController::create(long where) {
    auto screen = std::shared_ptr<RegisterController>(new RegisterController());
    screen->where = where;
    return screen;
}

// The binding form; with these fields set, sendRegister also sends open_id and type.
std::shared_ptr<RegisterController> RegisterController::create(long where, const std::string& openId,
                                                               const std::string& nickname, const std::string& avatar,
                                                               const std::string& loginType) {
    auto screen = create(where);
    screen->openId = openId;
    screen->nickname = nickname;
    screen->avatar = avatar;
    screen->loginType = loginType;
    return screen;
}

void RegisterController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // Hides the tab bar each time the screen appears.
    setTabBarHidden(true);
}

void RegisterController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    loadStatusView();
}

void RegisterController::setupNav() {
    navigationItem().setTitle("免费注册");
    setupBackItem();
}

std::shared_ptr<TextField> RegisterController::addRow(double y, const std::string& label,
                                                      const std::string& placeholder, double fieldWidth, long tag) {
    return addAccountFormRow(*view(), {10, y, view()->frame().width() - 20, 50}, 10, label, placeholder, fieldWidth,
                             tag, sharedAs<RegisterController>());
}

void RegisterController::loadStatusView() {
    const double W = view()->frame().width();
    const double S = Screen::main().width();
    const double R = W - 20;

    // cancelsTouchesInView is false, so a tap still reaches the field or button under it while it
    // hides the keyboard.
    auto tap = std::make_shared<TapGestureRecognizer>(this, &RegisterController::buttonPressedKeybordHidden);
    tap->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tap);

    // Rows sit 60 points apart. The phone field is 90 points narrower than the others to leave
    // room for the code button at R − 90.
    textFieldPhoneNumber = addRow(10, "手机号", "输入手机号码", R - 190, kPhoneTag);
    textFieldPhoneNumber->setKeyboardType(KeyboardType::NumberPad);
    textFieldCode = addRow(70, "验证码", "输入验证码", R - 100, kCodeTag);
    textFieldCode->setKeyboardType(KeyboardType::NumberPad);
    textFieldOne = addRow(130, "密    码", "6-20位数字或字母", R - 100, kPasswordTag);
    textFieldTwo = addRow(190, "确认密码", "再次输入密码", R - 100, kConfirmTag);
    for (const auto& secret : {textFieldOne, textFieldTwo}) {
        secret->setKeyboardType(KeyboardType::ASCIICapable);
        secret->setSecureTextEntry(true);
        secret->setClearsOnBeginEditing(true);
    }
    textFieldPromotionCode = addRow(250, "邀请码", "请输入邀请码", R - 100, kInvitationTag);
    textFieldPromotionCode->setKeyboardType(KeyboardType::ASCIICapable);

    buttonCode = Button::create(ButtonType::Custom, {R - 90, 10, 80, 30});
    buttonCode->setTag(kCodeButtonTag);
    buttonCode->addTarget(this, &RegisterController::keyboardHidden, ControlEvent::TouchUpInside);
    textFieldPhoneNumber->superview()->addSubview(buttonCode);
    std::weak_ptr<RegisterController> weak = sharedAs<RegisterController>();
    // The countdown calls back through a weak pointer, so it does not keep the screen alive.
    countdown = SmsCodeCountdown::create(buttonCode, sharedAs<ShopReplyScreen>(), [weak] {
        if (auto screen = weak.lock()) screen->sendRequestGetSMS();
    });

    const double stripY = textFieldPromotionCode->superview()->frame().maxY() + 10;
    auto strip = std::make_shared<View>(Rect(0, stripY, W - 10, 30));
    strip->setBackgroundColor(Color::clear());
    view()->addSubview(strip);
    auto tick = Button::create(ButtonType::System, {10, 5, 20, 20});
    tick->setTag(kAgreementTickTag);
    // The tick starts as "YES" to match isAgreement, which is set to true once the form is built.
    tick->setBackgroundImage(Image::named("agreement_YES"));
    tick->addTarget(this, &RegisterController::keyboardHidden, ControlEvent::TouchUpInside);
    strip->addSubview(tick);
    auto agreed = QV_CommonTool::formatLabelWithFont(Font::systemFont(13), "我已经同意并阅读", Color::rgb(122, 122, 122));
    agreed->setFrame({30, 8, 110, 14});
    agreed->setTextAlignment(TextAlignment::Right);
    strip->addSubview(agreed);
    // The link's text lies under the button that opens the agreement (it is
    // the button's own subview, so a tap on the text reaches the button).
    auto link = Button::create(ButtonType::System, {140, 8, S - 150, 14});
    link->setTag(kAgreementLinkTag);
    link->addTarget(this, &RegisterController::keyboardHidden, ControlEvent::TouchUpInside);
    auto linkText = std::make_shared<Label>(Rect(0, 0, S - 150, 14));
    linkText->setText("《禾岚宝贝用户协议》");
    linkText->setFont(Font::systemFont(13));
    linkText->setTextColor(kTheme);
    link->addSubview(linkText);
    strip->addSubview(link);

    auto submit = accountSubmitButton("注册并填写宝宝资料", {10, strip->frame().maxY() + 20, W - 20, 50});
    submit->addTarget(this, &RegisterController::buttonPressedClickStatus, ControlEvent::TouchUpInside);
    view()->addSubview(submit);
    isAgreement = true;
}

bool RegisterController::shouldChangeCharactersInRange(TextField& textField, TextRange range, const std::string&) {
    std::size_t limit = 0;
    switch (textField.tag()) {
        case kPhoneTag: limit = 11; break;
        case kCodeTag: limit = 4; break;
        case kPasswordTag:
        case kConfirmTag: limit = 20; break;
        default: return true;
    }
    // Only the position of an edit is checked. With 11 digits in the phone field, typing at
    // position 11 is refused, but an edit or paste starting at position 10 passes. The invitation
    // field falls to the default and has no limit.
    return range.location < limit;
}

bool RegisterController::textFieldShouldReturn(TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void RegisterController::buttonPressedKeybordHidden() {
    for (const auto& field :
         {textFieldPhoneNumber, textFieldCode, textFieldOne, textFieldTwo, textFieldPromotionCode})
        field->resignFirstResponder();
}

void RegisterController::keyboardHidden(Button& sender) {
    switch (sender.tag()) {
        case kCodeButtonTag: {
            buttonPressedKeybordHidden();
            // One countdown at a time.
            if (countdown->isCounting()) return;
            const std::string phone = textFieldPhoneNumber->text();
            // A phone number of at most 10 UTF-16 units blocks the countdown.
            if (utf16Length(phone) <= 10 || QV_CommonTool::isEmpty(phone)) {
                QV_UIAlertView::showMessage("请输入11位手机号", "确定");
                return;
            }
            countdown->start();
            break;
        }
        case kAgreementTickTag:
            // Flips the flag and keeps the tick image in step with it.
            isAgreement = !isAgreement;
            sender.setBackgroundImage(Image::named(isAgreement ? "agreement_YES" : "agreement_NO"));
            break;
        case kAgreementLinkTag: {
            // The agreement page loads the login/register_body address under its own title.
            auto page = AgreementViewController::create(pageURL(apiPath("login", "register_body")));
            page->navigationItem().setTitle("用户注册协议");
            if (auto nav = navigationController()) nav->pushViewController(page, true);
            break;
        }
        default:
            break;
    }
}

void RegisterController::sendRequestGetSMS() {
    // The number as it stands at the first tick, not at the tap.
    const auto request = ShopRequest::bareApi("send", "code")
                             .set("t", loginType == "4" ? "1" : "3")
                             .set("mobile", textFieldPhoneNumber->text());
    std::weak_ptr<RegisterController> weak = sharedAs<RegisterController>();
    countdown->requestCode(request, [weak](const Json& reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->showHint(Envelope::repMsg(reply));
        // The code from the reply's listData is kept to be compared on submit.
        screen->codeString = textOf(valueAt(Envelope::listData(reply), "code"));
    });
}

void RegisterController::buttonPressedClickStatus(Button& sender) {
    // The button stays disabled while the checks run; every failed check enables it again.
    sender.setUserInteractionEnabled(false);
    buttonPressedKeybordHidden();
    auto& judgment = NStringFormatJudgment::sharedNStringFormatJudgment();
    const std::string code = textFieldCode->text();
    const std::string password = textFieldOne->text();
    const std::string invitation = textFieldPromotionCode->text();
    // The && stops at the first failing group, so only that group's alert shows.
    bool passed = judgment.registerUser(textFieldPhoneNumber->text(), isAgreement) &&
                  judgment.submitNewPassWordFormatJudgment(code, password);
    if (passed) {
        std::optional<std::string> problem;
        // These checks run only after the shared ones pass, and only the first problem is shown.
        if (password != textFieldTwo->text()) problem = "两次密码输入不一样";
        else if (QV_CommonTool::isEmpty(invitation) || utf16Length(invitation) < 4) problem = "推广码错误";
        else if (invitation.find("U00") == std::string::npos && invitation.find("S00") == std::string::npos)
            problem = "推广码错误";
        else if (code != codeString) problem = "验证码错误";
        if (problem) QV_UIAlertView::showMessage(*problem, "确定");
        passed = !problem;
    }
    if (!passed) {
        sender.setUserInteractionEnabled(true);
        return;
    }
    // The form is chosen by isBinding, and both forms go through sendRegister.
    if (isBinding()) thirdPartyRegisteConfiguration(sender);
    else registerConfiguration(sender);
}

void RegisterController::registerConfiguration(Button& sender) { sendRegister(sender, false); }

void RegisterController::thirdPartyRegisteConfiguration(Button& sender) { sendRegister(sender, true); }

void RegisterController::sendRegister(Button& sender, bool withSocialAccount) {
    auto request = ShopRequest::bareApi("login", "register")
                       .set("phone", textFieldPhoneNumber->text())
                       .set("verif", textFieldCode->text())
                       .set("password", textFieldOne->text())
                       .set("password_confirm", textFieldTwo->text())
                       .set("inviter_code", textFieldPromotionCode->text());
    // Binding adds the social account to the same request.
    if (withSocialAccount) request.set("open_id", openId).set("type", loginType);
    std::weak_ptr<RegisterController> weak = sharedAs<RegisterController>();
    // A reply that comes after the member left still signs in.
    sendAccountSubmit(request, sharedAs<ShopReplyScreen>(), std::static_pointer_cast<Button>(sender.shared_from_this()),
                      [weak](const Json& reply) {
                          if (auto screen = weak.lock()) screen->registered(reply);
                      });
}

void RegisterController::registered(const Json& reply) {
    // A reply with no member record leaves the session untouched and shows no alert.
    const Json* record = Session::signInRecord(reply);
    if (!record) return;
    // The session is written before the alert shows, whatever the member
    // chose for push messages.
    Session::signIn(*record, textAt(*record, "userid"));
    Application::shared().registerForRemoteNotifications();
    // True for entries 1 and 3, the plain and binding forms opened from the first screen.
    const bool newTabBar = where == 1 || where == 3;
    AlertDialog::show("提示", isBinding() ? "绑定成功，请问是否登录" : "注册成功，请问是否登录", std::string("登录"), {},
                      {}, [newTabBar](AlertDialog&, long) {
                          // The one button, "登录", shows the tab bar; the baby information step
                          // follows it.
                          if (auto delegate = AppDelegate::shared()) delegate->showTabBarAfterSignIn(newTabBar);
                          QV_CallMethod::saveBabyInformation();
                      });
}
