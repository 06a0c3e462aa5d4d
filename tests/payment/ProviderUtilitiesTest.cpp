/*
 * Checks the payment helpers against the openssl command line. It covers RSA signature checking
 * with keys and signatures openssl makes, PEM wrapping of a one-line public key, three base64
 * decoders of different strictness, the MD5 signer, and the text form of an authorization info.
 * Keys come from the shared TestKeys directory, where each key file is generated once per run and
 * reused when it already exists.
 */
#include <gtest/gtest.h>

#include "TestKeys.h"
#include "payment/APAuthV2Info.h"
#include "payment/Base64.h"
#include "payment/MD5DataSigner.h"
#include "payment/NSDataBase64Additions.h"
#include "payment/RSADataSigner.h"
#include "payment/RSADataVerifier.h"

namespace {

// The public key of a key file on one line, as openssl writes it.
std::string publicKeyOf(const std::filesystem::path& key) {
    // The public half is written next to the key, as rsa1024.pem.pub for example, then read back
    // without its header and footer lines.
    const auto pub = key.string() + ".pub";
    TestKeys::capture("openssl pkey -in " + key.string() + " -pubout -out " + pub);
    return TestKeys::oneLine(pub);
}

}  // namespace

TEST(RSADataVerifierTest, AcceptsExactlyTheSignaturesOpensslMakes) {
    auto& keys = TestKeys::shared();
    const auto key = keys.rsa(1024);
    const std::string message = "partner=\"2088\"&subject=\"纸尿裤\"";
    // openssl signs with SHA-1. The raw signature is base64-encoded on one line (-A), the form the
    // verifier takes.
    const std::string signature = TestKeys::base64(keys.opensslSignature(key, message), keys.scratch("v.b64"));
    RSADataVerifier verifier(publicKeyOf(key));
    EXPECT_EQ(verifier.algorithmName(), "RSA");
    EXPECT_TRUE(verifier.verifyString(message, signature));
    EXPECT_FALSE(verifier.verifyString(message + " ", signature));
    // Dropping four characters removes one whole base64 group. The rest still decodes, so the
    // check fails on the bytes rather than on decoding.
    EXPECT_FALSE(verifier.verifyString(message, signature.substr(4)));
    EXPECT_FALSE(verifier.verifyString(message, "not base64!"));
    // Another key's signature, a key that is no RSA key, no key.
    EXPECT_FALSE(RSADataVerifier(publicKeyOf(keys.rsa(4096))).verifyString(message, signature));
    EXPECT_FALSE(RSADataVerifier(publicKeyOf(keys.make("ec", "-algorithm EC -pkeyopt ec_paramgen_curve:P-256")))
                     .verifyString(message, signature));
    EXPECT_FALSE(RSADataVerifier("").verifyString(message, signature));
}

TEST(RSADataVerifierTest, PublicKeyPemHas76CharacterLinesAndAFinalBreak) {
    const std::string key(100, 'K');
    // The CR LF in the input is dropped, and the 100 characters are rewrapped as 76 plus 24. Every
    // line, the footer included, ends in a newline.
    EXPECT_EQ(RSADataVerifier::formatPublicKey(key.substr(0, 50) + "\r\n" + key.substr(50)),
              "-----BEGIN PUBLIC KEY-----\n" + std::string(76, 'K') + "\n" + std::string(24, 'K') +
                  "\n-----END PUBLIC KEY-----\n");
}

TEST(RSADataVerifierTest, Base64DecodeRoutineDropsOneBytePerTrailingEquals) {
    // From 8 characters, two '=' give 4 bytes, one gives 5 and none gives 6. A character outside
    // the alphabet gives an empty result.
    EXPECT_EQ(base64DecodedData("Zm9vYg=="), "foob");
    EXPECT_EQ(base64DecodedData("Zm9vYmE="), "fooba");
    EXPECT_EQ(base64DecodedData("Zm9vYmFy"), "foobar");
    EXPECT_EQ(base64DecodedData("Zm9v*mFy"), "");
}

TEST(MD5DataSignerTest, SignsEveryTextWithTheEmptyText) {
    MD5DataSigner signer;
    EXPECT_EQ(signer.algorithmName(), "MD5");
    // The result is the empty string for every input tried, including the empty and non-ASCII
    // texts.
    for (const char* text : {"", "partner=\"1\"", "禾岚"}) EXPECT_EQ(signer.signString(text), std::string());
}

TEST(APAuthV2InfoTest, DescribesItselfOnlyWithSixteenCharacterIds) {
    APAuthV2Info info;
    info.appID = "2015010100000001";
    info.pid = "2088000000000001";
    EXPECT_EQ(info.description(),
              "app_id=\"2015010100000001\"&pid=\"2088000000000001\"&apiname=\"com.alipay.account.auth\""
              "&app_name=\"mc\"&biz_type=\"openservice\"&product_id=\"WAP_FAST_LOGIN\"&scope=\"kuaijie\""
              "&target_id=\"20141225xxxx\"&auth_type=\"AUTHACCOUNT\"&sign_date=\"2014-12-25 00:00:00\""
              "&service=\"mobile.securitypay.pay\"");
    info.scope = "auth_user";
    // A set scope takes the place of the default kuaijie at the same position.
    EXPECT_NE(info.description()->find("&scope=\"auth_user\"&"), std::string::npos);
    // A 15-character pid, like no pid at all, makes description() return nullopt.
    info.pid = "208800000000001";
    EXPECT_EQ(info.description(), std::nullopt);
    info.pid.reset();
    EXPECT_EQ(info.description(), std::nullopt);
}

TEST(Base64Test, StrictDecoderTakesLineBreaksAndRefusesEverythingElse) {
    // The strict decoder allows CR LF or LF between groups. A space, a lone CR, a third '=', an
    // '=' inside the text or a non-ASCII byte each give an empty result.
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"Zm9vYmFy", "foobar"},       {"Zm9v\r\nYmE=", "fooba"}, {"Zm9v\nYg==", "foob"},
        {"", ""},                     {"Zm9v YmFy", ""},         {"Zm9vYg===", ""},
        {"Zm9vY=Fy", ""},             {"Zm9v\rYmFy", ""},        {"Zm9v\xc3\xa9", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64::decodeString(c.text), c.bytes) << c.text;
    // The input stops at the embedded NUL, so only the first group decodes.
    EXPECT_EQ(Base64::decodeString(std::string("Zm9v\0YmFy", 9)), "foo");

    std::size_t size = 0;
    // With no buffer, decode reports kBufferTooSmall and sets size to the 6 bytes needed. With '!'
    // in the input it reports kInvalidCharacter instead.
    EXPECT_EQ(Base64::decode("Zm9vYmFy", nullptr, 0, size), Base64::kBufferTooSmall);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(Base64::decode("Zm9v!", nullptr, 0, size), Base64::kInvalidCharacter);
}

TEST(NSDataBase64AdditionsTest, EncodesInLinesAndDecodesLeniently) {
    // 100 bytes fill 34 groups, so the single-line text is 136 characters long.
    const std::string bytes(100, '\x5a');
    const std::string oneLine = base64Encoding(bytes);
    EXPECT_EQ(oneLine, base64EncodedString(bytes));
    EXPECT_EQ(oneLine.find('\n'), std::string::npos);
    const std::string lines = base64EncodingWithLineLength(bytes, 70);
    // 70 becomes 72, that is 18 groups of four, so the first break sits at index 72.
    EXPECT_EQ(lines.substr(72, 1), "\n");  // 70 rounded up to a whole group
    EXPECT_EQ(lines.find('\n'), 72u);
    // Wrapped output ends in a newline even when the text fits on one line.
    EXPECT_EQ(base64EncodingWithLineLength("foo", 4), "Zm9v\n");
    EXPECT_EQ(base64Encoding("f"), "Zg==");

    EXPECT_EQ(dataWithBase64EncodedString(lines), bytes);
    // The lenient decoder skips spaces and newlines, and it stops at the first '=' even mid-text.
    // A lone trailing 'Y' still yields a byte: its six bits 011000 shifted up two give 0x60, '`'.
    EXPECT_EQ(initWithBase64EncodedString("Zm9v Ym\nFy"), "foobar");
    EXPECT_EQ(initWithBase64EncodedString("Zm9vYg=="), "foob");
    EXPECT_EQ(initWithBase64EncodedString("Zm9vYmE="), "fooba");
    EXPECT_EQ(initWithBase64EncodedString("Zm9vY="), "foo`");
    EXPECT_EQ(initWithBase64EncodedString("Zm9v=Zm9v"), "foo");
    EXPECT_EQ(initWithBase64EncodedString(""), "");
}
