#include <gtest/gtest.h>

#include <fstream>

#include "foundation/AppSettings.h"
#include "support/TempHome.h"

namespace {

struct Refused {
    const char* content;
    const char* error;
};

}  // namespace

// A settings file the client cannot use is refused whole, with the reason
// (and the key at fault), and the settings in force stay as they were.
TEST(AppSettingsTest, RefusesFilesItCannotUseAndKeepsTheSettingsInForce) {
    support::TempHome home;
    auto& settings = AppSettings::shared();
    settings.reset({{"ServerBaseURL", "http://shop.test/"}});
    const auto file = home.path() / "settings.json";
    for (const Refused& c : {
             Refused{"{\"ServerBaseURL\": ", "the settings file is not a JSON object"},
             Refused{"[\"ServerBaseURL\"]", "the settings file is not a JSON object"},
             Refused{"{\"ServerBaseURL\": 5}", "\"ServerBaseURL\" must be text, not number"},
             Refused{"{\"WeChatAppId\": \"wx1\", \"QQAppKey\": null}",
                     "\"QQAppKey\" must be text, not null"},
         }) {
        std::ofstream(file) << c.content;
        std::string error;
        EXPECT_FALSE(settings.load(file, &error)) << c.content;
        EXPECT_EQ(error, c.error) << c.content;
        EXPECT_EQ(ServerBaseURL(), "http://shop.test/") << c.content;
        EXPECT_EQ(settings.string("WeChatAppId"), std::nullopt) << c.content;
    }
    std::string error;
    EXPECT_FALSE(settings.load(home.path() / "missing.json", &error));
    EXPECT_EQ(error, "the settings file cannot be read");

    // A key the client does not know is left alone, whatever it holds.
    std::ofstream(file) << R"({"ServerBaseURL": "http://other.test", "Note": 5})";
    EXPECT_TRUE(settings.load(file));
    EXPECT_EQ(ServerBaseURL(), "http://other.test/");
    settings.reset();
}
