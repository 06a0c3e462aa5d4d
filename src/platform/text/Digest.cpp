/*
 * Computes message digests and HMACs with algorithms fetched from OpenSSL and writes them as
 * lower-case hex. Digest keeps a fetched EVP_MD and its context behind a private struct: the
 * constructor initializes them, update feeds bytes, and finishHex finalizes once. ok_ turns false
 * on any failed step and after finishing, so later calls do nothing and answer empty. digestHex
 * wraps one Digest; hmacHex is a separate one-shot through EVP_MAC, told the digest by name.
 */
#include "platform/text/Digest.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <array>

namespace platform {

namespace {

// These names are what OpenSSL fetches by; the return after the switch covers a value outside the
// enum.
const char* algorithmName(DigestAlgorithm algorithm) {
    switch (algorithm) {
        case DigestAlgorithm::MD5:
            return "MD5";
        case DigestAlgorithm::SHA1:
            return "SHA1";
        case DigestAlgorithm::SHA256:
            return "SHA256";
        case DigestAlgorithm::SHA512:
            return "SHA512";
    }
    return "SHA256";
}

// Each deleter lets a unique_ptr free its OpenSSL object with the matching free call.
struct MdDeleter {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct MacDeleter {
    void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
};
struct MacCtxDeleter {
    void operator()(EVP_MAC_CTX* ctx) const { EVP_MAC_CTX_free(ctx); }
};

using MdPtr = std::unique_ptr<EVP_MD, MdDeleter>;

// A null library context and null properties fetch from OpenSSL's default context; a refused
// algorithm gives a null pointer, which the Digest constructor checks.
MdPtr fetch(DigestAlgorithm algorithm) {
    return MdPtr(EVP_MD_fetch(nullptr, algorithmName(algorithm), nullptr));
}

// OpenSSL treats a null key as "keep the previous key", so an empty key is
// handed over as a valid pointer with length zero.
const unsigned char* keyBytes(std::string_view key) {
    static const unsigned char kNoKey = 0;
    return key.empty() ? &kNoKey : reinterpret_cast<const unsigned char*>(key.data());
}

}  // namespace

// A value outside the enum gives 0.
std::size_t digestLength(DigestAlgorithm algorithm) {
    switch (algorithm) {
        case DigestAlgorithm::MD5:
            return 16;
        case DigestAlgorithm::SHA1:
            return 20;
        case DigestAlgorithm::SHA256:
            return 32;
        case DigestAlgorithm::SHA512:
            return 64;
    }
    return 0;
}

std::string hexString(const unsigned char* bytes, std::size_t length) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        // Each byte makes two digits, high half first: 0xA7 gives 'a' then '7'.
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return out;
}

std::string digestHex(DigestAlgorithm algorithm, std::string_view data) {
    Digest digest(algorithm);
    digest.update(data);
    return digest.finishHex();
}

std::string hmacHex(DigestAlgorithm algorithm, std::string_view key, std::string_view data) {
    // HMAC is fetched anew on every call, and any failing step answers the empty text.
    std::unique_ptr<EVP_MAC, MacDeleter> mac(EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr));
    if (!mac) return {};
    std::unique_ptr<EVP_MAC_CTX, MacCtxDeleter> ctx(EVP_MAC_CTX_new(mac.get()));
    if (!ctx) return {};
    // A buffer size of 0 makes OpenSSL take the digest name's length from its terminating zero.
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST,
                                         const_cast<char*>(algorithmName(algorithm)), 0),
        OSSL_PARAM_construct_end()};
    if (EVP_MAC_init(ctx.get(), keyBytes(key), key.size(), params) != 1) return {};
    if (EVP_MAC_update(ctx.get(), reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) != 1)
        return {};
    // EVP_MAX_MD_SIZE is large enough for every listed digest, up to SHA512's 64 bytes; outLength
    // says how many bytes were written.
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    std::size_t outLength = 0;
    if (EVP_MAC_final(ctx.get(), out.data(), &outLength, out.size()) != 1) return {};
    return hexString(out.data(), outLength);
}

struct Digest::Context {
    MdPtr md;
    std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx;
};

Digest::Digest(DigestAlgorithm algorithm) : context_(std::make_unique<Context>()) {
    context_->md = fetch(algorithm);
    context_->ctx.reset(EVP_MD_CTX_new());
    // ok_ is true only when the fetch, the context allocation and the initialization all succeed.
    ok_ = context_->md && context_->ctx &&
          EVP_DigestInit_ex2(context_->ctx.get(), context_->md.get(), nullptr) == 1;
}

Digest::~Digest() = default;

void Digest::update(const void* data, std::size_t length) {
    // Zero-length pieces are skipped, so feeding nothing never changes ok_.
    if (!ok_ || length == 0) return;
    ok_ = EVP_DigestUpdate(context_->ctx.get(), data, length) == 1;
}

std::string Digest::finishHex() {
    if (!ok_) return {};
    // ok_ is cleared before finalizing, so a second finishHex answers empty even if this one
    // fails.
    ok_ = false;
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int outLength = 0;
    if (EVP_DigestFinal_ex(context_->ctx.get(), out.data(), &outLength) != 1) return {};
    return hexString(out.data(), outLength);
}

}  // namespace platform
