#include "payment/RSADataVerifier.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "payment/OpenSSLPointers.h"
#include "payment/RSADataSigner.h"

RSADataVerifier::RSADataVerifier(const std::string& publicKey) : publicKey_(publicKey) {}

std::string RSADataVerifier::formatPublicKey(std::string_view publicKey) {
    return pemText("-----BEGIN PUBLIC KEY-----", publicKey, 76, "-----END PUBLIC KEY-----") + '\n';
}

bool RSADataVerifier::verifyString(const std::string& string, const std::string& sign) {
    bool verified = false;
    rsaVerifyString(string, sign, formatPublicKey(publicKey_), verified);
    return verified;
}

void rsaVerifyString(const std::string& string, const std::string& base64Signature, std::string_view pemKey,
                     bool& verified) {
    verified = rsaVerifyWithPublicKey(string, base64DecodedData(base64Signature), pemKey) == 1;
}

int rsaVerifyWithPublicKey(std::string_view message, std::string_view signature, std::string_view pemKey) {
    BioPtr bio(BIO_new_mem_buf(pemKey.data(), static_cast<int>(pemKey.size())));
    if (!bio) return 0;
    PkeyPtr key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) return 0;
    MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit_ex(ctx.get(), nullptr, "SHA1", nullptr, nullptr, key.get(), nullptr) != 1) {
        return 0;
    }
    const int result = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                        signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                                        message.size());
    return result == 1 ? 1 : 0;
}

std::string base64DecodedData(std::string_view text) {
    std::string data((text.size() / 4) * 6 + 6, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(data.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return {};
    std::size_t padding = 0;
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) ++padding;
    data.resize(static_cast<std::size_t>(written) > padding ? static_cast<std::size_t>(written) - padding : 0);
    return data;
}
