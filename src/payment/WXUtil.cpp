#include "payment/WXUtil.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

#include "platform/net/Transfer.h"
#include "platform/text/Digest.h"

namespace {
constexpr double kSendTimeout = 5;
// A unified-order reply is a short XML text.
constexpr std::size_t kReplyLimit = 1 << 20;

struct EasyFree {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
}  // namespace

std::string WXUtil::md5(const std::string& string) {
    std::string hex = platform::digestHex(platform::DigestAlgorithm::MD5, string.c_str());
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
    return hex;
}

std::string WXUtil::sha1(const std::string& string) {
    return platform::digestHex(platform::DigestAlgorithm::SHA1, string);
}

std::optional<std::string> WXUtil::httpSend(const std::string& url, const std::string& method,
                                            const std::string& body, platform::RequestKind kind) {
    // The process's own network, when one is set, answers as a server would:
    // any status with its body; no answer (status 0) or an oversized one is none.
    if (const platform::LocalNetwork& network = platform::localNetwork()) {
        platform::LocalReply reply = network(method, url, body, kind);
        if (reply.status == 0 || reply.body.size() > kReplyLimit) return std::nullopt;
        return std::move(reply.body);
    }
    std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
    if (!easy) return std::nullopt;
    platform::ReplyBody reply;
    reply.limit = kReplyLimit;
    platform::configureTransfer(easy.get(), url, kSendTimeout, reply);
    curl_easy_setopt(easy.get(), CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    std::unique_ptr<curl_slist, ListFree> headers;
    for (const char* header : {"Content-Type: text/xml", "charset: UTF-8", "Cache-Control: no-cache"}) {
        headers.reset(curl_slist_append(headers.release(), header));
    }
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
    // Only a read lost with its connection goes again. The merchant's signed
    // order follows no redirect: a 3xx answer is the reply, with no prepay id.
    platform::RequestSending sending(easy.get(), kind, method, url, kSendTimeout);
    CURLcode code = CURLE_OK;
    do {
        sending.begin(reply);
        code = curl_easy_perform(easy.get());
    } while (code != CURLE_OK && sending.after(code) == platform::RequestSending::Next::Again);
    if (code != CURLE_OK || reply.tooLarge) return std::nullopt;
    return std::move(reply.bytes);
}
