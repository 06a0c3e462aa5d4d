/*
 * Tests the WeChat Pay order request against a loopback store server. The handler builds a signed
 * XML order from a shop order and posts it to the unified-order URL taken from the settings. It
 * then checks the signed reply and turns the prepay id into signed fields for the WeChat app.
 * Replies are signed by a second handler with the merchant key, so a reply passes only if its sign
 * matches. Other tests cover the XML reader, digests compared with openssl, amount conversion to
 * fen, interface addresses, and a process-wide network hook that replaces the real transfer.
 */
#include <gtest/gtest.h>

#include <net/if.h>

#include "TestKeys.h"
#include "foundation/AppSettings.h"
#include "payment/WXUtil.h"
#include "payment/XMLHelper.h"
#include "payment/getIPhoneIP.h"
#include "payment/payRequsestHandler.h"
#include "platform/net/Transfer.h"
#include "support/StoreServer.h"

namespace {

using Json = nlohmann::ordered_json;

// The merchant key is appended to every signed text and masked in the debug log.
constexpr const char* kApiKey = "fakeApiKey0000000000000000000000";

// What `openssl dgst` makes of a text.
std::string opensslDigest(const std::string& algorithm, const std::string& text) {
    const auto file = TestKeys::shared().scratch("digest.txt");
    std::ofstream(file, std::ios::binary) << text;
    // With -r, openssl prints the lower-case hex digest, a space, then the file name. The text
    // before the first space is the digest.
    std::string out = TestKeys::capture("openssl dgst -" + algorithm + " -r " + file.string());
    return out.substr(0, out.find(' '));
}

std::string upper(std::string text) {
    // The MD5 sign is compared in upper-case hex while openssl prints lower case, so openssl's
    // digest is upper-cased before comparing.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The WeChat Pay interface on the loopback store.
class WeChatOrderRequestTest : public ::testing::Test {
protected:
    WeChatOrderRequestTest() {
        // Points the pay URL at this fixture's own loopback store. The destructor resets the
        // settings so the URL and key do not carry into other tests.
        AppSettings::shared().reset(
            {{"WeChatPayURL", store.baseURL() + "pay/unifiedorder"}, {"WeChatApiKey", kApiKey}});
        handler.init("wxfake00000000001", "1900000109");
    }
    ~WeChatOrderRequestTest() override { AppSettings::shared().reset(); }

    // A reply as the interface writes it, signed with the merchant's key
    // unless `sign` is given.
    std::string reply(Json fields, std::optional<std::string> sign = std::nullopt) {
        // A separate handler holding only the key signs the reply, using the same rule the handler
        // under test applies when checking it.
        payRequsestHandler signer;
        signer.setKey(kApiKey);
        std::string xml = "<xml>";
        // Every value must be a JSON string, because get<std::string> throws on any other type.
        // Values go inside CDATA unescaped, one element per line.
        for (const auto& [key, value] : fields.items()) xml += "<" + key + "><![CDATA[" + value.get<std::string>() + "]]></" + key + ">\n";
        // A given sign replaces the computed one, which is how a reply with a mismatched signature
        // is built.
        xml += "<sign><![CDATA[" + sign.value_or(signer.createMd5Sign(fields)) + "]]></sign></xml>";
        return xml;
    }
    static Json prepaid() {
        return {{"return_code", "SUCCESS"}, {"return_msg", "OK"}, {"appid", "wxfake00000000001"},
                {"mch_id", "1900000109"},   {"result_code", "SUCCESS"}, {"prepay_id", "wx201410272009395522657a690389285100"},
                {"trade_type", "APP"}};
    }
    static Json order() {
        // The title holds <, > and & so escaping shows in the posted body, and 0.53 becomes a
        // total_fee of 53.
        return {{"order_title", "纸尿裤 <L> & 湿巾"}, {"order_total", "0.53"}, {"call_api_url", "https://shop.example/notify"},
                {"pay_sn", "P9"}};
    }

    support::StoreServer store;
    payRequsestHandler handler;
};

TEST_F(WeChatOrderRequestTest, SignsSortedNonEmptyValuesWithTheKeyLast) {
    const Json params = {{"nonce_str", "5K8264"}, {"a10", "x"}, {"a9", "y"}, {"body", ""}, {"sign", "old"},
                         {"key", "k"},            {"appid", "wx1"}};
    // a9 comes before a10, so the keys are not in plain byte order. The empty body and the entries
    // named sign and key are left out, and the merchant key is appended last as key=.
    const std::string signedText = "a9=y&a10=x&appid=wx1&nonce_str=5K8264&key=" + std::string(kApiKey);
    EXPECT_EQ(handler.createMd5Sign(params), upper(opensslDigest("md5", signedText)));
    // getDebugifo hands back the log with the key shown as *** and then clears it, so a second
    // call returns empty.
    const std::string log = handler.getDebugifo();
    EXPECT_NE(log.find("a9=y&a10=x&appid=wx1&nonce_str=5K8264&key=***"), std::string::npos);
    EXPECT_EQ(log.find(kApiKey), std::string::npos);
    EXPECT_EQ(handler.getDebugifo(), "");
}

// The unified order is a promise: lost unanswered, it is not sent again and
// gives no prepay id, where a read would have gone once more.
TEST_F(WeChatOrderRequestTest, AnOrderLostUnansweredIsNotSentAgain) {
    store.page("pay/unifiedorder", reply(prepaid()), "text/xml");
    // The trailing 1 limits the fault to the next request, so the second call goes through
    // normally.
    store.fault("pay/unifiedorder", support::Fault::closeUnanswered(), 1);
    EXPECT_FALSE(handler.sendPay_demoWithDict(order()));
    EXPECT_EQ(store.requestCount("pay/unifiedorder"), 1u);
    EXPECT_TRUE(handler.sendPay_demoWithDict(order()));
    EXPECT_EQ(store.requestCount("pay/unifiedorder"), 2u);

    store.fault("pay/unifiedorder", support::Fault::closeUnanswered(), 1);
    // A Read request meets the same one-time fault and is sent again, so two more requests bring
    // the count to 4.
    EXPECT_TRUE(WXUtil::httpSend(handler.payUrl, "POST", "<xml/>", platform::RequestKind::Read));
    EXPECT_EQ(store.requestCount("pay/unifiedorder"), 4u);
}

TEST_F(WeChatOrderRequestTest, BodyKeepsTheDictionaryOrderAndEscapesValues) {
    const Json params = {{"body", "a<b & c>"}, {"total_fee", "1"}, {"attach", ""}};
    const std::string sign = handler.createMd5Sign(params);
    // Elements follow the dictionary order, not the sorted order the sign uses. Values are
    // XML-escaped, and the empty attach is still written.
    EXPECT_EQ(handler.genPackage(params), "<xml>\n<body>a&lt;b &amp; c&gt;</body>\n<total_fee>1</total_fee>\n"
                                          "<attach></attach>\n<sign>" + sign + "</sign>\n</xml>");
}

TEST_F(WeChatOrderRequestTest, AmountsAreExactFen) {
    // Digits past the second decimal are cut, not rounded, so 0.019 gives 1 fen. A leading space
    // is accepted, and text that is not a number, or empty, gives 0.
    const std::pair<const char*, long long> cases[] = {{"0.53", 53}, {"1", 100},    {"12.5", 1250}, {"0.019", 1},
                                                       {" 3.10", 310}, {"abc", 0},  {"", 0},        {"99.99", 9999}};
    for (const auto& [text, fen] : cases) EXPECT_EQ(feeInFen(text), fen) << text;
}

TEST_F(WeChatOrderRequestTest, AnOrderBecomesTheSignedFieldsForTheWeChatApp) {
    store.page("pay/unifiedorder", reply(prepaid()), "text/xml");
    const auto fields = handler.sendPay_demoWithDict(order());
    ASSERT_TRUE(fields) << handler.getDebugifo();
    EXPECT_EQ(handler.getLasterrCode(), 0);

    const auto sent = store.lastRequest("pay/unifiedorder");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "POST");
    EXPECT_EQ(sent->contentType, "text/xml");
    // appid, mch_id, device_info and trade_type come from the handler. body is escaped, total_fee
    // is converted to fen, and out_trade_no and notify_url come from pay_sn and call_api_url.
    for (const char* piece : {"<appid>wxfake00000000001</appid>", "<mch_id>1900000109</mch_id>",
                              "<device_info>APP-001</device_info>", "<trade_type>APP</trade_type>",
                              "<body>纸尿裤 &lt;L&gt; &amp; 湿巾</body>", "<total_fee>53</total_fee>",
                              "<out_trade_no>P9</out_trade_no>", "<notify_url>https://shop.example/notify</notify_url>"})
        EXPECT_NE(sent->body.find(piece), std::string::npos) << piece;

    EXPECT_EQ((*fields)["prepayid"], "wx201410272009395522657a690389285100");
    EXPECT_EQ((*fields)["package"], "Sign=WXPay");
    EXPECT_EQ((*fields)["partnerid"], "1900000109");
    // The nonce is the upper-case MD5 of the timestamp field, and the sign covers every other
    // returned field.
    EXPECT_EQ((*fields)["noncestr"], WXUtil::md5((*fields)["timestamp"].get<std::string>()));
    Json unsigned_ = *fields;
    unsigned_.erase("sign");
    EXPECT_EQ((*fields)["sign"], handler.createMd5Sign(unsigned_));
    EXPECT_NE(handler.getDebugifo().find("获取预支付交易标示成功！"), std::string::npos);
}

TEST_F(WeChatOrderRequestTest, RefusedOrForgedRepliesGiveNoPrepayId) {
    // errcode 1 marks a sign mismatch. 2 marks a refused, code-less, non-XML or unanswered reply,
    // and 0 a reply whose result_code alone is not SUCCESS.
    const struct {
        const char* name;
        std::string body;
        long errcode;
    } cases[] = {
        {"forged signature", reply(prepaid(), "0123456789ABCDEF0123456789ABCDEF"), 1},
        {"refused", reply({{"return_code", "FAIL"}, {"return_msg", "签名错误"}}), 2},
        {"no return code", reply({{"return_msg", "OK"}}), 2},
        {"not XML", "<html>busy", 2},
        {"result not success", reply({{"return_code", "SUCCESS"}, {"result_code", "FAIL"}}), 0},
    };
    for (const auto& c : cases) {
        store.page("pay/unifiedorder", c.body, "text/xml");
        // A fresh handler per case keeps one case's error code and log out of the next.
        payRequsestHandler fresh;
        fresh.init("wxfake00000000001", "1900000109");
        EXPECT_EQ(fresh.sendPay_demoWithDict(order()), std::nullopt) << c.name;
        EXPECT_EQ(fresh.getLasterrCode(), c.errcode) << c.name;
        EXPECT_NE(fresh.getDebugifo().find("获取prepayid失败！"), std::string::npos) << c.name;
    }
    handler.payUrl = "http://127.0.0.1:1/pay/unifiedorder";  // nobody answers
    // Posting fields straight through sendPrepay with nobody listening also gives errcode 2.
    EXPECT_EQ(handler.sendPrepay(prepaid()), std::nullopt);
    EXPECT_EQ(handler.getLasterrCode(), 2);
}

TEST(XMLHelperTest, ReadsTextAndCdataOfEveryElement) {
    const struct {
        const char* xml;
        Json dict;
    } cases[] = {
        {"<xml><a>1</a><b>x</b></xml>", {{"a", "1"}, {"b", "x"}, {"xml", ""}}},
        {"<xml>\n<a><![CDATA[SUCCESS]]></a>\n<b>p<![CDATA[<q>]]>r</b>\n</xml>", {{"a", "SUCCESS"}, {"b", "p<q>r"}}},
        {"<root><a>1 &amp; 2</a></root>", {{"a", "1 & 2"}}},
        {"<xml><a>\n</a><b></b>\n</xml>", {{"b", ""}}},
        {"not xml", Json::object()},
    };
    // Entities and CDATA are resolved and pieces joined, as with b's p<q>r. Whitespace-only text
    // such as a's newline leaves the element out, an empty element stays with "", and input that
    // is not XML gives an empty object.
    for (const auto& c : cases) {
        XMLHelper helper;
        helper.startParse(c.xml);
        EXPECT_EQ(helper.getDict(), c.dict) << c.xml;
    }
}

TEST(WXUtilTest, DigestsAsOpensslWritesThem) {
    for (const char* text : {"", "appid=wx&key=k", "纸尿裤"}) {
        EXPECT_EQ(WXUtil::md5(text), upper(opensslDigest("md5", text))) << text;
        EXPECT_EQ(WXUtil::sha1(text), opensslDigest("sha1", text)) << text;
    }
    // md5 of a text with an embedded NUL equals md5 of the part before it, so only the text up to
    // the first NUL is digested.
    EXPECT_EQ(WXUtil::md5(std::string("ab\0cd", 5)), WXUtil::md5("ab"));
    // A Promise request to a port where nothing listens gives nullopt.
    EXPECT_EQ(WXUtil::httpSend("http://127.0.0.1:1/pay", "POST", "<xml/>", platform::RequestKind::Promise), std::nullopt);
}

TEST(getIPhoneIPTest, ListsTheAddressesOfInterfacesThatAreUp) {
    // "error" is expected only on hosts without an en0 interface.
    if (if_nametoindex("en0") == 0) {
        EXPECT_EQ(getIPhoneIP::getIPAddress(), "error");
    }
    const auto addresses = getIPhoneIP::getIpAddresses();
    ASSERT_TRUE(addresses);
    // The loopback address must be among the listed addresses.
    EXPECT_NE(std::find(addresses->begin(), addresses->end(), "127.0.0.1"), addresses->end());
}

}  // namespace

TEST_F(WeChatOrderRequestTest, TheOrderRequestGoesThroughTheProcessNetworkWhenOneIsSet) {
    struct Sent {
        std::string method, url, body;
    };
    std::vector<Sent> sent;
    long status = 200;
    // While the hook is set, every request goes to the lambda instead of the network. It captures
    // sent and status by reference, so the status change below affects the second request.
    platform::setLocalNetwork([&](const std::string& method, const std::string& url, const std::string& body,
                                  platform::RequestKind) {
        sent.push_back({method, url, body});
        return platform::LocalReply{status, "text/xml", reply(prepaid())};
    });
    const auto fields = handler.sendPay_demoWithDict(order());
    status = 0;  // no server answered
    // A status of 0 from the hook counts as no answer, so httpSend gives nullopt.
    const auto none = WXUtil::httpSend(handler.payUrl, "POST", "<xml/>", platform::RequestKind::Promise);
    // Clearing the hook with nullptr sends later tests back to the real transfer.
    platform::setLocalNetwork(nullptr);

    ASSERT_TRUE(fields) << handler.getDebugifo();
    EXPECT_EQ((*fields)["prepayid"], "wx201410272009395522657a690389285100");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url, store.baseURL() + "pay/unifiedorder");
    EXPECT_NE(sent[0].body.find("<out_trade_no>P9</out_trade_no>"), std::string::npos);
    EXPECT_EQ(none, std::nullopt);
    // The store saw no request, so both requests were served by the hook alone.
    EXPECT_EQ(store.requestCount("pay/unifiedorder"), 0u);
}
