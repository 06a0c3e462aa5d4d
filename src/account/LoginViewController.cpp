/*
 * Builds the log-in screen and runs its three ways in. A phone number and password are checked in
 * actionLogin, then sent as login/index. A QQ, WeChat or Sina Weibo account is first authorised
 * through ShareService, kept in the social fields, and then sent as login/party_login. Both
 * requests report success through signInWith to loginConfiguration, which either writes the
 * session and shows the tab bar, or opens registration in its binding mode for an account the shop
 * does not know. A failed request offers a retry alert that sends the same request again, and
 * guest browsing skips the server entirely.
 */
#include "account/LoginViewController.h"

#include <nlohmann/json.hpp>

#include "account/AccountForm.h"
#include "account/ForgetViewController.h"
#include "account/NStringFormatJudgment.h"
#include "account/RegisterController.h"
#include "app/AppDelegate.h"
#include "foundation/AppSettings.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/ShopRequest.h"
#include "app/MainViewController.h"
#include "platform/net/Reachability.h"
#include "platform/text/UnicodeText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// The pink of the outlined buttons' borders, the guest and forgot-password titles, and the guest
// button's tint.
const Color kTheme = Color::rgb(251, 124, 175);
// Given to both the log-in and the guest button, so a lookup by this tag finds whichever comes
// first in the view's subviews.
constexpr long kLoginButtonTag = 10000;
constexpr const char* kSigningIn = "登录中...";
constexpr const char* kRetryTitle = "重新登录";

// A left-aligned black 15-point caption for a row of the input box.
std::shared_ptr<Label> fieldLabel(const std::string& text, Rect frame) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setTextColor(Color::black());
    label->setFont(Font::systemFont(15));
    label->setTextAlignment(TextAlignment::Left);
    return label;
}

// A button with a 1-point theme-coloured border and 5-point corners; the title colour is also used
// as the tint.
std::shared_ptr<Button> outlinedButton(ButtonType type, const std::string& title, Rect frame, const Color& titleColor,
                                       double fontSize) {
    auto button = Button::create(type, frame);
    button->setTitle(title);
    button->setTitleColor(titleColor);
    button->setTintColor(titleColor);
    button->titleLabel()->setFont(Font::systemFont(fontSize));
    button->layer().borderWidth = 1;
    button->layer().borderColor = kTheme;
    button->layer().cornerRadius = 5;
    return button;
}
}  // namespace

// The only way to build the screen, so the instance is always owned by a shared_ptr and self() can
// call shared_from_this.
std::shared_ptr<LoginViewController> LoginViewController::create(long where) {
    auto screen = std::shared_ptr<LoginViewController>(new LoginViewController());
    screen->where = where;
    return screen;
}

// Used wherever the screen has to outlive a callback, or be passed as a field's delegate.
std::shared_ptr<LoginViewController> LoginViewController::self() {
    return std::static_pointer_cast<LoginViewController>(shared_from_this());
}

void LoginViewController::setupNav() { navigationItem().setTitle("登录"); }

void LoginViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    const double W = view()->frame().width();

    // A white box 100 points high with two 50-point rows, the phone row at y 0 and the password
    // row at y 50, split by a 1-point line at y 49.
    auto box = std::make_shared<View>(Rect(10, 10, W - 20, 100));
    box->setBackgroundColor(Color::white());
    box->layer().borderWidth = 1;
    box->layer().borderColor = Color::rgb(233, 233, 233);
    box->layer().cornerRadius = 7;
    box->setClipsToBounds(true);
    view()->addSubview(box);
    const double boxWidth = box->frame().width();

    box->addSubview(fieldLabel("账号", {10, 0, 80, 50}));
    // The phone field starts at x 90, just after its 80-point caption, and fills the rest of the
    // box.
    phoneNumberTextField = std::make_shared<TextField>(Rect(90, 0, boxWidth - 90, 50));
    phoneNumberTextField->setPlaceholder("请输入手机号");
    phoneNumberTextField->setBorderStyle(TextBorderStyle::None);
    phoneNumberTextField->setFont(Font::systemFont(15));
    phoneNumberTextField->setKeyboardType(KeyboardType::NumberPad);
    phoneNumberTextField->setDelegate(self());
    box->addSubview(phoneNumberTextField);

    auto separator = std::make_shared<View>(Rect(0, 49, boxWidth, 1));
    separator->setBackgroundColor(Color::rgb(226, 226, 226));
    box->addSubview(separator);

    box->addSubview(fieldLabel("登录密码", {10, 50, 80, 50}));
    passwordTextField = std::make_shared<TextField>(Rect(90, 50, boxWidth - 90, 50));
    passwordTextField->setPlaceholder("请输入密码");
    passwordTextField->setFont(Font::systemFont(15));
    passwordTextField->setSecureTextEntry(true);
    // Starting a new edit wipes the password, and so does clearing the phone field through
    // textFieldShouldClear.
    passwordTextField->setClearsOnBeginEditing(true);
    passwordTextField->setKeyboardType(KeyboardType::ASCIICapable);
    passwordTextField->setReturnKeyType(ReturnKeyType::Done);
    passwordTextField->setDelegate(self());
    box->addSubview(passwordTextField);

    // The input limits find the log-in button by its tag: it comes before the
    // guest button, which carries the same tag.
    auto login = accountSubmitButton("登  录", {10, box->frame().maxY() + 20, W - 20, 50});
    login->setTag(kLoginButtonTag);
    login->addTarget(this, &LoginViewController::loginButtonClick, ControlEvent::TouchUpInside);
    view()->addSubview(login);

    auto guest = outlinedButton(ButtonType::System, "随便看看", {10, login->frame().maxY() + 10, W - 20, 50}, kTheme,
                                17);
    guest->setTag(kLoginButtonTag);
    guest->setClipsToBounds(true);
    guest->setBackgroundImage(QV_CommonTool::imageWithColor(Color::rgb(246, 237, 238)));
    guest->addTarget(this, &LoginViewController::casuallyButtonClick, ControlEvent::TouchUpInside);
    view()->addSubview(guest);

    // The social and link buttons start below the guest button.
    buildSocialButtons(guest->frame().maxY());
}

// Lays out the social buttons in two columns of width (S − 40) / 2 with a 10-point margin and a
// 20-point gap. For S = 375 the width is 167.5: QQ spans 10 to 177.5 and WeChat spans 197.5 to
// 365. Weibo sits alone on the next row, centred at S/2 − width/2, which is 103.75. Its width
// comes from the screen, while the input box takes the view's frame.
void LoginViewController::buildSocialButtons(double top) {
    const double S = Screen::main().width();
    const double width = (S - 40) / 2;
    auto social = [this, width](const std::string& icon, const std::string& title, Rect frame,
                                void (LoginViewController::*action)()) {
        auto button = Button::create(ButtonType::System, frame);
        button->setBackgroundColor(Color::white());
        button->layer().borderWidth = 1;
        button->layer().borderColor = Color::rgb(233, 233, 233);
        button->layer().cornerRadius = 7;
        auto image = std::make_shared<ImageView>(Rect(10, 10, 30, 30));
        image->setImage(Image::named(icon));
        button->addSubview(image);
        auto label = std::make_shared<Label>(Rect(45, 0, width - 45, 50));
        label->setText(title);
        label->setTextColor(Color::black());
        label->setFont(Font::systemFont(14));
        label->setTextAlignment(TextAlignment::Center);
        button->addSubview(label);
        // Each social button calls its member function on this screen.
        button->addTarget(this, action, ControlEvent::TouchUpInside);
        view()->addSubview(button);
        return button;
    };
    auto qq = social("qq", "使用QQ登录", {10, top + 20, width, 50}, &LoginViewController::qqButtonClick);
    auto wx = social("wx", "使用微信登录", {qq->frame().maxX() + 20, top + 20, width, 50},
                     &LoginViewController::weiButtonClick);
    auto wb = social("wb", "使用微博登录", {S / 2 - (S - 40) / 4, wx->frame().maxY() + 10, width, 50},
                     &LoginViewController::wbButtonClick);

    // Forgot-password ends at S/2 − 10 and sign-up starts at S/2 + 10, so the 100-point pair is
    // centred with a 20-point gap.
    auto forgot = outlinedButton(ButtonType::Custom, "忘记密码", {S / 2 - 110, wb->frame().maxY() + 20, 100, 40},
                                 kTheme, 14);
    forgot->addTarget(this, &LoginViewController::forgotPasswordClick, ControlEvent::TouchUpInside);
    view()->addSubview(forgot);
    auto signUp = outlinedButton(ButtonType::System, "免费注册", {S / 2 + 10, wb->frame().maxY() + 20, 100, 40},
                                 Color::rgb(88, 88, 88), 15);
    signUp->addTarget(this, &LoginViewController::registerButtonClick, ControlEvent::TouchUpInside);
    view()->addSubview(signUp);
}

// Caps the phone field at 11 and the password field at 20 UTF-16 units; any other field is let
// through unchecked.
bool LoginViewController::shouldChangeCharactersInRange(TextField& textField, TextRange range,
                                                        const std::string& replacement) {
    std::size_t limit = 0;
    if (&textField == phoneNumberTextField.get()) limit = 11;
    else if (&textField == passwordTextField.get()) limit = 20;
    else return true;
    // At the limit, only an edit whose range spans exactly one unit may pass. With 11 digits
    // present, typing a 12th (range length 0) is refused, while deleting one digit (length 1) is
    // accepted.
    if (range.length != 1 && utf16Length(textField.text()) == limit) return false;
    // Deleting from the very start leaves the log-in button deaf until the
    // next change.
    if (auto login = view()->viewWithTag(kLoginButtonTag))
        login->setUserInteractionEnabled(!(range.location == 0 && replacement.empty()));
    return true;
}

// The return key of either field starts the same log-in as the button.
bool LoginViewController::textFieldShouldReturn(TextField&) {
    actionLogin();
    return true;
}

bool LoginViewController::textFieldShouldClear(TextField& textField) {
    // Clearing the phone number empties the password as well; clearing the password leaves the
    // phone number alone.
    if (&textField == phoneNumberTextField.get()) passwordTextField->setText("");
    return true;
}

void LoginViewController::textFieldresignFirstResponder() {
    phoneNumberTextField->resignFirstResponder();
    passwordTextField->resignFirstResponder();
}

void LoginViewController::loginButtonClick() { actionLogin(); }

// Hides the keyboard, then shows at most one alert for the first failing check, in order: phone,
// empty password, password pattern.
void LoginViewController::actionLogin() {
    textFieldresignFirstResponder();
    const std::string phone = phoneNumberTextField->text();
    const std::string password = passwordTextField->text();
    std::optional<std::string> problem;
    // Empty or at most 10 UTF-16 units is refused; this check sets no upper bound.
    if (QV_CommonTool::isEmpty(phone) || utf16Length(phone) <= 10) problem = "请输入11位手机号";
    else if (QV_CommonTool::isEmpty(password)) problem = "请您输入密码";
    else if (!QV_CommonTool::isValidate(NStringFormatJudgment::kPasswordPattern, password))
        problem = NStringFormatJudgment::kPasswordFormatMessage;
    if (problem) {
        QV_UIAlertView::showMessage(*problem, "确定");
        return;
    }
    // With the server reachable, the request goes out at once. Otherwise a "cancel / 重新登录" alert
    // appears, where index 0 is cancel and index 1 is the retry.
    if (Reachability::isReachable(ServerBaseURL())) {
        loginLocalServer();
        return;
    }
    // Offline: "重新登录" tries anyway, without asking the probe again.
    AlertDialog::show("提示", kNoNetworkHint, std::string("取消"), {kRetryTitle}, {},
                      [screen = self()](AlertDialog&, long index) {
                          if (index == 1) screen->loginLocalServer();
                      });
}

// `again` runs with the screen only when the member picks index 1, the retry button after "取消".
void LoginViewController::offerRetry(const std::string& message, std::function<void(LoginViewController&)> again) {
    // The alert holds the screen until it closes.
    AlertDialog::show("提示", message, std::string("取消"), {kRetryTitle}, {},
                      [screen = self(), again = std::move(again)](AlertDialog&, long index) {
                          if (index == 1) again(*screen);
                      });
}

// Holds the screen weakly, so a reply that arrives after the screen is gone does nothing.
std::function<void(const Json&)> LoginViewController::signInWith(std::weak_ptr<LoginViewController> weak) {
    return [weak](const Json& reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // Only a reply with a member record signs in; any other "00" changes nothing.
        if (const Json* record = Session::signInRecord(reply)) screen->loginConfiguration(*record);
    };
}

// Reads both fields at send time, so a retry sends whatever the fields hold by then.
void LoginViewController::loginLocalServer() {
    const auto request = ShopRequest::bareApi("login", "index")
                             .set("client", "ios")
                             .set("username", phoneNumberTextField->text())
                             .set("password", passwordTextField->text());
    StandardOptions options;
    options.loading = kSigningIn;
    options.handlesSessionEnd = false;
    // No failure hint is shown because the failed handler replaces it with the retry alert.
    options.hintOnFailure = false;
    // Every reply handler captures the screen weakly; only the retry alert holds it strongly.
    std::weak_ptr<LoginViewController> weak = self();
    sendStandard(request, replyScreen(), options,
                 {.success = signInWith(weak),
                  .refused = nullptr,
                  .failed =
                      [weak] {
                          if (auto screen = weak.lock())
                              screen->offerRetry("登录失败，请问是否重新登录",
                                                 [](LoginViewController& s) { s.loginLocalServer(); });
                      }});
}

void LoginViewController::casuallyButtonClick() {
    // Writes the guest session first, then presents the main screen over this one; againLogin
    // dismisses it again.
    Session::enterAsGuest();
    presentViewController(MainViewController::create(), true);
}

void LoginViewController::againLogin() { dismissViewControllerAnimated(true); }

// Each provider has its own type code and failure hint.
void LoginViewController::qqButtonClick() { socialLogin(SharePlatform::QQ, "3", "获取QQ信息失败"); }

void LoginViewController::weiButtonClick() { socialLogin(SharePlatform::WeChat, "1", "获取微信信息失败"); }

void LoginViewController::wbButtonClick() { socialLogin(SharePlatform::SinaWeibo, "2", "获取微博信息失败"); }

void LoginViewController::socialLogin(int platformCode, const std::string& type, const std::string& failureHint) {
    // The hub is hidden in the callback at the first state that is not Begin.
    showHudInView1(view(), "授权中...");
    auto& share = ShareService::shared();
    // The member authorises anew every time.
    share.cancelAuthorize(platformCode);
    std::weak_ptr<LoginViewController> weak = self();
    share.getUserInfo(platformCode, [weak, type, failureHint](ShareResponseState state, const SocialUser& user,
                                                              const std::optional<ShareError>&) {
        auto screen = weak.lock();
        // Begin is only the start of the exchange, so nothing is done and the hub stays up.
        if (!screen || state == ShareResponseState::Begin) return;
        screen->hideHud();
        if (state != ShareResponseState::Success) {
            screen->showHint(failureHint);
            return;
        }
        // These fields are kept so a "not bound" reply can hand them on to the binding
        // registration.
        screen->openId = user.uid;
        screen->headimgurl = user.icon;
        screen->nickname = user.nickname;
        screen->loginType = type;
        screen->thirdPartyLoginLocalServer(user, type);
    });
}

void LoginViewController::thirdPartyLoginLocalServer(const SocialUser& user, const std::string& type) {
    sendPartyLogin(user.uid, type);
}

void LoginViewController::sendPartyLogin(const std::string& open_id, const std::string& type) {
    // Sends only the provider's id and the type code, "1", "2" or "3".
    const auto request = ShopRequest::bareApi("login", "party_login").set("open_id", open_id).set("type", type);
    StandardOptions options;
    options.loading = kSigningIn;
    options.handlesSessionEnd = false;
    // Error alerts are switched off here because the refused handler decides what to show.
    options.alertOnError = false;
    options.hintOnFailure = false;
    std::weak_ptr<LoginViewController> weak = self();
    sendStandard(request, replyScreen(), options,
                 {.success = signInWith(weak),
                  .refused =
                      [weak](const Json& reply) {
                          auto screen = weak.lock();
                          if (!screen) return;
                          // A "not bound" reply goes whole to loginConfiguration, whose repCode
                          // check then opens the binding registration; any other refusal shows the
                          // server's own message.
                          if (Envelope::repCode(reply) == Envelope::kNotBound) screen->loginConfiguration(reply);
                          else screen->showServerMessage(Envelope::repMsg(reply));
                      },
                  .failed =
                      [weak, open_id, type] {
                          if (auto screen = weak.lock())
                              screen->offerRetry("登录失败，请问是否重新登录", [open_id, type](LoginViewController& s) {
                                  s.sendPartyLogin(open_id, type);
                              });
                      }});
}

void LoginViewController::loginConfiguration(const Json& record) {
    // Reads repCode from the record itself, which matches only when the whole reply was passed in,
    // as the refused path does.
    if (textAt(record, "repCode") == Envelope::kNotBound) {
        // An account the shop does not know yet: nothing is written until the
        // binding registration signs the member in.
        if (auto nav = navigationController())
            nav->pushViewController(
                RegisterController::create(where == 1 ? 3 : 4, openId, nickname, headimgurl, loginType), true);
        return;
    }
    // Push registration is requested before the session is written.
    AppDelegate::registerRemoteNotificationsByPreference();
    // The member id is taken from the record's "userid".
    Session::signIn(record, textAt(record, "userid"));
    // Replacing the window's root lets this screen go: stay alive to the end.
    auto keep = self();
    // Passes true only for entry 1, the app's first screen.
    if (auto delegate = AppDelegate::shared()) delegate->showTabBarAfterSignIn(where == 1);
}

void LoginViewController::registerButtonClick() {
    textFieldresignFirstResponder();
    if (auto nav = navigationController()) nav->pushViewController(RegisterController::create(where == 1 ? 1 : 2), true);
}

void LoginViewController::forgotPasswordClick() {
    textFieldresignFirstResponder();
    if (auto nav = navigationController()) nav->pushViewController(ForgetViewController::create(), true);
}
