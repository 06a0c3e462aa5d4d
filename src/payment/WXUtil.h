#pragma once

#include <optional>
#include <string>

#include "platform/net/Transfer.h"

// Digests and the blocking HTTP call of the client-side WeChat order request.
class WXUtil {
public:
    // MD5 of the text's UTF-8 bytes up to the first NUL, 32 upper-case hex digits.
    static std::string md5(const std::string& string);
    // SHA-1 of all of the text's UTF-8 bytes, 40 lower-case hex digits.
    static std::string sha1(const std::string& string);
    // Sends `body` to `url` with `method`, "Content-Type: text/xml" and
    // "charset: UTF-8", and waits for the reply (5 s at most): the reply's
    // body, or nullopt when none came. A promise goes once at most and a read
    // once more where its connection went, as every request of the client
    // (see platform::RequestSending); no redirect is followed. Blocks the calling
    // thread. The process's own network answers instead when one is set.
    static std::optional<std::string> httpSend(const std::string& url, const std::string& method,
                                               const std::string& body, platform::RequestKind kind);
};
