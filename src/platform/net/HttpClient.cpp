/*
 * Sends form, query and multipart requests through libcurl, or through the process's local network
 * hook when there is one, and answers on the run loop with a parsed JSON object or array, or with
 * an HttpError. POST, GET and POSTMultipart each fill a Transfer with the method, URL, log path
 * and body, then hand it to start. start copies the client's body limit and accepted types, and
 * wraps the callbacks in a deliver closure that logs failures by method and path and swallows
 * exceptions. The Transfer is shared by that closure and by the completion, so its handles live
 * until the answer is delivered. The default timeout is one value for the whole process.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/net/Transfer.h"

namespace platform {

namespace {

// One value for the whole process, 10 seconds until setDefaultTimeout changes it.
double& defaultTimeoutSetting() {
    static double seconds = 10.0;
    return seconds;
}

std::string lowercase(std::string_view text) {
    std::string out(text);
    // Folds ASCII letters only; the unsigned char keeps high bytes from turning negative.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// "text/html; charset=utf-8" is text/html: only the media type decides.
bool contentTypeAccepted(const char* header, const std::vector<std::string>& accepted) {
    if (header == nullptr) return false;
    std::string_view value(header);
    // Drops parameters and blanks, so " Application/JSON ; charset=utf-8" matches
    // "application/json"; a header that is only ";" is refused.
    value = trimmed(value.substr(0, value.find(';')));
    if (value.empty()) return false;
    const std::string mediaType = lowercase(value);
    return std::any_of(accepted.begin(), accepted.end(),
                       [&](const std::string& type) { return lowercase(type) == mediaType; });
}

// The console gets the path only: the query carries member ids and store ids.
std::string pathOf(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : url.find('/', start + 3);
    if (start == std::string::npos) return "/";
    const std::size_t end = url.find_first_of("?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Keeps the fragment at the end and joins with '&' when a query is already there: "a?b=1#top" with
// "c=2" gives "a?b=1&c=2#top", and "a?" gives "a?c=2".
std::string withQuery(const std::string& url, const std::string& query) {
    if (query.empty()) return url;
    const std::size_t hash = url.find('#');
    std::string base = url.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
    if (base.find('?') == std::string::npos) {
        base += '?';
    } else if (base.back() != '?' && base.back() != '&') {
        base += '&';
    }
    return base + query + fragment;
}

// A reply that arrived: its status, content type and body decide between
// the parsed JSON and the error the screen is told of.
std::variant<nlohmann::ordered_json, HttpError> judgeReply(long status, const char* type,
                                                           const std::string& bytes, bool tooLarge,
                                                           const std::vector<std::string>& acceptable) {
    // The order of the checks sets which error is reported: a 500 with an HTML body is BadStatus,
    // never a content type error.
    if (status < 200 || status > 299) {
        return HttpError{HttpError::Kind::BadStatus, status, "HTTP status " + std::to_string(status)};
    }
    if (!contentTypeAccepted(type, acceptable)) {
        return HttpError{HttpError::Kind::BadContentType, status,
                         type ? "content type " + std::string(type) : "no content type"};
    }
    // A body over the limit is reported as not JSON, but only after its status and type have
    // passed.
    if (tooLarge) {
        return HttpError{HttpError::Kind::NotJson, status, "reply body too large"};
    }
    // Like the phone's JSON reader: only an object or an array is a reply.
    // One nested beyond the client's depth limit is no JSON to it either.
    auto json = parseJson(bytes);
    if (json.is_discarded() || !(json.is_object() || json.is_array())) {
        return HttpError{HttpError::Kind::NotJson, status, "reply body is not JSON"};
    }
    return json;
}

const char* kindText(HttpError::Kind kind) {
    switch (kind) {
        case HttpError::Kind::NoConnection:
            return "no connection";
        case HttpError::Kind::TimedOut:
            return "timed out";
        case HttpError::Kind::BadStatus:
            return "bad status";
        case HttpError::Kind::BadContentType:
            return "unaccepted content type";
        case HttpError::Kind::NotJson:
            return "reply is not JSON";
        case HttpError::Kind::Cancelled:
            return "cancelled";
    }
    // Reached only for a value outside the enumerators.
    return "failed";
}

}  // namespace

// One request's libcurl state. Settings are copied at sending, so changing
// the client afterwards does not touch a request already on its way.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string method;
    std::string url;  // with the query of a GET
    std::string path;
    std::string requestBody;
    ReplyBody reply;
    std::vector<std::string> acceptable;
    // Only the libcurl path creates this; outcome reads it, so outcome is called only from that
    // path.
    std::unique_ptr<RequestSending> sending;  // from when it goes to a server

    // A request answered by the process's own network needs no libcurl handle.
    Transfer() : easy(localNetwork() ? nullptr : curl_easy_init()) {}
    ~Transfer() {
        // The easy handle goes first: the form parts and header list belong to it until then.
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
    }
    // Copying would free the same libcurl handles twice.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // A timeout is reported first, then a connection lost after sending that was not sent again,
    // and only then any other libcurl failure.
    std::variant<Json, HttpError> outcome(CURLcode code) const {
        // An oversized body is still a reply: its status and type are judged first.
        const bool bodyRefused =
            (reply.tooLarge && code == CURLE_WRITE_ERROR) || code == CURLE_FILESIZE_EXCEEDED;
        if (code == CURLE_OPERATION_TIMEDOUT) {
            return HttpError{HttpError::Kind::TimedOut, 0, curl_easy_strerror(code)};
        }
        if (sending->stoppedRepeat()) {
            return HttpError{HttpError::Kind::NoConnection, 0,
                             "connection lost after sending; not sent again"};
        }
        if (code != CURLE_OK && !bodyRefused) {
            return HttpError{HttpError::Kind::NoConnection, 0, curl_easy_strerror(code)};
        }
        long status = 0;
        // With no reply at all the status stays 0, which judgeReply reports as a bad status.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        const char* type = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
        return judgeReply(status, type, reply.bytes, bodyRefused, acceptable);
    }
};

// Always owned by a shared_ptr, because start needs shared_from_this to keep the client alive
// until delivery.
std::shared_ptr<HttpClient> HttpClient::create(RunLoop& loop) {
    return std::shared_ptr<HttpClient>(new HttpClient(loop));
}

HttpClient::HttpClient(RunLoop& loop) : loop_(loop) {}

HttpClient::~HttpClient() = default;

void HttpClient::setDefaultTimeout(double seconds) {
    defaultTimeoutSetting() = seconds;
}

double HttpClient::defaultTimeout() {
    return defaultTimeoutSetting();
}

const std::vector<std::string>& HttpClient::defaultAcceptableContentTypes() {
    static const std::vector<std::string> types{"application/json", "text/json", "text/javascript",
                                                "text/html"};
    return types;
}

void HttpClient::POST(const std::string& url, const Params& fields, Success success,
                      Failure failure) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = "POST";
    transfer->url = url;
    transfer->path = pathOf(url);
    // The body lives in the Transfer because CURLOPT_POSTFIELDS does not copy it; it must last as
    // long as the transfer does.
    transfer->requestBody = fields.encoded();
    if (CURL* easy = transfer->easy) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.c_str());
    }
    start(std::move(transfer), std::move(success), std::move(failure));
}

void HttpClient::GET(const std::string& url, const Params& query, Success success,
                     Failure failure) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = "GET";
    // The query goes into the URL that is sent, while the logged path comes from the bare URL, so
    // ids in the query never reach the log.
    transfer->url = withQuery(url, query.encoded());
    transfer->path = pathOf(url);
    if (CURL* easy = transfer->easy) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    start(std::move(transfer), std::move(success), std::move(failure));
}

void HttpClient::POSTMultipart(const std::string& url, const Params& fields,
                               std::vector<UploadPart> parts, Success success, Failure failure) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = "POST";
    transfer->url = url;
    transfer->path = pathOf(url);
    if (CURL* easy = transfer->easy) {
        transfer->mime = curl_mime_init(easy);
        for (const auto& [name, value] : fields.items()) {
            curl_mimepart* part = curl_mime_addpart(transfer->mime);
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        for (const UploadPart& upload : parts) {
            curl_mimepart* part = curl_mime_addpart(transfer->mime);
            curl_mime_name(part, upload.name.c_str());
            curl_mime_data(part, upload.data.data(), upload.data.size());
            // A part without a file name is an ordinary field: no type of its own.
            if (!upload.fileName.empty()) {
                curl_mime_filename(part, upload.fileName.c_str());
                if (!upload.contentType.empty()) curl_mime_type(part, upload.contentType.c_str());
            }
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->mime);
    }
    start(std::move(transfer), std::move(success), std::move(failure));
}

void HttpClient::start(std::unique_ptr<Transfer> transfer, Success success, Failure failure) {
    // Both the deliver closure and the completion closure hold the Transfer, so it is freed only
    // after the last of them.
    std::shared_ptr<Transfer> shared(std::move(transfer));
    // Copied now, so changing the client's limit or accepted types later does not touch this
    // request.
    shared->reply.limit = maxBodyBytes;
    shared->acceptable = acceptableContentTypes;

    // The captured client stays alive until the answer is delivered, even if its owner lets it go.
    Deliver deliver = [self = shared_from_this(), shared, success = std::move(success),
                       failure = std::move(failure)](const std::variant<Json, HttpError>& result) {
        const Transfer& t = *shared;
        try {
            if (const Json* json = std::get_if<Json>(&result)) {
                if (success) success(*json);
            } else {
                const HttpError& error = std::get<HttpError>(result);
                Log::error(t.method + " " + t.path + ": " + kindText(error.kind) + " (" +
                           error.description + ")");
                if (failure) failure(error);
            }
        } catch (...) {
            // A screen's fault must not take the main loop down with it.
            Log::error(t.method + " " + t.path + ": a request callback threw; ignored");
        }
    };

    // A Transfer built while a local network exists has no libcurl handle. The hook answers later
    // on the loop, and its body is judged like a real reply: with a limit of 1000, a body of 1001
    // bytes becomes "reply body too large" once status and type pass.
    if (const LocalNetwork& network = localNetwork(); network && !shared->easy) {
        loop_.post([network, shared, kind = kind, deliver = std::move(deliver)] {
            const LocalReply answer = network(shared->method, shared->url, shared->requestBody, kind);
            const bool tooLarge = answer.body.size() > shared->reply.limit;
            deliver(judgeReply(answer.status, answer.contentType.c_str(), answer.body, tooLarge,
                               shared->acceptable));
        });
        return;
    }

    CURL* easy = shared->easy;
    // curl_easy_init failed. The error is still posted, so the callbacks run only after this call
    // returns, as they do on the other paths.
    if (easy == nullptr) {
        loop_.post([deliver = std::move(deliver)] {
            deliver(HttpError{HttpError::Kind::NoConnection, 0, "could not create a transfer"});
        });
        return;
    }

    configureTransfer(easy, shared->url, timeout, shared->reply);
    // The store answers at once; waiting for "100 Continue" would only add a pause.
    shared->headers = curl_slist_append(shared->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, shared->headers);
    // Must exist before the completion runs, because outcome reads it.
    shared->sending = std::make_unique<RequestSending>(easy, kind, shared->method, shared->url, timeout);
    sendRequest(loop_, RunLoop::TransferKind::Request, *shared->sending, shared->reply,
                [shared, deliver = std::move(deliver)](CURLcode code, bool refused) {
                    // A redirect that may not be followed is never judged as a reply.
                    if (refused) {
                        deliver(HttpError{HttpError::Kind::NoConnection, 0,
                                          "redirected where it may not go; not followed"});
                    } else {
                        deliver(shared->outcome(code));
                    }
                });
}

}  // namespace platform
