#pragma once

#include <optional>
#include <string>
#include <string_view>

// Digests of a text, HMACs of a text under a key, and digests of the file at
// a path, in lower-case hex. Texts are UTF-8 and digested whole, embedded
// zero bytes included.
class NSString_Hash {
  public:
    NSString_Hash() = delete;

    static std::string md5String(std::string_view self);
    static std::string sha1String(std::string_view self);
    static std::string sha256String(std::string_view self);
    static std::string sha512String(std::string_view self);

    static std::string hmacMD5StringWithKey(std::string_view self, std::string_view key);
    static std::string hmacSHA1StringWithKey(std::string_view self, std::string_view key);
    static std::string hmacSHA256StringWithKey(std::string_view self, std::string_view key);
    static std::string hmacSHA512StringWithKey(std::string_view self, std::string_view key);

    // Digest of the file at the path the receiver names; nil when it cannot
    // be opened (missing, a folder, no permission) or a read fails.
    static std::optional<std::string> fileMD5Hash(std::string_view self);
    static std::optional<std::string> fileSHA1Hash(std::string_view self);
    static std::optional<std::string> fileSHA256Hash(std::string_view self);
    static std::optional<std::string> fileSHA512Hash(std::string_view self);

    // "%02x" per byte; empty for a negative length.
    static std::string stringFromBytes(const unsigned char* bytes, int length);
};
