#pragma once

#include <optional>
#include <string>

// The checks of the account forms. Each either answers YES and shows nothing,
// or shows its own alert ("提示", the message, "确定") and answers NO, so the
// calling screen only has to stop. Emptiness does not trim: a text of blanks
// is not empty here.
class NStringFormatJudgment {
public:
    static NStringFormatJudgment& sharedNStringFormatJudgment();

    // Either text empty → "请填写全部信息"; else the phone format check.
    bool stringHaveOrNullLogin(const std::string& login, const std::string& pass);
    // At most 10 characters → "请输入11位手机号".
    bool stringPhoneFormatRightOrWrong(const std::string& phone);
    // A text with "*" stands for the stored "IPHONENUMBER" (nullopt when none
    // is stored); any other text comes back unchanged.
    std::optional<std::string> stringPhoneNoPass(const std::string& text);
    // The characters at 3 to 6 become "****" ("138****5678"); a shorter text
    // has what it holds from 3 on replaced by one "****"; nullopt for "".
    std::optional<std::string> stringPhonePassFormat(const std::string& phone);
    // SMS code and password of the registration form.
    bool submitNewPassWordFormatJudgment(const std::string& code, const std::string& onePass);
    // Phone and the agreement tick.
    bool registerUser(const std::string& phone, bool agree);
    // Identity card, Chinese name, bank card and bank, and the account agreements.
    bool bindingUserCardID(const std::string& cardId, const std::string& userName, const std::string& cardNumber,
                           const std::string& bankName, bool agree);

    static constexpr const char* kPasswordPattern = "(^[A-Za-z0-9]{6,20}$)";
    static constexpr const char* kPasswordFormatMessage = "您输入的密码格式不正确(6-20位，包含数字、字母，不包含符号)";

private:
    NStringFormatJudgment() = default;
    static bool refuse(const std::string& message);
};
