#pragma once

#include <memory>
#include <string>

#include "account/SignInFixture.h"
#include "app/MainViewController.h"
#include "member/KNMineController.h"
#include "platform/kits/ShareService.h"
#include "platform/ui/NavigationController.h"

// Member 1024 of store 7, signed in again at launch, on the member tab; the
// summary answers with a full member record unless a test says otherwise.
class MemberTabTest : public SignInTest {
protected:
    MemberTabTest() {
        app.store().defaultReply(Json{{"repCode", "00"}, {"repMsg", ""}, {"listData", Json::array()}});
        app.store().reply("login/aotu_login", member());
        app.store().reply("member_index/index", summary());
        app.setDefault("userid", "1024");
    }
    void SetUp() override {
        ASSERT_TRUE(app.launch());
        ASSERT_TRUE(app.tapTab(3));
        ASSERT_EQ(app.topScreen(), "KNMineController");
        layOut();
    }
    // The table builds its header when it lays out, as before a picture.
    void layOut() { mine()->tableView->layoutIfNeeded(); }

    // A summary reply: the full record with `changes` laid over it (a null
    // change removes the key).
    static Json summary(const Json& changes = Json::object()) {
        Json data = {{"member_avatar", ""},       {"member_truename", "小禾妈妈"},
                     {"mobile", "13812348000"},   {"member_fav_count", "12"},
                     {"member_browse_count", 36}, {"point", "1250"},
                     {"order_nopay_count", "1"},  {"order_noreceipt_count", 2},
                     {"order_noeval_count", "0"}, {"sales", "0"},
                     {"store_qq", "800012345"},   {"share_title", "禾岚宝贝"},
                     {"share_content", "一站买齐"}, {"share_img_url", ""},
                     {"share_link_url", "http://shop.example/app"}};
        for (const auto& [key, value] : changes.items()) {
            if (value.is_null()) data.erase(key);
            else data[key] = value;
        }
        return {{"repCode", "00"}, {"repMsg", ""}, {"listData", data}};
    }

    std::shared_ptr<KNMineController> mine() {
        auto tabs = AppDelegate::shared()->viewController();
        return tabs ? tabs->mineVC : nullptr;
    }
    // Leaves the member tab and comes back: one more summary.
    void reappear() {
        ASSERT_TRUE(app.tapTab(0));
        ASSERT_TRUE(app.tapTab(3));
        layOut();
    }
    // Back to the member tab's root.
    void backToRoot() {
        if (auto nav = mine()->navigationController()) nav->popToRootViewControllerAnimated(false);
        app.settle();
    }
};
