/*
 * Holds the shared checks and text helpers of the account forms. Each check calls refuse to show
 * an alert and return false, which lets a caller write `return refuse(...)`.
 */
#include "account/NStringFormatJudgment.h"

#include "foundation/NSString_Addition.h"
#include "foundation/QV_CommonTool.h"
#include "platform/core/UserDefaults.h"
#include "platform/text/UnicodeText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

namespace {
bool empty(const std::string& text) { return NSString_Addition::stringIsEmpty(text); }
// Counts UTF-16 units: 10 digits are refused and 11 or more pass, because no upper bound is
// checked here.
bool tooShortForAPhone(const std::string& phone) { return platform::utf16Length(phone) <= 10; }

}  // namespace

NStringFormatJudgment& NStringFormatJudgment::sharedNStringFormatJudgment() {
    // A single instance that is built on first use.
    static NStringFormatJudgment shared;
    return shared;
}

bool NStringFormatJudgment::refuse(const std::string& message) {
    // The alert has no delegate, so closing it only dismisses it.
    auto alert = std::make_shared<platform::AlertView>("提示", message, std::weak_ptr<platform::AlertViewDelegate>(),
                                                       std::string("确定"));
    alert->show();
    return false;
}

bool NStringFormatJudgment::stringHaveOrNullLogin(const std::string& login, const std::string& pass) {
    if (empty(login) || empty(pass)) return refuse("请填写全部信息");
    return stringPhoneFormatRightOrWrong(login);
}

bool NStringFormatJudgment::stringPhoneFormatRightOrWrong(const std::string& phone) {
    if (tooShortForAPhone(phone)) return refuse("请输入11位手机号");
    return true;
}

std::optional<std::string> NStringFormatJudgment::stringPhoneNoPass(const std::string& text) {
    // Any "*" in the text makes it count as a masked number, which is replaced by the stored one.
    if (text.find('*') == std::string::npos) return text;
    return platform::UserDefaults::standard().stringForKey("IPHONENUMBER");
}

std::optional<std::string> NStringFormatJudgment::stringPhonePassFormat(const std::string& phone) {
    if (empty(phone)) return std::nullopt;
    // Splits the text into characters rather than bytes, so the mask counts each character as one.
    // For "13812345678", the first 3 and those from index 7 on give "138****5678".
    const auto chars = platform::splitCharacters(phone);
    if (chars.size() <= 3) return phone;
    std::string out;
    for (std::size_t i = 0; i < 3; ++i) out += chars[i];
    out += "****";
    for (std::size_t i = 7; i < chars.size(); ++i) out += chars[i];
    return out;
}

bool NStringFormatJudgment::submitNewPassWordFormatJudgment(const std::string& code, const std::string& onePass) {
    if (empty(code) || empty(onePass)) return refuse("请填写您的验证码和密码");
    // Exactly four UTF-16 units are required; the digits themselves are not checked here.
    if (platform::utf16Length(code) != 4) return refuse("请填写四位验证码");
    if (!QV_CommonTool::isValidate(kPasswordPattern, onePass)) return refuse(kPasswordFormatMessage);
    return true;
}

bool NStringFormatJudgment::registerUser(const std::string& phone, bool agree) {
    if (empty(phone)) return refuse("请填写手机号码");
    if (tooShortForAPhone(phone)) return refuse("请输入11位手机号");
    if (!agree) return refuse("请阅读使用条款和隐私政策");
    return true;
}

bool NStringFormatJudgment::bindingUserCardID(const std::string& cardId, const std::string& userName,
                                              const std::string& cardNumber, const std::string& bankName,
                                              bool agree) {
    if (empty(cardId) || empty(userName) || empty(cardNumber) || empty(bankName)) return refuse("请完善您的信息");
    // Every character of the name must lie in the range 一 to 龥.
    if (!QV_CommonTool::isValidate("^[一-龥]+$", userName)) return refuse("请输入中文名字");
    // Accepts 15 digits, 18 digits, or 17 digits followed by a digit, "X" or "x".
    if (!QV_CommonTool::isValidate(R"((^\d{15}$)|(^\d{18}$)|(^\d{17}(\d|X|x)$))", cardId))
        return refuse("身份证格式不正确");
    if (empty(bankName)) return refuse("请选择银行");
    if (!agree) return refuse("请阅读开户协议以及移动端第三方代销协议");
    return true;
}
