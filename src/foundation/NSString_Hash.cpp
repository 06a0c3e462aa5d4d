/*
 * Hex digests and HMACs of texts, and digests of files. The text forms call the platform's
 * one-shot digest and HMAC helpers. The file forms share fileDigest, which rejects unusable paths,
 * streams the file through an incremental platform digest in 4 KB chunks, and returns nullopt
 * rather than a partial result whenever opening or reading fails.
 */
#include "foundation/NSString_Hash.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/text/Digest.h"

namespace {

using platform::DigestAlgorithm;

// Deleter for unique_ptr, so the file is closed on every return path of fileDigest.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::optional<std::string> fileDigest(DigestAlgorithm algorithm, std::string_view path) {
    const std::string name(path);
    // A zero byte would silently shorten the path to another file's name.
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    std::error_code error;
    // Folders are refused before opening. If the check itself fails, its error is ignored and
    // fopen decides.
    if (std::filesystem::is_directory(name, error)) return std::nullopt;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
    if (!file) return std::nullopt;

    platform::Digest digest(algorithm);
    std::array<unsigned char, 4096> chunk;
    for (;;) {
        const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), file.get());
        // fread gives 0 both at the end of the file and on an error; ferror below tells the two
        // apart.
        if (read == 0) break;
        digest.update(chunk.data(), read);
    }
    // A read that failed part-way must not pass for the digest of the file.
    if (std::ferror(file.get()) || !digest.ok()) return std::nullopt;
    return digest.finishHex();
}

}  // namespace

std::string NSString_Hash::md5String(std::string_view self) {
    return platform::digestHex(DigestAlgorithm::MD5, self);
}
std::string NSString_Hash::sha1String(std::string_view self) {
    return platform::digestHex(DigestAlgorithm::SHA1, self);
}
std::string NSString_Hash::sha256String(std::string_view self) {
    return platform::digestHex(DigestAlgorithm::SHA256, self);
}
std::string NSString_Hash::sha512String(std::string_view self) {
    return platform::digestHex(DigestAlgorithm::SHA512, self);
}

std::string NSString_Hash::hmacMD5StringWithKey(std::string_view self, std::string_view key) {
    // hmacHex takes the key before the message, the reverse of this method's parameters.
    return platform::hmacHex(DigestAlgorithm::MD5, key, self);
}
std::string NSString_Hash::hmacSHA1StringWithKey(std::string_view self, std::string_view key) {
    return platform::hmacHex(DigestAlgorithm::SHA1, key, self);
}
std::string NSString_Hash::hmacSHA256StringWithKey(std::string_view self, std::string_view key) {
    return platform::hmacHex(DigestAlgorithm::SHA256, key, self);
}
std::string NSString_Hash::hmacSHA512StringWithKey(std::string_view self, std::string_view key) {
    return platform::hmacHex(DigestAlgorithm::SHA512, key, self);
}

std::optional<std::string> NSString_Hash::fileMD5Hash(std::string_view self) {
    return fileDigest(DigestAlgorithm::MD5, self);
}
std::optional<std::string> NSString_Hash::fileSHA1Hash(std::string_view self) {
    return fileDigest(DigestAlgorithm::SHA1, self);
}
std::optional<std::string> NSString_Hash::fileSHA256Hash(std::string_view self) {
    return fileDigest(DigestAlgorithm::SHA256, self);
}
std::optional<std::string> NSString_Hash::fileSHA512Hash(std::string_view self) {
    return fileDigest(DigestAlgorithm::SHA512, self);
}

std::string NSString_Hash::stringFromBytes(const unsigned char* bytes, int length) {
    // A null pointer or a length of 0 or less gives the empty text; otherwise the bytes {0x0a,
    // 0xff} with length 2 give "0aff".
    if (!bytes || length <= 0) return {};
    return platform::hexString(bytes, std::size_t(length));
}
