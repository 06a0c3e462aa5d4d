#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Message digests of the crypto service (OpenSSL), written as lower-case
// hexadecimal: two digits per byte, first byte first, no separators.
enum class DigestAlgorithm { MD5, SHA1, SHA256, SHA512 };

// Digest length in bytes (16, 20, 32, 64).
std::size_t digestLength(DigestAlgorithm algorithm);

// "%02x" per byte.
std::string hexString(const unsigned char* bytes, std::size_t length);

// One-shot digest of all bytes of `data` (embedded zero bytes included).
// Empty only if the crypto service refuses the algorithm.
std::string digestHex(DigestAlgorithm algorithm, std::string_view data);

// HMAC of `data` under `key` (any length, empty included). Empty only if the
// crypto service refuses the algorithm.
std::string hmacHex(DigestAlgorithm algorithm, std::string_view key, std::string_view data);

// A digest fed piece by piece (files read in chunks).
class Digest {
  public:
    explicit Digest(DigestAlgorithm algorithm);
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    // False once the crypto service refused a step; the result is then empty.
    bool ok() const { return ok_; }
    void update(const void* data, std::size_t length);
    void update(std::string_view data) { update(data.data(), data.size()); }
    // The digest of everything fed so far; the object is spent afterwards.
    std::string finishHex();

  private:
    struct Context;
    std::unique_ptr<Context> context_;
    bool ok_ = false;
};

}  // namespace platform
