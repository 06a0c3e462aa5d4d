#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace standin {
class SelfSignedCertificate;
}

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace support {

// A misbehaviour of the store on demand.
struct Fault {
    enum class Kind {
        Delay,            // wait `seconds`, then answer as scripted
        Hold,             // wait until the test releases the operation, then answer as scripted
        CloseConnection,  // break off the reply after its first byte and hang up
        CloseAfterReply,  // answer as scripted, then close the connection without a word
        ResetAfterReply,  // answer as scripted, then reset the connection
        CloseUnanswered,  // read the request, then close the connection without a byte of reply
        ResetUnanswered,  // read the request, then reset the connection
        HttpStatus,       // answer the scripted reply with `status`
        NotJsonBody,      // "application/json" over a body that is not JSON
        JsonAsTextHtml,   // the scripted reply labelled "text/html"
        ContentType,      // the scripted reply labelled `replyContentType`
        EmptyBody,        // 200 "application/json" with nothing in it
        Redirect,         // after `seconds`, `status` with `location` as the Location header, no body
    };
    Kind kind;
    double seconds = 0;
    int status = 0;
    std::string replyContentType;
    std::string location;

    static Fault delay(double seconds) { return {Kind::Delay, seconds}; }
    // For a time-out or an overtaken request: nothing depends on how fast the machine is.
    static Fault hold() { return {Kind::Hold}; }
    static Fault closeConnection() { return {Kind::CloseConnection}; }
    // The store letting a connection go as a busy one does, without a
    // "Connection: close": the client finds out when it next uses it.
    static Fault closeAfterReply() { return {Kind::CloseAfterReply}; }
    static Fault resetAfterReply() { return {Kind::ResetAfterReply}; }
    // The request was received in full; whether the store applied it the
    // client cannot know.
    static Fault closeUnanswered() { return {Kind::CloseUnanswered}; }
    static Fault resetUnanswered() { return {Kind::ResetUnanswered}; }
    static Fault httpStatus(int status) { return {Kind::HttpStatus, 0, status}; }
    static Fault notJsonBody() { return {Kind::NotJsonBody}; }
    static Fault jsonAsTextHtml() { return {Kind::JsonAsTextHtml}; }
    static Fault contentType(std::string type) {
        return {Kind::ContentType, 0, 0, std::move(type)};
    }
    static Fault emptyBody() { return {Kind::EmptyBody}; }
    // Sends the client on to `location`, a whole address or one relative to
    // the request's, after `seconds`.
    static Fault redirect(int status, std::string location, double seconds = 0) {
        return {Kind::Redirect, seconds, status, "", std::move(location)};
    }

    // True when the fault still answers with the scripted reply (and so uses up its turn).
    bool answersWithScript() const {
        return kind == Kind::Delay || kind == Kind::Hold || kind == Kind::HttpStatus ||
               kind == Kind::JsonAsTextHtml || kind == Kind::ContentType ||
               kind == Kind::CloseAfterReply || kind == Kind::ResetAfterReply;
    }
};

using Fields = std::vector<std::pair<std::string, std::string>>;

// One part of a multipart upload as it arrived.
struct UploadedPart {
    std::string name;
    std::string fileName;     // empty for a plain field
    std::string contentType;  // empty when the part carried none
    std::string data;
};

// One request as the store received it.
struct ReceivedRequest {
    std::string method;       // "POST", "GET"
    std::string path;         // "/api/index.php", "/app/tag/getBaseTag.action"
    std::string key;          // "member_favorites/favorites_list", "0210", or the path without "/"
    std::string contentType;  // the request's Content-Type header
    Fields query;             // decoded, in the order sent
    Fields form;              // decoded form fields in order; multipart plain fields too
    std::vector<UploadedPart> parts;  // every multipart part in order (plain fields included)
    std::string body;         // the body of a POST that is not multipart, as it came
    // Whether an earlier request came over the same connection: one the client kept.
    bool reusedConnection = false;

    // The first value of `name`: form fields first, then the query.
    std::optional<std::string> field(const std::string& name) const;
    bool has(const std::string& name) const { return field(name).has_value(); }
    // Names of the fields the client sent, in order: the query's for a GET, the form's otherwise.
    std::vector<std::string> fieldNames() const;
};

// The loopback store: both interfaces of the store server on 127.0.0.1 with an
// ephemeral port, answering from a script per operation and logging every
// request. It listens from construction to destruction on a thread of its own;
// every member may be called from the test's thread at any time.
//
// Operations are keyed as the shop names them: "act/op" on the main interface
// ("member_favorites/favorites_list"; "act" alone when there is no "op", as
// "goods_class"), the reqCode on the second ("0202"). A
// key may also be a path without the leading "/" ("app/tag/getBaseTag.action"),
// which applies when the operation's own key has no script.
class StoreServer {
  public:
    using Json = nlohmann::ordered_json;
    static constexpr std::size_t kAlways = std::numeric_limits<std::size_t>::max();

    StoreServer();
    // The store over https (HTTP/1.1), with `certificate`, which must outlive it.
    explicit StoreServer(const standin::SelfSignedCertificate& certificate);
    ~StoreServer();
    StoreServer(const StoreServer&) = delete;
    StoreServer& operator=(const StoreServer&) = delete;

    // "http://127.0.0.1:PORT/" ("https:" for the https store): the client's ServerBaseURL.
    std::string baseURL() const;
    int port() const { return port_; }
    // A loopback port on which nothing listens: connecting to it is refused at once.
    static int closedPort();

    // Every request of `key` gets `reply`.
    void reply(const std::string& key, Json reply);
    // One reply per request in order; the last one repeats.
    void replySequence(const std::string& key, std::vector<Json> replies);
    // The next `times` requests of `key` meet `fault`. A fault that still answers
    // (delay, status, content type) answers with the script and uses up its turn.
    void fault(const std::string& key, Fault fault, std::size_t times = kAlways);
    void clearFault(const std::string& key);
    // Lets the held requests of `key` answer, now and from then on, until a
    // fault is set for `key` again. A held request whose store goes away hangs up.
    void release(const std::string& key);
    // The reply of every operation without a script. By default
    // {"repCode":"99","repMsg":"未配置 <key>"}, so a forgotten script shows.
    void defaultReply(std::optional<Json> reply);
    static Json unscriptedReply(const std::string& key);
    // A page of the store's web site at `path` (without the leading "/"; with a
    // query when only that exact address should match).
    void page(const std::string& path, std::string body,
              std::string contentType = "text/html; charset=utf-8");
    // Forgets scripts, faults, pages, the log and closeAfterEveryReply.
    void reset();

    // From now on (`on`), the store closes every connection right after its
    // reply without a word, as a store that keeps no connection does without
    // saying so: the client finds out when it next uses the connection, or
    // as its next request goes out on it.
    void closeAfterEveryReply(bool on);

    // Closes every connection the store holds, as a store lets its idle kept
    // ones go, and returns once the client's ends (in this process) have seen it.
    void closeConnections();
    // Connections the store accepted since it started.
    std::size_t acceptedConnections() const { return accepted_; }
    // Connections the store ended with an after-reply or unanswered fault
    // since the log was cleared. An after-reply hang-up counts once the
    // client's end (in this process) has seen it, so the client's next
    // request finds the connection gone.
    std::size_t hangUps() const;
    // Blocks this thread until `count` hang-ups, at most `seconds` of real time.
    bool awaitHangUps(std::size_t count, double seconds = 5.0) const;

    std::vector<ReceivedRequest> requests() const;
    std::vector<ReceivedRequest> requestsFor(const std::string& key) const;
    std::optional<ReceivedRequest> lastRequest(const std::string& key) const;
    std::size_t requestCount() const;
    std::size_t requestCount(const std::string& key) const;
    void clearLog();

    // Runs the main loop (where the client's requests make progress) until
    // `count` requests in all (or of `key`) have arrived, at most `seconds` of
    // real time. Answers whether they did.
    bool awaitRequests(std::size_t count, double seconds = 5.0);
    bool awaitRequests(const std::string& key, std::size_t count, double seconds = 5.0);
    // Blocks this thread (without running the loop) for the same; for requests
    // sent from another thread.
    bool waitForRequests(std::size_t count, double seconds = 5.0) const;

  private:
    struct Script {
        std::vector<Json> replies;
        std::size_t next = 0;
    };
    struct ScheduledFault {
        Fault fault;
        std::size_t remaining;
    };
    struct Page {
        std::string body;
        std::string contentType;
    };
    struct Decision;

    StoreServer(std::unique_ptr<httplib::Server> server, std::string scheme);
    void handle(const httplib::Request& req, httplib::Response& res, ReceivedRequest received);
    // Ends the connection from the client's `clientPort` at once, with a
    // reset or a close, and counts it; `awaitClient`: once the client's end has seen it.
    void hangUp(int clientPort, bool reset, bool awaitClient);
    // Waits (five seconds at most) until the client's end of the connection
    // from `clientPort` sees it closed.
    void awaitClosedAtClient(int clientPort) const;
    Decision decide(const ReceivedRequest& received, const std::string& target);
    bool sleepUnlessStopping(double seconds);
    // Waits until `key` is released; false when the store stops first.
    bool holdUnlessStopping(const std::string& key);

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<std::size_t> accepted_{0};

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::string, Script> scripts_;
    std::map<std::string, ScheduledFault> faults_;
    std::set<std::string> released_;               // keys whose held requests answer at once
    std::map<std::string, std::size_t> releases_;  // per key: how often it was released
    std::map<std::string, Page> pages_;
    std::optional<Json> defaultReply_;
    std::vector<ReceivedRequest> log_;
    std::map<int, std::size_t> requestsFromPort_;  // per client port: requests over its connection
    std::size_t hangUps_ = 0;
    bool closesAfterEveryReply_ = false;
};

}  // namespace support
