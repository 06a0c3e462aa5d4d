#pragma once

#include <memory>
#include <string>

#include "SignInFixture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

// A signed-in member (1024, store 7) on the member tab, with a screen of the
// account area pushed on that tab's stack as the member tab's rows do.
class MemberAccountTest : public SignInTest {
protected:
    MemberAccountTest() {
        app.store().defaultReply(Json{{"repCode", "00"}, {"repMsg", ""}, {"listData", Json::array()}});
        app.store().reply("login/aotu_login", member());
        app.setDefault("userid", "1024");
    }
    void SetUp() override {
        ASSERT_TRUE(app.launch());
        ASSERT_TRUE(app.tapTab(3));
    }
    template <class T>
    std::shared_ptr<T> open(std::shared_ptr<T> screen) {
        auto nav = app.topViewController()->navigationController();
        EXPECT_TRUE(nav);
        if (nav) nav->pushViewController(screen, false);
        app.settle();
        return screen;
    }
    // Requests of the account screens: the member tab asks for its summary
    // each time it shows again, which is not counted.
    std::size_t accountRequests() {
        return app.store().requestCount() - app.store().requestCount("member_index/index");
    }
    // The fields of the last request of `key`, in order.
    support::Fields sent(const std::string& key) {
        auto request = app.store().lastRequest(key);
        return request ? request->form : support::Fields{};
    }
};
