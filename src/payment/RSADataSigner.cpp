#include "payment/RSADataSigner.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "payment/OpenSSLPointers.h"
#include "platform/net/Params.h"

namespace {

constexpr std::string_view kBeginPrivateKey = "-----BEGIN PRIVATE KEY-----";
constexpr std::string_view kEndPrivateKey = "-----END PRIVATE KEY-----";

// Text that held key material: wiped before its memory is given back.
struct WipedText {
    std::string text;
    ~WipedText() { OPENSSL_cleanse(text.data(), text.size()); }
};

// The RSA private key of a PEM text that passes the key check, or null.
PkeyPtr readRSAPrivateKey(std::string_view pemKey) {
    BioPtr bio(BIO_new_mem_buf(pemKey.data(), static_cast<int>(pemKey.size())));
    if (!bio) return nullptr;
    // The empty pass phrase: the key is never encrypted.
    char empty[] = "";
    PkeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, empty));
    if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) return nullptr;
    PkeyCtxPtr check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!check || EVP_PKEY_check(check.get()) != 1) return nullptr;
    return key;
}

}  // namespace

RSADataSigner::RSADataSigner(const std::string& privateKey) : privateKey_(privateKey) {}

RSADataSigner::~RSADataSigner() { OPENSSL_cleanse(privateKey_.data(), privateKey_.size()); }

std::shared_ptr<DataSigner> NewRSADataSigner(const std::string& privateKey) {
    return std::make_shared<RSADataSigner>(privateKey);
}

std::string RSADataSigner::formatPrivateKey(std::string_view privateKey) {
    // Lines of 79, not PEM's 64: the provider's kit writes them so, and the reader takes both.
    return pemText(kBeginPrivateKey, privateKey, 79, kEndPrivateKey);
}

std::string pemText(std::string_view beginLine, std::string_view key, std::size_t lineLength,
                    std::string_view endLine) {
    std::string pem;
    // Reserved up front so that no partial copy of a private key is left
    // behind by a growing buffer.
    pem.reserve(beginLine.size() + endLine.size() + key.size() + key.size() / lineLength + 4);
    pem += beginLine;
    pem += '\n';
    std::size_t count = 0;
    for (char c : key) {
        if (c == '\n' || c == '\r') continue;
        pem += c;
        if (++count == lineLength) {
            pem += '\n';
            count = 0;
        }
    }
    pem += '\n';
    pem += endLine;
    return pem;
}

std::string RSADataSigner::urlEncodedString(std::string_view string) {
    // The provider's escaping is RFC 3986's: only unreserved characters stay.
    return platform::Params::percentEncode(std::string(string));
}

std::optional<std::string> RSADataSigner::signString(const std::string& string) {
    WipedText pem{formatPrivateKey(privateKey_)};
    // The text as the platform hands it to C: up to its first NUL.
    const std::string_view message(string.c_str());
    auto signature = rsaSignWithPrivateKey(message, pem.text);
    if (!signature) return std::nullopt;
    return urlEncodedString(base64EncodedString(*signature));
}

std::optional<std::string> rsaSignWithPrivateKey(std::string_view message, std::string_view pemKey) {
    auto key = readRSAPrivateKey(pemKey);
    if (!key) return std::nullopt;
    MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit_ex(ctx.get(), nullptr, "SHA1", nullptr, nullptr, key.get(), nullptr) != 1) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(message.data());
    // The signature is as long as the key's modulus: ask for the size first.
    std::size_t length = 0;
    if (EVP_DigestSign(ctx.get(), nullptr, &length, bytes, message.size()) != 1) return std::nullopt;
    std::string signature(length, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes,
                       message.size()) != 1) {
        return std::nullopt;
    }
    signature.resize(length);
    return signature;
}

std::string base64EncodedString(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return text;
}
