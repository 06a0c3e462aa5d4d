/*
 * Tests of the account security screen and the password change screen, all driven through the app
 * fixture's taps, typed text, alerts, hints and scripted store replies. The security screen is
 * built from an optional phone number and an optional email. The tests check how those values are
 * masked, which screens its rows open, and how a bound email returns to it. The password tests
 * follow the form from local checks, through the confirming alert, to the edit_password request
 * and the reply it gets.
 */
#include "MemberAccountFixture.h"

#include "account/AccountSecurityViewController.h"
#include "account/ChangePasswordViewController.h"
#include "account/KNLockPhoneController.h"
#include "account/LockEmailViewController.h"

namespace {

using Json = nlohmann::ordered_json;

class AccountSecurityTest : public MemberAccountTest {
protected:
    // Reads the "genderid" value of each row in the screen's dataArray, or "?" where a row lacks
    // that key. This lets a test compare every shown value at once.
    std::vector<std::string> shownValues(const std::shared_ptr<AccountSecurityViewController>& screen) {
        std::vector<std::string> values;
        for (const auto& row : screen->dataArray) values.push_back(row.value("genderid", "?"));
        return values;
    }
};

TEST_F(AccountSecurityTest, TheAddressesShowMaskedAndNothingIsAsked) {
    struct Case {
        std::optional<std::string> mobile, email;
        std::vector<std::string> shown;
    };
    // The phone keeps its first three and last four digits: "13812348000" becomes "138****8000",
    // "12345" becomes "123****", and "123" stays whole. An email keeps only what follows "@": "@x"
    // becomes "****@x" and "abc" becomes "****". "(null)" and "<null>" show as empty, and the
    // third row is always empty.
    const Case cases[] = {
        {"13812348000", std::nullopt, {"138****8000", "", ""}},
        {std::nullopt, "mama@helan.cn", {"", "****@helan.cn", ""}},
        {"", "abc", {"", "****", ""}},
        {"(null)", "<null>", {"", "", ""}},
        {"12345", "", {"123****", "", ""}},
        {"123", "@x", {"123", "****@x", ""}},
    };
    // Opening and leaving the screen six times must add no account requests.
    const auto before = accountRequests();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mobile.value_or("nil"));
        auto screen = open(AccountSecurityViewController::create(c.mobile, c.email));
        EXPECT_EQ(shownValues(screen), c.shown);
        ASSERT_TRUE(app.back());
    }
    EXPECT_EQ(accountRequests(), before);
}

TEST_F(AccountSecurityTest, TheRowsOpenTheirScreensWithTheFullValues) {
    auto screen = open(AccountSecurityViewController::create("13812348000", std::nullopt));
    EXPECT_TRUE(app.isShowing("138****8000"));
    EXPECT_EQ(app.topViewController()->navigationItem().title(), "账户安全");

    ASSERT_TRUE(app.tap("绑定/修改手机号"));
    auto phone = app.top<KNLockPhoneController>();
    ASSERT_TRUE(phone);
    // The change-phone screen receives the full, unmasked number even though the list shows it
    // masked.
    EXPECT_EQ(phone->phoneNumber, "13812348000");
    EXPECT_TRUE(phone->isChangeMode());
    EXPECT_EQ(phone->navigationItem().title(), "修改手机");
    ASSERT_TRUE(app.back());

    ASSERT_TRUE(app.tap("修改登录密码"));
    EXPECT_EQ(app.topScreen(), "ChangePasswordViewController");
    ASSERT_TRUE(app.back());

    // An empty string and "(null)" both count as no number. The phone screen then opens in bind
    // mode with an empty number. Two backs leave the phone screen and this screen.
    for (const char* none : {"", "(null)"}) {
        auto bare = open(AccountSecurityViewController::create(none, std::nullopt));
        ASSERT_TRUE(app.tap("绑定/修改手机号"));
        ASSERT_TRUE(app.top<KNLockPhoneController>());
        EXPECT_FALSE(app.top<KNLockPhoneController>()->isChangeMode());
        EXPECT_EQ(app.top<KNLockPhoneController>()->phoneNumber, "");
        ASSERT_TRUE(app.back());
        ASSERT_TRUE(app.back());
    }
}

TEST_F(AccountSecurityTest, ABoundAddressComesBackMaskedAndTheNextVisitChangesIt) {
    auto screen = open(AccountSecurityViewController::create("13812348000", std::nullopt));
    ASSERT_TRUE(app.tap("绑定/修改邮箱"));
    auto mail = app.top<LockEmailViewController>();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->navigationItem().title(), "绑定邮箱");
    EXPECT_FALSE(mail->textFieldOldPhoneNumber);

    // The reply's listData differs from the typed address. The test checks that the screen keeps
    // the typed address, not the reply's.
    app.store().reply("member_index/bind_email", {{"repCode", "00"}, {"repMsg", "绑定成功"}, {"listData", "x@y.z"}});
    ASSERT_TRUE(app.type("输入新邮箱号", "mama@helan.cn"));
    ASSERT_TRUE(app.type("输入验证码", "2468"));
    ASSERT_TRUE(app.tap("确认"));
    EXPECT_EQ(sent("member_index/bind_email"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"email", "mama@helan.cn"}, {"verify", "2468"}}));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"绑定成功"});
    EXPECT_EQ(app.topViewController(), screen);
    EXPECT_EQ(screen->email, "mama@helan.cn");
    EXPECT_TRUE(app.isShowing("****@helan.cn"));

    // Once an email is known, the same row opens the change mode and passes the full address as
    // phoneNumber.
    ASSERT_TRUE(app.tap("绑定/修改邮箱"));
    mail = app.top<LockEmailViewController>();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->navigationItem().title(), "修改邮箱");
    EXPECT_EQ(mail->phoneNumber, "mama@helan.cn");
}

class ChangePasswordTest : public MemberAccountTest {
protected:
    void SetUp() override {
        MemberAccountTest::SetUp();
        screen = open(ChangePasswordViewController::create());
    }
    // Fills the three password fields by their tags, so the tests do not depend on placeholder
    // text.
    void fill(const std::string& current, const std::string& next, const std::string& again) {
        tagged<platform::TextField>(ChangePasswordViewController::kCurrentTag)->setText(current);
        tagged<platform::TextField>(ChangePasswordViewController::kNewTag)->setText(next);
        tagged<platform::TextField>(ChangePasswordViewController::kConfirmTag)->setText(again);
    }
    std::shared_ptr<ChangePasswordViewController> screen;
};

TEST_F(ChangePasswordTest, IncompleteOrMismatchedPasswordsStayHere) {
    struct Case {
        const char *current, *next, *again, *hint;
    };
    // A lone space counts as empty. The emptiness checks come before the match check, so "a", "b",
    // "c" reaches the mismatch hint.
    for (const Case& c : {Case{" ", "b", "b", "请填写完全部信息"}, Case{"a", "", "b", "请填写完全部信息"},
                          Case{"a", "b", "c", "两次输入的密码不一致"}}) {
        SCOPED_TRACE(c.hint);
        fill(c.current, c.next, c.again);
        ASSERT_TRUE(app.tap("确认"));
        EXPECT_EQ(app.hints(), std::vector<std::string>{c.hint});
        // Local check hints sit 50 points above centre. A failed request's hint sits 150 below, as
        // the refusal test shows.
        EXPECT_EQ(hintOffset(), -50);
        EXPECT_FALSE(app.alert());
        ASSERT_TRUE(app.advance(3));
    }
    EXPECT_EQ(app.store().requestCount("member_index/edit_password"), 0u);
}

TEST_F(ChangePasswordTest, TheConfirmedChangeSendsItsFiveFieldsAndReturns) {
    fill("old", "b", "b");
    ASSERT_TRUE(app.tap("确认"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "是否确认修改密码");
    // Button 0 of the confirming alert cancels, so no request goes out. Button 1 sends the
    // request.
    ASSERT_TRUE(app.tapAlertButton(0));
    EXPECT_EQ(app.store().requestCount("member_index/edit_password"), 0u);

    app.store().reply("member_index/edit_password", {{"repCode", "00"}, {"repMsg", "ok"}});
    ASSERT_TRUE(app.tap("确认"));
    ASSERT_TRUE(app.tapAlertButton(1));
    EXPECT_EQ(sent("member_index/edit_password"), (support::Fields{{"store_id", "7"},
                                                                   {"userid", "1024"},
                                                                   {"old_password", "old"},
                                                                   {"password", "b"},
                                                                   {"password_confirm", "b"}}));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "密码修改成功，下次登录请使用新密码。");
    ASSERT_TRUE(app.tapAlertButton(0));
    // Closing the success alert returns to the mine screen and keeps the user signed in.
    EXPECT_EQ(app.topScreen(), "KNMineController");
    EXPECT_EQ(app.defaults()["userid"], "1024");
}

TEST_F(ChangePasswordTest, ARefusalOrNoReplyKeepsTheInput) {
    fill("old", "new", "new");
    // A repCode other than "00" shows its repMsg in an alert and leaves the typed passwords in
    // place.
    app.store().reply("member_index/edit_password", {{"repCode", "03"}, {"repMsg", "当前密码错误"}});
    ASSERT_TRUE(app.tap("确认"));
    ASSERT_TRUE(app.tapAlertButton(1));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "当前密码错误");
    closeAlert();
    EXPECT_EQ(tagged<platform::TextField>(ChangePasswordViewController::kNewTag)->text(), "new");

    // An HTTP 500 shows the network hint instead of an alert, and the screen stays on top.
    app.store().fault("member_index/edit_password", support::Fault::httpStatus(500));
    ASSERT_TRUE(app.tap("确认"));
    ASSERT_TRUE(app.tapAlertButton(1));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(hintOffset(), 150);
    EXPECT_EQ(app.topViewController(), screen);
}

}  // namespace
