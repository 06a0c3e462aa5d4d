#include <filesystem>

#include "SignInFixture.h"
#include "account/RegisterController.h"
#include "app/MainViewController.h"
#include "catalogue/HomePageViewController.h"
#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/PushService.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::PushService;

// A list 300 levels deep around an id: its "%@" text is over half a megabyte.
Json deepList() {
    constexpr int kLevels = 300;
    return Json::parse(std::string(kLevels, '[') + "\"1024\"" + std::string(kLevels, ']'));
}

enum class Road { Password, Social, Registration, Automatic };

struct Case {
    const char* name;
    Road road;
    const char* key;  // the id or text the reply nests
    Json value;
    const char* title = "";  // the home's title once a text row signed in
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Every sign-in road answered "00" with a member record whose member or store
// id is a list or a dictionary: it signs nobody in, as a blank id does, and
// nothing the client stores or sends grows from it.
class NestedIdTest : public SignInTest, public testing::WithParamInterface<Case> {
  protected:
    // Walks the road up to the store's answer; answers the operation it sent.
    std::string signIn(const Json& reply) {
        switch (GetParam().road) {
            case Road::Automatic:
                app.setDefault("userid", "1024");
                app.store().reply("login/aotu_login", reply);
                EXPECT_TRUE(app.launch());
                return "login/aotu_login";
            case Road::Password:
                app.store().reply("login/index", reply);
                EXPECT_TRUE(app.launch());
                app.type("请输入手机号", "13800138000");
                app.type("请输入密码", "abc123");
                app.tap("登  录");
                return "login/index";
            case Road::Social:
                app.store().reply("login/party_login", reply);
                EXPECT_TRUE(app.launch());
                app.tap("使用微信登录");
                app.command(R"(signin-result success {"uid":"wx-1","nickname":"n","icon":"i"})");
                return "login/party_login";
            case Road::Registration: {
                app.store().reply(
                    "send/code",
                    {{"repCode", "00"}, {"repMsg", ""}, {"listData", {{"code", "1234"}}}});
                app.store().reply("login/register", reply);
                EXPECT_TRUE(app.launch());
                app.tap("免费注册");
                auto form = app.top<RegisterController>();
                if (!form) return "login/register";
                form->textFieldPhoneNumber->setText("13800138000");
                app.tap("获取验证码");
                app.advance(3);
                form->textFieldCode->setText("1234");
                form->textFieldOne->setText("abc123");
                form->textFieldTwo->setText("abc123");
                form->textFieldPromotionCode->setText("HLU0012");
                app.tap("注册并填写宝宝资料");
                return "login/register";
            }
        }
        return "";
    }
};

TEST_P(NestedIdTest, SignsNobodyInAndNothingStoredGrows) {
    Json reply = member();
    reply["listData"][GetParam().key] = GetParam().value;
    const std::string operation = signIn(reply);
    ASSERT_EQ(app.store().requestCount(operation), 1u);

    EXPECT_EQ(Session::userid(), "0");
    EXPECT_FALSE(QV_AppCache::addressVo());
    EXPECT_EQ(PushService::shared().alias(), "");
    EXPECT_TRUE(PushService::shared().tags().empty());
    EXPECT_NE(app.topScreen(), "MainViewController");
    EXPECT_FALSE(app.alert());
    EXPECT_LT(std::filesystem::file_size(platform::UserDefaults::standard().file()), 1024u);
    // The screens the road opened send no field made of the value.
    for (const auto& request : app.store().requests())
        for (const auto& [name, value] : request.form) EXPECT_LT(value.size(), 100u) << name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryRoad, NestedIdTest,
    testing::Values(
        Case{"password_member_list", Road::Password, "userid", deepList()},
        Case{"password_member_dictionary", Road::Password, "userid", Json{{"id", "1024"}}},
        Case{"password_store_list", Road::Password, "store_id", deepList()},
        Case{"password_store_dictionary", Road::Password, "store_id", Json{{"id", "7"}}},
        Case{"social_member_list", Road::Social, "userid", deepList()},
        Case{"social_store_list", Road::Social, "store_id", deepList()},
        Case{"registration_member_list", Road::Registration, "userid", deepList()},
        Case{"registration_store_list", Road::Registration, "store_id", deepList()},
        Case{"automatic_member_list", Road::Automatic, "userid", deepList()},
        Case{"automatic_store_list", Road::Automatic, "store_id", deepList()}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The same roads answered with a good member record whose store name or push
// tag is a list or a dictionary: the member is signed in, and that text reads
// as one the store left out. The store record keeps nothing of it, the home's
// title shows nothing of it and no push tag is made of it.
class NestedTextTest : public NestedIdTest {};

TEST_P(NestedTextTest, SignsInAndKeepsNothingOfTheText) {
    Json reply = member();
    reply["listData"][GetParam().key] = GetParam().value;
    const std::string operation = signIn(reply);
    ASSERT_EQ(app.store().requestCount(operation), 1u);
    if (app.alert()) app.tapAlertButton(0);  // a new account asks to log in

    EXPECT_EQ(Session::userid(), "1024");
    auto record = QV_AppCache::addressVo();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->communityId, "7");
    EXPECT_LT(std::filesystem::file_size(platform::Paths::documents() / "registeredCommunity.data"), 4096u);
    EXPECT_LT(std::filesystem::file_size(platform::UserDefaults::standard().file()), 4096u);
    for (const auto& tag : PushService::shared().tags())
        EXPECT_TRUE(tag == "vip" || tag == "store_7") << support::brief(tag);

    auto tabs = std::dynamic_pointer_cast<MainViewController>(app.driver().window()->rootViewController());
    ASSERT_TRUE(tabs && tabs->homePageVC);
    EXPECT_EQ(support::brief(tabs->homePageVC->navigationItem().title()), GetParam().title);
    for (const auto& request : app.store().requests())
        for (const auto& [name, value] : request.form) EXPECT_LT(value.size(), 100u) << name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryRoad, NestedTextTest,
    testing::Values(
        Case{"password_store_name_list", Road::Password, "store_name", deepList()},
        Case{"password_store_name_dictionary", Road::Password, "store_name", Json{{"name", "禾岚宝贝"}}},
        Case{"password_tag_list", Road::Password, "tags", Json::array({"vip", deepList()}), "禾岚宝贝南山店"},
        Case{"social_store_name_list", Road::Social, "store_name", deepList()},
        Case{"registration_store_name_list", Road::Registration, "store_name", deepList()},
        Case{"automatic_store_name_list", Road::Automatic, "store_name", deepList()},
        Case{"automatic_tag_dictionary", Road::Automatic, "tags", Json::array({Json{{"t", "vip"}}, "vip"}),
             "禾岚宝贝南山店"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
