/*
 * Calls the shared form-judgment object's checks directly and reads back the alert each one
 * raises. A check returns true when the input passes. When it fails, it shows one alert with a
 * fixed title, a single button and the message the case tables list. shown() takes that alert,
 * taps its button and asserts the stack is then empty, so every case starts with no alert showing.
 * The application is reset around each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "account/NStringFormatJudgment.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertStack.h"
#include "platform/ui/Application.h"
#include "support/TempHome.h"

namespace {

class FormValidatorTest : public ::testing::Test {
protected:
    // Resetting on both construction and destruction keeps alerts left by one test out of the
    // next.
    FormValidatorTest() { platform::Application::shared().reset(); }
    ~FormValidatorTest() override { platform::Application::shared().reset(); }

    // The message of the one alert a check showed (closing it), or "" for none.
    std::string shown() {
        auto alert = platform::AlertStack::shared().top();
        if (!alert) return "";
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
        const std::string message = alert->message();
        // Closing through the only button must remove the alert. If one were left, the next case
        // would read a stale message.
        alert->tapButtonAtIndex(0);
        EXPECT_FALSE(platform::AlertStack::shared().top());
        return message;
    }

    support::TempHome home;
    NStringFormatJudgment& judgment = NStringFormatJudgment::sharedNStringFormatJudgment();
};

constexpr const char* kPasswordFormat = "您输入的密码格式不正确(6-20位，包含数字、字母，不包含符号)";

// Checks run in this order: empty phone, then a length of exactly 11, then agreement to the terms.
// A row passes only when all three hold. Eleven spaces count as eleven characters.
TEST_F(FormValidatorTest, RegistrationChecksInTheirOrder) {
    struct Case {
        const char* phone;
        bool agree;
        const char* message;
    } cases[] = {
        {"", false, "请填写手机号码"},
        {"1380013800", false, "请输入11位手机号"},
        {"13800138000", false, "请阅读使用条款和隐私政策"},
        {"13800138000", true, ""},
        {"           ", true, ""},  // no trimming here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        // The expected return is true exactly when the row's message is empty.
        EXPECT_EQ(judgment.registerUser(c.phone, c.agree), *c.message == '\0');
        EXPECT_EQ(shown(), c.message);
    }
}

// Emptiness of either field is checked first, then a code length of exactly four, then the
// password. A 6 to 20 character password of letters and digits passes. Five or 21 characters fail,
// and so does a space or an underscore.
TEST_F(FormValidatorTest, CodeAndPasswordChecks) {
    struct Case {
        const char* code;
        const char* password;
        const char* message;
    } cases[] = {
        {"", "abc123", "请填写您的验证码和密码"},
        {"1234", "", "请填写您的验证码和密码"},
        {"123", "abc123", "请填写四位验证码"},
        {"12345", "abc123", "请填写四位验证码"},
        {"1234", "abc12", kPasswordFormat},
        {"1234", "abcdefghij0123456789x", kPasswordFormat},
        {"1234", "abc 123", kPasswordFormat},
        {"1234", "abc_123", kPasswordFormat},
        {"1234", "abcdefghij0123456789", ""},
        {"1234", "abc123", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " / " + c.password);
        EXPECT_EQ(judgment.submitNewPassWordFormatJudgment(c.code, c.password), *c.message == '\0');
        EXPECT_EQ(shown(), c.message);
    }
}

// The log-in check reports an empty field with its own message before the phone length. The
// password's content is not judged here, so "x" passes.
TEST_F(FormValidatorTest, LogInAndPhoneChecks) {
    EXPECT_FALSE(judgment.stringHaveOrNullLogin("", "x"));
    EXPECT_EQ(shown(), "请填写全部信息");
    EXPECT_FALSE(judgment.stringHaveOrNullLogin("1380013800", "x"));
    EXPECT_EQ(shown(), "请输入11位手机号");
    EXPECT_TRUE(judgment.stringHaveOrNullLogin("13800138000", "x"));
    EXPECT_EQ(shown(), "");
}

// Any empty field is checked first. Then the name must be Chinese, so Latin letters or an added
// emoji fail. Then the ID length, then agreement. A 15-character ID passes, and so does an
// 18-character one ending in a lower-case letter. A 16-character ID fails.
TEST_F(FormValidatorTest, BankAccountChecks) {
    struct Case {
        const char* card;
        const char* name;
        const char* bank;
        bool agree;
        const char* message;
    } cases[] = {
        {"", "张三", "工商银行", true, "请完善您的信息"},
        {"110101199001011234", "Zhang", "工商银行", true, "请输入中文名字"},
        {"110101199001011234", "张三🐼", "工商银行", true, "请输入中文名字"},
        {"1101011990010112", "张三", "工商银行", true, "身份证格式不正确"},
        {"11010119900101123X", "张三", "工商银行", false, "请阅读开户协议以及移动端第三方代销协议"},
        {"110101900101123", "张三", "工商银行", true, ""},
        {"11010119900101123x", "张三", "工商银行", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(judgment.bindingUserCardID(c.card, c.name, "6222000000000000", c.bank, c.agree), *c.message == '\0');
        EXPECT_EQ(shown(), c.message);
    }
}

// Masking keeps three characters and puts four stars after them, then adds what is left from the
// eighth character on. So 11 digits give 138****8000, 7 or 5 digits give 138****, 3 digits stay as
// they are, and empty gives no value. Unmasking returns a plain number unchanged. A masked one
// comes back only once IPHONENUMBER holds a saved number. No alert shows for any of this.
TEST_F(FormValidatorTest, PhoneTextsAreMaskedWithoutAnAlert) {
    EXPECT_EQ(judgment.stringPhonePassFormat("13800138000"), "138****8000");
    EXPECT_EQ(judgment.stringPhonePassFormat("1380013"), "138****");
    EXPECT_EQ(judgment.stringPhonePassFormat("13800"), "138****");
    EXPECT_EQ(judgment.stringPhonePassFormat("138"), "138");
    EXPECT_EQ(judgment.stringPhonePassFormat(""), std::nullopt);

    EXPECT_EQ(judgment.stringPhoneNoPass("13800138000"), "13800138000");
    EXPECT_EQ(judgment.stringPhoneNoPass("138****8000"), std::nullopt);
    platform::UserDefaults::standard().setString("IPHONENUMBER", "13800138000");
    EXPECT_EQ(judgment.stringPhoneNoPass("138****8000"), "13800138000");
    EXPECT_EQ(shown(), "");
}

}  // namespace
