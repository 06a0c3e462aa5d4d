#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/RunLoop.h"
#include "platform/net/Params.h"
#include "platform/net/Transfer.h"

namespace platform {

struct HttpError {
    enum class Kind { NoConnection, TimedOut, BadStatus, BadContentType, NotJson, Cancelled };
    Kind kind;
    long status = 0;         // HTTP status, when one came back
    std::string description; // for the console only
};

// One file part of a multipart POST.
struct UploadPart {
    std::string name;         // form field name
    std::string fileName;     // empty: a plain form field carrying `data`
    std::string contentType;  // as given, even when not a real media type
    std::string data;
};

// An HTTP request object in the manner of the phone's request managers: make
// a new one for each request; it keeps itself alive until its one callback
// has run on the main loop.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    using Json = nlohmann::ordered_json;
    using Success = std::function<void(const Json&)>;
    using Failure = std::function<void(const HttpError&)>;

    static std::shared_ptr<HttpClient> create(RunLoop& loop = RunLoop::main());

    // Default for new clients: 10 s. Tests shorten it.
    static void setDefaultTimeout(double seconds);
    static double defaultTimeout();
    // Content types the JSON reader accepts by default.
    static const std::vector<std::string>& defaultAcceptableContentTypes();

    double timeout = defaultTimeout();
    std::vector<std::string> acceptableContentTypes = defaultAcceptableContentTypes();
    // Upper bound on a reply body; a larger one fails as not JSON.
    std::size_t maxBodyBytes = 32u * 1024u * 1024u;
    // What the request does at the server, whatever its method: a promise
    // goes once at most, a read once more where its connection went before
    // its whole reply (see RequestSending). Unless told, a request is a
    // promise, the safe side.
    RequestKind kind = RequestKind::Promise;

    // Form-encoded POST of `fields`.
    void POST(const std::string& url, const Params& fields, Success success, Failure failure);
    // GET with `query` appended to the address ('?' or '&' as the address needs).
    void GET(const std::string& url, const Params& query, Success success, Failure failure);
    // multipart/form-data POST: `fields` first, then `parts` in order.
    void POSTMultipart(const std::string& url, const Params& fields, std::vector<UploadPart> parts,
                       Success success, Failure failure);

    ~HttpClient();

private:
    explicit HttpClient(RunLoop& loop);
    struct Transfer;
    using Deliver = std::function<void(const std::variant<Json, HttpError>&)>;
    void start(std::unique_ptr<Transfer> transfer, Success success, Failure failure);

    RunLoop& loop_;
};

}  // namespace platform
