#include <gtest/gtest.h>

#include "payment/Order.h"
#include "payment/RSADataSigner.h"
#include "TestKeys.h"

namespace {

Order filledOrder() {
    Order order;
    order.partner = "2088101568358171";
    order.seller = "pay@helanbaobei.example";
    order.tradeNO = "8000000000012345";
    order.productName = "婴儿纸尿裤 L 码";
    order.productDescription = "禾岚宝贝商品";
    order.amount = "99.9";
    order.notifyURL = "https://shop.example/api/notify";
    order.service = "mobile.securitypay.pay";
    order.paymentType = "1";
    order.inputCharset = "utf-8";
    order.itBPay = "30m";
    order.showUrl = "m.alipay.com";
    return order;
}

}  // namespace

TEST(OrderString, HoldsTheTwelvePiecesInTheProvidersOrder) {
    EXPECT_EQ(filledOrder().description(),
              "partner=\"2088101568358171\"&seller_id=\"pay@helanbaobei.example\"&out_trade_no=\"8000000000012345\""
              "&subject=\"婴儿纸尿裤 L 码\"&body=\"禾岚宝贝商品\"&total_fee=\"99.9\""
              "&notify_url=\"https://shop.example/api/notify\"&service=\"mobile.securitypay.pay\""
              "&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"m.alipay.com\"");
}

TEST(OrderString, LeavesOutUnsetFieldsAndWritesValuesVerbatim) {
    Order two;
    two.partner = "p";
    two.seller = "s";
    EXPECT_EQ(two.description(), "partner=\"p\"&seller_id=\"s\"");

    Order noPartner;
    noPartner.seller = "s";
    noPartner.appID = "a";
    EXPECT_EQ(noPartner.description(), "&seller_id=\"s\"&app_id=\"a\"");

    Order odd;
    odd.productName = "say \"hi\" & <go>";
    odd.rsaDate = "2015-01-01 00:00:00";
    EXPECT_EQ(odd.description(), "&subject=\"say \"hi\" & <go>\"&sign_date=\"2015-01-01 00:00:00\"");
    EXPECT_EQ(Order().description(), "");
}

TEST(RSADataSignerText, PemKeyHas79CharacterLinesWhateverBreaksTheKeyHad) {
    const std::string key(200, 'A');
    const std::string pem = RSADataSigner::formatPrivateKey(key);
    EXPECT_EQ(pem, "-----BEGIN PRIVATE KEY-----\n" + std::string(79, 'A') + "\n" + std::string(79, 'A') + "\n" +
                       std::string(42, 'A') + "\n-----END PRIVATE KEY-----");
    EXPECT_EQ(RSADataSigner::formatPrivateKey(key.substr(0, 64) + "\r\n" + key.substr(64, 70) + "\n" + key.substr(134)),
              pem);
}

TEST(RSADataSignerText, EscapesEverythingButUnreservedCharacters) {
    EXPECT_EQ(RSADataSigner::urlEncodedString("aZ09-_.~"), "aZ09-_.~");
    EXPECT_EQ(RSADataSigner::urlEncodedString("a+b/c=="), "a%2Bb%2Fc%3D%3D");
    EXPECT_EQ(RSADataSigner::urlEncodedString("!*'();:@&=+$,/?%#[] "),
              "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20");
    EXPECT_EQ(RSADataSigner::urlEncodedString("禾"), "%E7%A6%BE");
}

class RSASignatureTest : public ::testing::TestWithParam<int> {};

TEST_P(RSASignatureTest, SignsExactlyAsTheOpensslCommandLineDoes) {
    auto& keys = TestKeys::shared();
    const auto keyFile = keys.rsa(GetParam());
    const std::string message = filledOrder().description();
    const std::string expected = RSADataSigner::urlEncodedString(
        TestKeys::base64(keys.opensslSignature(keyFile, message), keys.scratch("sig.b64")));
    ASSERT_FALSE(expected.empty());

    const std::string oneLine = TestKeys::oneLine(keyFile);
    const auto signature = NewRSADataSigner(oneLine)->signString(message);
    ASSERT_TRUE(signature);
    EXPECT_EQ(*signature, expected);
    EXPECT_EQ(signature->find_first_of("+/="), std::string::npos);

    // The key as a PEM body with its own line breaks signs the same.
    std::string broken;
    for (std::size_t i = 0; i < oneLine.size(); i += 64) broken += oneLine.substr(i, 64) + "\r\n";
    EXPECT_EQ(RSADataSigner(broken).signString(message), signature);
    EXPECT_EQ(RSADataSigner(oneLine).algorithmName(), "RSA");
}

INSTANTIATE_TEST_SUITE_P(KeySizes, RSASignatureTest, ::testing::Values(1024, 4096));

TEST(RSADataSignerKeys, NoSignatureWithoutASoundRSAPrivateKey) {
    auto& keys = TestKeys::shared();
    const std::string rsa = TestKeys::oneLine(keys.rsa(1024));
    const std::string ec = TestKeys::oneLine(keys.make("ec", "-algorithm EC -pkeyopt ec_paramgen_curve:P-256"));
    const std::string ed = TestKeys::oneLine(keys.make("ed", "-algorithm ED25519"));
    // The same key with a byte of its private part changed: it reads, but fails the check.
    std::string damaged = rsa;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    const struct {
        const char* name;
        std::string key;
    } cases[] = {
        {"empty", ""}, {"garbage", "not a key at all"}, {"cut short", rsa.substr(0, rsa.size() / 2)},
        {"elliptic curve", ec}, {"ed25519", ed}, {"damaged", damaged},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RSADataSigner(c.key).signString("partner=\"1\""), std::nullopt) << c.name;
    }
}

TEST(RSADataSignerKeys, Base64OfBytesIsOneLineWithPadding) {
    EXPECT_EQ(base64EncodedString(""), "");
    EXPECT_EQ(base64EncodedString("f"), "Zg==");
    EXPECT_EQ(base64EncodedString("fo"), "Zm8=");
    EXPECT_EQ(base64EncodedString("foo"), "Zm9v");
    EXPECT_EQ(base64EncodedString(std::string(100, '\xff')).find('\n'), std::string::npos);
}
