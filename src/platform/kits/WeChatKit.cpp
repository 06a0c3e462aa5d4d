/*
 * Turns the WeChat app's return addresses, and answers given by tests, into responses for a
 * delegate held only weakly, and records every opened URL, request and response as JSON for
 * state(). A URL is taken only after registration and only when its scheme equals the application
 * id, ignoring case. A taken URL replaces the delegate before anything is answered, so a payment
 * answer goes to the delegate passed with that same URL. A taken URL whose host is not "pay" is
 * accepted without any response.
 */
#include "platform/kits/WeChatKit.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/kits/UrlParts.h"
#include "platform/net/UrlDecoding.h"

namespace platform {

namespace {

// The error code a payment return address carries; a missing or garbled one
// is a general error, never a success.
int errCodeFrom(const std::string& text) {
    // An empty value counts as a general error, -1.
    if (text.empty()) return -1;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Rejects overflow (errno), no digits and trailing text: "0x" stops at 'x' and gives -1, while
    // "-2" gives the cancel code -2.
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < INT_MIN || value > INT_MAX) {
        return -1;
    }
    return static_cast<int>(value);
}

}  // namespace

const char* weChatRespKindName(WeChatResp::Kind kind) {
    switch (kind) {
        case WeChatResp::Kind::Payment:
            return "payment";
        case WeChatResp::Kind::SendMessage:
            return "sendMessage";
        case WeChatResp::Kind::Auth:
            return "auth";
        case WeChatResp::Kind::Other:
            return "other";
    }
    // Reached only for a value outside the enumerators.
    return "other";
}

std::optional<WeChatResp::Kind> weChatRespKindNamed(std::string_view name) {
    for (WeChatResp::Kind kind : {WeChatResp::Kind::Payment, WeChatResp::Kind::SendMessage,
                                  WeChatResp::Kind::Auth, WeChatResp::Kind::Other}) {
        if (name == weChatRespKindName(kind)) return kind;
    }
    return std::nullopt;
}

WeChatKit& WeChatKit::shared() {
    static WeChatKit kit;
    return kit;
}

// An empty id is still stored, so it clears an earlier registration and answers false.
bool WeChatKit::registerApp(const std::string& appId, const std::string& description) {
    appId_ = appId;
    description_ = description;
    return !appId_.empty();
}

bool WeChatKit::handleOpenURL(const std::string& url,
                              const std::shared_ptr<WeChatApiDelegate>& delegate) {
    const UrlParts parts = splitUrl(url);
    const bool taken = isRegistered() && equalsIgnoringCase(parts.scheme, appId_);
    openedURLs_.push_back({{"url", url}, {"taken", taken}});
    if (!taken) return false;
    delegate_ = delegate;

    if (equalsIgnoringCase(parts.host, "pay")) {
        WeChatResp resp;
        resp.kind = WeChatResp::Kind::Payment;
        // Set before the fields are read, so a URL without "ret" is an error; when "ret" appears
        // twice, the last one wins.
        resp.errCode = -1;
        for (const auto& [name, value] : parseFormFields(parts.query)) {
            if (name == "ret") resp.errCode = errCodeFrom(value);
            if (name == "returnKey") resp.returnKey = value;
        }
        deliverResponse(resp);
    }
    return true;
}

bool WeChatKit::sendReq(const WeChatPayReq& request) {
    requests_.push_back(request);
    // The request is recorded even when it is refused.
    return isRegistered() && installed_;
}

bool WeChatKit::deliverResponse(WeChatResp::Kind kind, int errCode, const std::string& errStr) {
    WeChatResp resp;
    resp.kind = kind;
    resp.errCode = errCode;
    resp.errStr = errStr;
    return deliverResponse(resp);
}

bool WeChatKit::deliverResponse(const WeChatResp& resp) {
    // A delegate that has gone away still leaves a record, marked as not delivered.
    const std::shared_ptr<WeChatApiDelegate> delegate = delegate_.lock();
    responses_.push_back({{"kind", weChatRespKindName(resp.kind)},
                          {"errCode", resp.errCode},
                          {"delivered", delegate != nullptr}});
    if (!delegate) return false;
    delegate->onResp(resp);
    return true;
}

WeChatKit::Json WeChatKit::state() const {
    Json requests = Json::array();
    for (const WeChatPayReq& r : requests_) {
        requests.push_back({{"appId", r.appId},
                            {"partnerId", r.partnerId},
                            {"prepayId", r.prepayId},
                            {"package", r.package},
                            {"nonceStr", r.nonceStr},
                            {"timeStamp", r.timeStamp},
                            {"sign", r.sign}});
    }
    return Json{{"registered", isRegistered()}, {"appId", appId_},
                {"description", description_},  {"installed", installed_},
                {"openedURLs", openedURLs_},    {"requests", requests},
                {"responses", responses_}};
}

// Replaces every field with a fresh default: no delegate, an empty history, and the app counted as
// installed again.
void WeChatKit::reset() {
    *this = WeChatKit();
}

}  // namespace platform
