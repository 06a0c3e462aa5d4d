/*
 * Drives the invitation page and the system-message screen through the MemberTabTest fixture's
 * simulated app and store. InvitationPageTest serves a canned page and opens it from row 0 of
 * section 4. The link test checks that a tapped link brings up a copy prompt instead of
 * navigating. It copies what follows the last "HLBB", or the whole link when there is none. A
 * second test checks that the member id is escaped as one query value. The system-message test
 * pushes the screen with entry values 1 and 3, opens it from a push payload, and checks its text,
 * its layout and how back leaves each.
 */
#include <gtest/gtest.h>

#include "MemberTabFixture.h"
#include "app/MainViewController.h"
#include "foundation/Session.h"
#include "member/PromoteViewController.h"
#include "member/SystemMessageViewController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/web/WebView.h"

namespace {

class InvitationPageTest : public MemberTabTest {
protected:
    std::shared_ptr<PromoteViewController> openCode() {
        // The served body holds one link whose href starts with the marker, so the page has
        // something to tap.
        app.store().page("api/index.php", "<html><body><a href=\"HLBBHLU0012\">HLU0012</a></body></html>");
        EXPECT_TRUE(app.selectRow(4, 0));
        return app.top<PromoteViewController>();
    }
};

TEST_F(InvitationPageTest, ATappedLinkStaysOnThePageAndOffersTheTextAfterItsLastMarker) {
    auto page = openCode();
    ASSERT_TRUE(page);
    // The page switches off text selection and the long-press callout by running exactly these two
    // scripts, in this order.
    EXPECT_EQ(page->webView->evaluatedScripts(),
              (std::vector<std::string>{"document.documentElement.style.webkitUserSelect='none';",
                                        "document.documentElement.style.webkitTouchCallout='none';"}));
    const std::string shown = page->webView->currentURL();
    struct Case {
        std::string link, copied;
    };
    // A link with the marker twice copies only what follows the last one, a link without it is
    // copied whole, a link ending in it copies an empty string, and non-ASCII text and spaces come
    // out percent-encoded.
    const Case cases[] = {
        {"https://shop.example/HLBBa/HLBBHLU0012", "HLU0012"},
        {"https://shop.example/invite?code=7", "https://shop.example/invite?code=7"},
        {"https://shop.example/codeHLBB", ""},
        {"https://shop.example/HLBB%E7%A6%BE", "%E7%A6%BE"},
        // Text the page leaves raw travels percent-encoded, as the page's own address would.
        {"HLBB禾岚 A", "%E7%A6%BE%E5%B2%9A%20A"},
        {"https://shop.example/invite?name=禾岚 A", "https://shop.example/invite?name=%E7%A6%BE%E5%B2%9A%20A"},
    };
    for (const auto& c : cases) {
        platform::Pasteboard::generalPasteboard().reset();
        // The command echoes the prompt text; the alert then offers 否 at index 0 and 是 at index 1.
        EXPECT_EQ(app.command("link " + c.link), "ok: asks \"是否保存到剪切板？\"\n");
        auto alert = app.alert();
        ASSERT_TRUE(alert) << c.link;
        EXPECT_EQ(alert->title, "提示");
        EXPECT_EQ(alert->message, "是否保存到剪切板？");
        EXPECT_EQ(alert->buttons, (std::vector<std::string>{"否", "是"}));
        // Button 1 copies; the page must stay on the address it showed before the tap, and no
        // progress overlay may appear.
        ASSERT_TRUE(app.tapAlertButton(1));
        EXPECT_EQ(app.pasteboard(), c.copied) << c.link;
        EXPECT_EQ(page->webView->currentURL(), shown);
        EXPECT_FALSE(app.hud());
    }
    platform::Pasteboard::generalPasteboard().reset();
    // Button 0 declines: nothing reaches the pasteboard and the invitation page stays on top.
    app.command("link HLBBHLU0012");
    ASSERT_TRUE(app.tapAlertButton(0));
    EXPECT_FALSE(app.pasteboard());
    EXPECT_EQ(app.topScreen(), "PromoteViewController");
}

TEST_F(InvitationPageTest, TheMemberIdIsOneQueryValue) {
    // The id contains & and =, which must be escaped as %26 and %3D so they do not start a new
    // query pair.
    Session::setUserid("10&x=1");
    auto page = openCode();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->webView->request().url,
              app.store().baseURL() + "api/index.php?act=invite&op=my_invitation&member_id=10%26x%3D1");
}

TEST_F(MemberTabTest, ASystemMessageShowsItsTextReadOnlyAndLeavesByItsEntryValue) {
    auto nav = mine()->navigationController();
    // With entry value 1, back pops normally; the text view is inset 10 points on every side of
    // the screen's view.
    auto pushed = SystemMessageViewController::create("第一行\n第二行", 1);
    nav->pushViewController(pushed, false);
    app.settle();
    ASSERT_TRUE(pushed->textView);
    EXPECT_EQ(pushed->textView->text(), "第一行\n第二行");
    EXPECT_FALSE(pushed->textView->isEditable());
    const auto bounds = pushed->view()->frame();
    EXPECT_EQ(pushed->textView->frame(), platform::Rect(10, 10, bounds.width() - 20, bounds.height() - 20));
    ASSERT_TRUE(app.back());
    EXPECT_EQ(app.topScreen(), "KNMineController");

    // With entry value 3, back does not leave the screen, so the test returns to the root itself.
    auto stays = SystemMessageViewController::create("", 3);
    nav->pushViewController(stays, false);
    app.settle();
    EXPECT_EQ(stays->textView->text(), "");
    app.back();
    EXPECT_EQ(app.topViewController(), stays);
    backToRoot();

    // A push message of key 4 presents it; back dismisses the whole presentation.
    auto tabs = AppDelegate::shared()->viewController();
    tabs->jumpAPP({{"key", 4}, {"message_body", "维护通知"}, {"from_member_name", "系统"}});
    app.settle();
    auto presented = app.top<SystemMessageViewController>();
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->navigationItem().title(), "系统");
    // The presented copy gets entry value 2 and takes its title from from_member_name; back then
    // dismisses the whole presentation instead of popping.
    EXPECT_EQ(presented->where, 2);
    ASSERT_TRUE(app.back());
    EXPECT_FALSE(tabs->presentedViewController());
    EXPECT_EQ(app.topScreen(), "KNMineController");
}

}  // namespace
