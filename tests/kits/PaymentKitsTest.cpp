/*
 * Tests the WeChat and Alipay payment kits through their process-wide singletons. Each fixture
 * resets its kit in both its constructor and its destructor, so no test sees another's
 * registrations, delegates or records. For WeChat, handleOpenURL accepts only addresses of the
 * registered scheme, and it turns only payment returns into delegate responses. The kit also
 * records every response and request, whether or not anything heard it. For Alipay,
 * alipayResultFromURL normalises a return address into a result object. Results reach their
 * callbacks only once the main run loop is settled, and only the latest pending payment can be
 * answered, once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/kits/AlipayKit.h"
#include "platform/kits/WeChatKit.h"
#include "support/TempHome.h"

using namespace platform;
using Json = nlohmann::ordered_json;

namespace {

// Keeps every response in arrival order, so a test can both count the responses and inspect each
// one.
class Responses : public WeChatApiDelegate {
  public:
    void onResp(const WeChatResp& resp) override { heard.push_back(resp); }
    std::vector<WeChatResp> heard;
};

class WeChatKitTest : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so the TempHome already exists when the
    // singleton is reset and registered. The registered app id is the scheme that every later
    // handleOpenURL call is matched against.
    WeChatKitTest() {
        kit.reset();
        kit.registerApp("wxfake0001", "helanbaobei");
    }
    ~WeChatKitTest() override { kit.reset(); }

    support::TempHome home;
    WeChatKit& kit = WeChatKit::shared();
    // Held only by the test: the last test resets it to show that the kit does not keep its
    // delegate alive.
    std::shared_ptr<Responses> delegate = std::make_shared<Responses>();
};

// The scheme match ignores case, and a longer scheme that merely starts with the id is refused.
// Addresses that are accepted but are not payment returns, like the oauth one, reach the delegate
// with nothing. After reset nothing is registered, so even the kit's own scheme is refused.
TEST_F(WeChatKitTest, TakesOnlyAddressesOfItsOwnScheme) {
    EXPECT_TRUE(kit.handleOpenURL("wxfake0001://oauth?code=1", delegate));
    EXPECT_TRUE(kit.handleOpenURL("WXFAKE0001://platformId=wechat", delegate));
    EXPECT_FALSE(kit.handleOpenURL("helanbaobei://safepay/?x", delegate));
    EXPECT_FALSE(kit.handleOpenURL("wxfake0001x://pay/?ret=0", delegate));
    EXPECT_FALSE(kit.handleOpenURL("", delegate));
    EXPECT_TRUE(delegate->heard.empty());

    kit.reset();
    EXPECT_FALSE(kit.handleOpenURL("wxfake0001://pay/?ret=0", delegate));
}

// The ret value must be a whole integer. An empty value, one with trailing letters, or a missing
// one all give -1, while "-2" gives -2. Other query fields, such as an empty returnKey, are
// ignored.
TEST_F(WeChatKitTest, APaymentReturnIsAnsweredToTheDelegateWithItsErrorCode) {
    struct Case {
        const char* url;
        int errCode;
    };
    for (const Case& c : {Case{"wxfake0001://pay/?returnKey=&ret=0", 0},
                          Case{"wxfake0001://pay/?ret=-2", -2}, Case{"wxfake0001://pay/?ret=", -1},
                          Case{"wxfake0001://pay/?ret=0abc", -1}, Case{"wxfake0001://pay/", -1}}) {
        // Cleared on each pass so that the size check counts only this case's response.
        delegate->heard.clear();
        EXPECT_TRUE(kit.handleOpenURL(c.url, delegate)) << c.url;
        ASSERT_EQ(delegate->heard.size(), 1u) << c.url;
        EXPECT_EQ(delegate->heard[0].kind, WeChatResp::Kind::Payment) << c.url;
        EXPECT_EQ(delegate->heard[0].errCode, c.errCode) << c.url;
    }
}

// Before any handleOpenURL call there is no delegate, so delivery fails. The oauth address
// produces no response itself, but it makes this delegate the receiver.
TEST_F(WeChatKitTest, ResponsesGoToTheLastDelegateWhileItLives) {
    EXPECT_FALSE(kit.deliverResponse(WeChatResp::Kind::Payment, 0));

    kit.handleOpenURL("wxfake0001://oauth", delegate);
    EXPECT_TRUE(kit.deliverResponse(WeChatResp::Kind::SendMessage, 0));
    EXPECT_TRUE(kit.deliverResponse(WeChatResp::Kind::Payment, -2, "用户取消"));
    ASSERT_EQ(delegate->heard.size(), 2u);
    EXPECT_EQ(delegate->heard[1].kind, WeChatResp::Kind::Payment);
    EXPECT_EQ(delegate->heard[1].errCode, -2);

    delegate.reset();
    // weChatRespKindNamed returns an empty optional for an unknown name such as "pay", so
    // dereferencing it is only done for "payment".
    EXPECT_FALSE(kit.deliverResponse(*weChatRespKindNamed("payment"), 0));
    EXPECT_FALSE(weChatRespKindNamed("pay"));
    // Four responses in all: the undelivered one before any delegate, the two heard ones, and the
    // one after the delegate died.
    EXPECT_EQ(kit.state()["responses"].size(), 4u);  // the unheard ones too
}

// sendReq records the request even when it refuses it because the app is not installed, hence two
// records. The stored object keeps the fields in the order shown, with timeStamp as a number.
// ordered_json compares objects in insertion order, so that order is checked too.
TEST_F(WeChatKitTest, RecordsPaymentRequestsAndRefusesThemWithoutTheApp) {
    const WeChatPayReq request{"wxd930ea5d5a258f4f", "1900000109", "wx201410272009395522657a690389285100",
                               "Sign=WXPay", "5K8264ILTKCH16CQ2502SI8ZNMTM67VS",
                               1412000000,   "C380BEC2BFD727A4"};
    EXPECT_TRUE(kit.sendReq(request));
    kit.setWXAppInstalled(false);
    EXPECT_FALSE(kit.sendReq(request));
    ASSERT_EQ(kit.sentRequests().size(), 2u);
    EXPECT_EQ(kit.state()["requests"][0], Json::parse(R"({"appId":"wxd930ea5d5a258f4f","partnerId":"1900000109",
                              "prepayId":"wx201410272009395522657a690389285100",
                              "package":"Sign=WXPay","nonceStr":"5K8264ILTKCH16CQ2502SI8ZNMTM67VS",
                              "timeStamp":1412000000,"sign":"C380BEC2BFD727A4"})"));
}

// name becomes the test's suffix; result is JSON text, parsed only when it is compared.
struct ResultCase {
    const char* name;
    const char* url;
    const char* result;  // JSON
};

class AlipayResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(AlipayResultTest, ReadsTheResultCarriedByTheReturnAddress) {
    EXPECT_EQ(alipayResultFromURL(GetParam().url), Json::parse(GetParam().result));
}

// The cases cover each input shape. A percent-encoded JSON query whose memo is itself an object
// has that object's capitalised ResultStatus and result lifted to the top level, and requestType
// dropped. A numeric status comes out as a string. Form fields in the query or the fragment are
// read, and unknown fields like x are dropped. A status of another type and a null result are left
// out. Unparseable JSON, an empty query and a non-address all give an empty object.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AlipayResultTest,
    ::testing::Values(
        ResultCase{"TheAppsOwnForm",
                   "helanbaobei://safepay/?%7B%22memo%22:%7B%22result%22:%22success=true%22,"
                   "%22ResultStatus%22:%229000%22,%22memo%22:%22%22%7D,"
                   "%22requestType%22:%22safepay%22%7D",
                   R"({"resultStatus":"9000","memo":"","result":"success=true"})"},
        ResultCase{"FlatJson",
                   "helanbaobei://safepay/?%7B%22resultStatus%22:6001,%22memo%22:%22用户取消%22%7D",
                   R"({"resultStatus":"6001","memo":"用户取消"})"},
        ResultCase{"FormFields",
                   "helanbaobei://safepay/?resultStatus=8000&memo=%E5%A4%84%E7%90%86%E4%B8%AD&x=1",
                   R"({"resultStatus":"8000","memo":"处理中"})"},
        ResultCase{"InTheFragment", "helanbaobei://safepay/#resultStatus=4000",
                   R"({"resultStatus":"4000"})"},
        ResultCase{"NoStatus", "helanbaobei://safepay/?memo=oops", R"({"memo":"oops"})"},
        ResultCase{"StatusOfAnotherType",
                   "helanbaobei://safepay/?%7B%22resultStatus%22:%7B%7D,%22result%22:null%7D",
                   R"({})"},
        ResultCase{"Garbage", "helanbaobei://safepay/?%7B%22memo%22:%7B%22Res%", R"({})"},
        ResultCase{"NothingCarried", "helanbaobei://safepay/", R"({})"},
        ResultCase{"NotAnAddress", "%%%", R"({})"}),
    [](const auto& info) { return std::string(info.param.name); });

class AlipayKitTest : public ::testing::Test {
  protected:
    AlipayKitTest() { kit.reset(); }
    ~AlipayKitTest() override { kit.reset(); }

    support::TempHome home;
    AlipayKit& kit = AlipayKit::shared();
};

// The callback is not called synchronously; it runs only once RunLoop::main() is settled. The
// processed address is recorded in the kit's state regardless.
TEST_F(AlipayKitTest, TheResultReachesItsCallbackOnTheMainLoop) {
    std::vector<Json> results;
    kit.processOrderWithPaymentResult("helanbaobei://safepay/?resultStatus=9000",
                                      [&](const Json& r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    RunLoop::main().settle(1.0);
    EXPECT_EQ(results, (std::vector<Json>{{{"resultStatus", "9000"}}}));
    EXPECT_EQ(kit.state()["processedURLs"][0]["url"], "helanbaobei://safepay/?resultStatus=9000");
}

// Each payOrder is recorded with its scheme. A newer order replaces the pending callback, so
// "first" is never heard, and answerPendingPayment succeeds only once.
TEST_F(AlipayKitTest, RecordsOrdersAndAnswersTheLatestWhenThePaymentEndsInTheClient) {
    std::vector<std::string> heard;
    kit.payOrder("partner=\"2088\"&sign=\"abc\"&sign_type=\"RSA\"", "helanbaobei",
                 [&](const Json&) { heard.push_back("first"); });
    kit.payOrder("partner=\"2088\"&out_trade_no=\"2\"", "helanbaobei", [&](const Json& r) {
        heard.push_back("second " + r["resultStatus"].get<std::string>());
    });
    ASSERT_EQ(kit.orders().size(), 2u);
    EXPECT_EQ(kit.orders()[0].scheme, "helanbaobei");

    EXPECT_TRUE(kit.answerPendingPayment({{"resultStatus", "6001"}}));
    EXPECT_FALSE(kit.answerPendingPayment({{"resultStatus", "9000"}}));
    RunLoop::main().settle(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"second 6001"}));

    // A payment the app answered through the return address ends no second time.
    kit.payOrder("partner=\"2088\"&out_trade_no=\"3\"", "helanbaobei", [&](const Json&) { heard.push_back("third"); });
    // A return address processed by the app clears the pending payment even with a null callback.
    // The later answer is therefore refused and "third" never runs.
    kit.processOrderWithPaymentResult("helanbaobei://safepay/?resultStatus=9000", nullptr);
    EXPECT_FALSE(kit.hasPendingPayment());
    EXPECT_FALSE(kit.answerPendingPayment({{"resultStatus", "9000"}}));
    RunLoop::main().settle(1.0);
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
