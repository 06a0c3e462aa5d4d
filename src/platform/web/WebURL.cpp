/*
 * Turns the addresses a page writes into absolute ones and compares web addresses by scheme, host
 * and port, with libcurl's URL parser doing the resolving and splitting. The scheme is read by
 * hand, and the scheme tests build on it. Resolving escapes raw bytes first, joins in-page jumps
 * itself, and otherwise hands the base and then the reference to one libcurl handle; any libcurl
 * failure answers the reference unchanged.
 */
#include "platform/web/WebURL.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <optional>

namespace platform {

namespace {

// Frees the handle on every early return in resolveURL.
struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

// What a page may leave raw in a link but an address cannot hold (blanks,
// control characters, every byte of a non-ASCII character), escaped in
// upper-case hex as the phone's web view writes it; escapes the page wrote
// itself stay as written.
std::string escapeRaw(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII except space passes through, so '%' and escapes the page wrote stay as
        // written; a space becomes %20, byte 0xC3 becomes %C3.
        if (byte > 0x20 && byte < 0x7F) {
            out += c;
            continue;
        }
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
    return out;
}

}  // namespace

std::string urlScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "";
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        char c = url[i];
        const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!alpha && !(i > 0 && other)) return "";
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        scheme.push_back(c);
    }
    return scheme;
}

bool isWebScheme(std::string_view url) {
    const std::string scheme = urlScheme(url);
    return scheme == "http" || scheme == "https";
}

bool isAppStoreScheme(std::string_view url) {
    const std::string scheme = urlScheme(url);
    return scheme == "itms-apps" || scheme == "itms-appss" || scheme == "itms-services" ||
           scheme == "itms";
}

std::string resolveURL(const std::string& base, const std::string& reference) {
    // An absolute web address needs no base, only its raw bytes escaped.
    if (isWebScheme(reference)) return escapeRaw(reference);
    // Another scheme, such as mailto:, or an empty base keeps the reference exactly as written.
    if (!urlScheme(reference).empty() || base.empty()) return reference;
    const std::string escaped = escapeRaw(reference);
    // A jump within the page keeps the whole address (libcurl drops its last segment).
    if (!escaped.empty() && escaped.front() == '#') {
        return base.substr(0, base.find('#')) + escaped;
    }
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    if (!handle) return reference;
    // The base must be set first: the second set on this handle resolves the reference against it.
    if (curl_url_set(handle.get(), CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK) {
        return reference;
    }
    if (curl_url_set(handle.get(), CURLUPART_URL, escaped.c_str(),
                     CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE) != CURLUE_OK) {
        return reference;
    }
    char* resolved = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK || !resolved) {
        return reference;
    }
    std::string result(resolved);
    curl_free(resolved);
    return result;
}

namespace {
struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin&) const = default;
};

std::optional<Origin> originOf(const std::string& url) {
    if (!isWebScheme(url)) return std::nullopt;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    Origin origin;
    for (auto [part, out] : {std::pair{CURLUPART_SCHEME, &origin.scheme}, std::pair{CURLUPART_HOST, &origin.host},
                             std::pair{CURLUPART_PORT, &origin.port}}) {
        char* text = nullptr;
        const unsigned flags = part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0;
        if (curl_url_get(handle.get(), part, &text, flags) != CURLUE_OK) return std::nullopt;
        *out = text;
        curl_free(text);
    }
    // Scheme and host compare without regard to case; the port is digits only.
    for (auto* text : {&origin.scheme, &origin.host})
        for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return origin;
}
}  // namespace

bool isSameOrigin(const std::string& a, const std::string& b) {
    auto first = originOf(a);
    // Two non-web addresses are not the same origin: a missing first origin answers false.
    return first && first == originOf(b);
}

}  // namespace platform
