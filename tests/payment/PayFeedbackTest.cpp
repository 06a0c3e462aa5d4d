/*
 * Drives the payment result web page through the app harness. Each test stores an HTML page,
 * pushes the controller onto the current navigation stack, then taps links through the driver's
 * "link" command. It then checks which screen, HUD, pending share or alert follows. The WKPE
 * marker and the number after it pick the action: 2 opens an order, 3 goes home, and 1 hands a
 * share request to the process-wide share service. That request is answered before the next one is
 * made, and the marker may follow other text in the address.
 */
#include "PaymentFixture.h"

#include "orders/FXMyOrderDetailController.h"
#include "payment/PayFeedbackWebViewController.h"
#include "platform/kits/ShareService.h"

namespace {

using Json = nlohmann::ordered_json;

class PayFeedbackTest : public PaymentTest {
protected:
    // The page is stored before launching. Settle then runs pending work so the push has happened
    // and the web view holds its text before callers check it.
    std::shared_ptr<PayFeedbackWebViewController> openPage() {
        app.store().page("pay/result", "<html><body><p>支付成功</p><a href=\"WKPE3\">回首页</a></body></html>");
        launch();
        auto page = PayFeedbackWebViewController::create(app.store().baseURL() + "pay/result");
        nav()->pushViewController(page, false);
        app.settle();
        return page;
    }
    // The driver's answer says what the tapped link did.
    void tapLink(const std::string& address, const std::string& answer) {
        // The driver answers "ok: " plus a description and a newline. Comparing the whole reply
        // pins both the action taken and that the command succeeded. The address is streamed so a
        // failing loop pass names its link.
        EXPECT_EQ(app.command("link " + address), "ok: " + answer + "\n") << address;
        app.settle();
    }
};

TEST_F(PayFeedbackTest, ShowsThePageWithoutABackItem) {
    auto page = openPage();
    EXPECT_EQ(app.topScreen(), "PayFeedbackWebViewController");
    EXPECT_EQ(page->navigationItem().title(), "付款详情");
    EXPECT_TRUE(page->navigationItem().hidesBackButton());
    EXPECT_FALSE(page->navigationItem().leftBarButtonItem());
    EXPECT_NE(page->webView->text().find("支付成功"), std::string::npos);
    EXPECT_FALSE(app.hud());
}

TEST_F(PayFeedbackTest, LinksThatAreNoneOfItsKindsDoNothing) {
    auto page = openPage();
    // Each address misses in one way: no marker, "://" after the marker, too few fields for kind
    // 2, four fields for kind 1 where the share test has five, an unknown kind 9, or no number at
    // all.
    for (const char* address : {"http://shop.example/plain", "WKPE://2,x,1234", "WKPE2,x", "WKPE1,a,b,c,d",
                                "WKPE9,1,2", "WKPEabc"}) {
        tapLink(address, "the page did not follow the link and nothing else happened");
        EXPECT_EQ(app.topViewController(), page) << address;
        EXPECT_FALSE(app.hud()) << address;
        EXPECT_FALSE(platform::ShareService::shared().hasPendingShare()) << address;
    }
}

TEST_F(PayFeedbackTest, KindTwoOpensTheOrderAndKindThreeGoesHome) {
    auto page = openPage();
    // The last field becomes the order id 1234, and the detail screen is opened with where 2.
    tapLink("http://shop.example/payWKPE2,x,1234", "opened 订单详情 (FXMyOrderDetailController)");
    auto detail = app.top<FXMyOrderDetailController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->orderId, "1234");
    EXPECT_EQ(detail->where, 2);

    // The order's back button leads on to the order list; return to the page itself.
    nav()->popToViewController(page, false);
    app.settle();
    tapLink("http://shop.example/WKPE3", "opened 禾岚宝贝 (HomePageViewController)");
    EXPECT_EQ(app.topScreen(), "HomePageViewController");
    // Going home leaves the first tab, index 0, selected.
    EXPECT_EQ(tabBar()->selectedIndex(), 0);
}

TEST_F(PayFeedbackTest, KindOneSharesThePageItDescribes) {
    auto page = openPage();
    auto& share = platform::ShareService::shared();
    // A picture that cannot be fetched: the sheet waits for the failed fetch, then shares the icon.
    tapLink("WKPE1,x,http://shop.example/p/9,%E5%A5%BD%E8%B4%A7,%E5%BF%AB%E6%9D%A5%E7%9C%8B,http://127.0.0.1:1/p.png",
            "the share sheet opens");
    ASSERT_TRUE(share.hasPendingShare());
    EXPECT_EQ(share.pendingShareParams()->images.at(0).name(), "Icon");
    share.answerPendingShare(platform::ShareResponseState::Cancel);
    // A cancelled share raises no alert.
    EXPECT_FALSE(app.alert());

    // The fields after the kind are x, the page address, the percent-encoded title and text, then
    // the picture address. The title and text reach the share params decoded.
    tapLink("WKPE1,x,http://shop.example/p/9,%E5%A5%BD%E8%B4%A7,%E5%BF%AB%E6%9D%A5%E7%9C%8B,ftp://x/p.png",
            "the share sheet opens");
    ASSERT_TRUE(share.hasPendingShare());
    const auto* params = share.pendingShareParams();
    EXPECT_EQ(params->title, "好货");
    EXPECT_EQ(params->text, "快来看");
    EXPECT_EQ(params->url, "http://shop.example/p/9");
    ASSERT_EQ(params->images.size(), 1u);
    EXPECT_EQ(params->images[0].name(), "Icon");  // no web address: the app's icon
    EXPECT_EQ(params->qqParams.at(platform::SharePlatform::QZone).type, platform::ShareContentType::WebPage);
    // The sheet is anchored to the page's own button.
    EXPECT_EQ(share.pendingShareAnchor(), page->button);

    // A failed share shows an alert carrying the message the share service returned.
    share.answerPendingShare(platform::ShareResponseState::Fail, 0, "网络错误");
    app.settle();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->title, "分享失败");
    EXPECT_EQ(app.alert()->message, "网络错误");
}

}  // namespace
