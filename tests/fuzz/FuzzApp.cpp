/*
 * Runs the whole client in one process for the fuzz targets. The constructor makes a scratch home,
 * silences the log, sends every request to an in-process handler, and builds the driver and
 * console. reset clears screens, timers, notifications, kits, images, the home's Documents and
 * Library, the clock and the settings before each input. The handler turns a URL into a key with
 * keyOf and answers it from the input's scripted answers, then the shared page answer, per-field
 * sample replies, whole-key sample replies, and finally a 404 page or a JSON error.
 * checkInvariants and storedBytes inspect what the client left on disk, and InputReader slices the
 * raw input.
 */
#include "fuzz/FuzzApp.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "app/AppCommands.h"
#include "app/AppDelegate.h"
#include "foundation/AddressVo.h"
#include "foundation/AppSettings.h"
#include "foundation/Session.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/kits/KitsState.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/Transfer.h"
#include "platform/net/UrlDecoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebURL.h"
#include "support/ScratchFolder.h"

namespace fuzz {

namespace fs = std::filesystem;
using platform::Application;
using platform::Paths;

namespace {

// Nothing listens there: should the process network ever be bypassed, a
// request fails at once instead of leaving the machine.
constexpr const char* kServerBaseURL = "http://127.0.0.1:1/";
// Obviously not a real application id; WeChat answers come back to it.
constexpr const char* kWeChatAppId = "wxfuzz0001";

// Path and query of a URL as keyOf and the store-request lookup use them.
struct RequestParts {
    std::string path;   // without the leading "/"
    std::string query;  // without the "?"
};

RequestParts partsOf(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : url.find('/', start + 3);
    if (start == std::string::npos) return {};
    const std::size_t hash = url.find('#', start);
    const std::string address = url.substr(start + 1, hash == std::string::npos ? std::string::npos : hash - start - 1);
    const std::size_t question = address.find('?');
    if (question == std::string::npos) return {address, ""};
    return {address.substr(0, question), address.substr(question + 1)};
}

// The first field of that name wins when a name repeats; an absent name gives nullopt, which
// differs from a present but empty value.
std::optional<std::string> fieldOf(const std::string& query, const std::string& name) {
    for (auto& [key, value] : platform::parseFormFields(query, false))
        if (key == name) return value;
    return std::nullopt;
}

bool endsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A name the sample store keeps replies under: letters, digits, "_" and "-".
bool isPlainName(const std::string& name) {
    // The 64-character bound and the letters, digits, '_' and '-' keep '/', '.' and other
    // separators out of the names that become part of sample file paths.
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Missing, non-regular or unreadable files all give nullopt, so a directory named like a reply
// never counts as one.
std::optional<std::string> readFile(const fs::path& file) {
    std::string text;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || !Paths::readFile(file, text)) return std::nullopt;
    return text;
}

}  // namespace

FuzzApp& FuzzApp::shared() {
    // Never deleted, so the object still exists when the atexit handler below calls shared()
    // during process shutdown.
    static FuzzApp* app = new FuzzApp();  // lives as long as the process
    return *app;
}

FuzzApp::FuzzApp() {
    // An empty path means no folder was made; fail aborts the process.
    home_ = support::makeScratchFolder("hlbb-fuzz");
    if (home_.empty()) fail("no folder for the app home");
    // Millions of inputs: the console would only slow the fuzzer down.
    platform::Log::setSink([](const std::string&) {});
    // Every request of the client comes through this handler. It logs the key in requests_, then
    // tries each source of answers in turn and returns the first hit.
    platform::setLocalNetwork([this](const std::string& method, const std::string& url, const std::string& body,
                                     platform::RequestKind) {
        // As libcurl is set up: web addresses only.
        if (!platform::isWebScheme(url)) return platform::LocalReply{0, "", ""};
        const std::string key = keyOf(url);
        requests_.push_back(key);
        if (auto it = answers_.find(key); it != answers_.end())
            return platform::LocalReply{it->second.status, it->second.contentType, it->second.body};
        const RequestParts parts = partsOf(url);
        // A POST or a path ending in ".action" counts as a store request; anything else is treated
        // as a web page.
        const bool storeRequest = method == "POST" || endsWith(parts.path, ".action");
        if (!storeRequest && pageAnswer_)
            return platform::LocalReply{pageAnswer_->status, pageAnswer_->contentType, pageAnswer_->body};
        if (storeRequest) {
            // As the sample store keeps them: a reply for one value of one field first.
            auto fields = platform::parseFormFields(parts.query, false);
            // Query fields come first, then body fields, so when a name appears in both, its query
            // value is tried first.
            for (auto& field : platform::parseFormFields(body, true)) fields.push_back(std::move(field));
            for (const auto& [name, value] : fields) {
                if (!isPlainName(name) || !isPlainName(value)) continue;
                // goods_class replies are kept per class as "goods_class/<id>"; other store
                // replies as "<key>/<name>=<value>", for example "act/op/gc_id=3". The first field
                // with a stored reply wins.
                const std::string child = key == "goods_class" && name == "gc_id" ? key + "/" + value
                                                                                   : key + "/" + name + "=" + value;
                if (auto sample = sampleAnswer(child, false))
                    return platform::LocalReply{sample->status, sample->contentType, sample->body};
            }
        }
        // With no field-level match the whole key is looked up; pages are looked up under the
        // "pages/" prefix.
        if (auto sample = sampleAnswer(storeRequest ? key : "pages/" + key))
            return platform::LocalReply{sample->status, sample->contentType, sample->body};
        // Unknown pages get a plain 404, while unknown store requests still get status 200 with a
        // JSON error body carrying repCode 99.
        if (!storeRequest) return platform::LocalReply{404, "text/html", "<html><body>Not Found</body></html>"};
        // The key comes from the request: its bytes need not be UTF-8.
        Json missing{{"repCode", "99"}, {"repMsg", "样例商店没有 " + key}};
        // The replace error handler puts replacement characters in place of invalid UTF-8 instead
        // of throwing, so an odd key cannot throw out of the handler.
        const std::string text = missing.dump(-1, ' ', false, Json::error_handler_t::replace);
        return platform::LocalReply{200, "application/json", text};
    });
    // reset runs before the driver exists, so the first input already starts from an empty home, a
    // fresh clock and fresh settings.
    reset();
    driver_ = std::make_unique<platform::AppDriver>(AppDelegate::create);
    console_ = std::make_unique<platform::Console>(*driver_, consoleOutput_);
    // Registers the app's commands on the console, so run() can execute them by name.
    addAppCommands(*console_);
    // At the end of the run the last input's screens go before the shared
    // objects they observe (registered after those were made, so it runs
    // before they are destroyed), and the home goes; a crash leaves the home
    // for a look.
    std::atexit([] {
        auto& app = shared();
        app.reset();
        std::error_code ec;
        // The error code keeps a failed removal from throwing during process exit.
        fs::remove_all(app.home_, ec);
    });
}

std::string FuzzApp::keyOf(const std::string& url) {
    const RequestParts parts = partsOf(url);
    if (parts.path == "api/index.php") {
        const std::string act = fieldOf(parts.query, "act").value_or("");
        const auto op = fieldOf(parts.query, "op");
        return op ? act + "/" + *op : act;
    }
    if (endsWith(parts.path, ".action")) {
        if (auto reqCode = fieldOf(parts.query, "reqCode")) return *reqCode;
    }
    return parts.path;
}

std::optional<FuzzApp::Answer> FuzzApp::sampleAnswer(const std::string& key, bool rememberMiss) const {
    // samples_ is not cleared by reset, so replies and remembered misses carry over from input to
    // input and each file is read once per key.
    auto cached = samples_.find(key);
    if (cached != samples_.end()) return cached->second;
    const fs::path store = HLBB_SAMPLE_STORE;
    std::optional<Answer> found;
    // A page key tries the file at its own path first, then "api/<page>.html". A key containing
    // ".." is not looked up and gets no reply.
    if (key.rfind("pages/", 0) == 0) {
        const std::string page = key.substr(6);
        if (page.find("..") == std::string::npos) {
            if (auto body = readFile(store / "pages" / page)) found = Answer{*body, "text/html; charset=utf-8", 200};
            else if (auto html = readFile(store / "pages" / "api" / (page + ".html")))
                found = Answer{*html, "text/html; charset=utf-8", 200};
        }
    } else if (key.find("..") == std::string::npos) {
        // An all-digit key is a reqCode and is read from app/<key>.json; any other key from
        // api/<key>.json. An empty key is not all-digit and goes to api/.
        const bool reqCode = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
        const fs::path file = reqCode ? store / "app" / (key + ".json") : store / "api" / (key + ".json");
        if (auto body = readFile(file)) found = Answer{*body, "application/json", 200};
    }
    // Values a reply put into a request are endless: only files are remembered.
    if (found || rememberMiss) samples_[key] = found;
    return found;
}

void FuzzApp::reset() {
    // Screens go first: their timers and requests belong to the loop.
    Application::shared().reset();
    auto& loop = platform::RunLoop::main();
    loop.reset();
    platform::NotificationCenter::defaultCenter().reset();
    platform::resetKits();
    platform::ImageLoader::shared().reset();

    // Only Documents and Library are removed, so the home folder itself stays for setHome;
    // UserDefaults::reload then starts from the emptied home.
    std::error_code ec;
    fs::remove_all(home_ / "Documents", ec);
    fs::remove_all(home_ / "Library", ec);
    Paths::setHome(home_);
    platform::UserDefaults::reload();

    // A fresh clock for each input, so timer times start over; the settings then point at the
    // local address and the placeholder app id.
    clock_ = std::make_shared<platform::VirtualClock>();
    loop.setClock(clock_);
    AppSettings::shared().reset(Json{{"ServerBaseURL", kServerBaseURL}, {"WeChatAppId", kWeChatAppId}});
    // The scripted answers and the request log belong to one input; samples_ is kept.
    answers_.clear();
    pageAnswer_.reset();
    requests_.clear();
}

void FuzzApp::answer(const std::string& key, std::string body, std::string contentType, long status) {
    // A second answer for the same key replaces the first.
    answers_[key] = Answer{std::move(body), std::move(contentType), status};
}

void FuzzApp::answerPages(std::string body, std::string contentType) {
    pageAnswer_ = Answer{std::move(body), std::move(contentType), 200};
}

std::size_t FuzzApp::requestCount(const std::string& key) const {
    std::size_t n = 0;
    for (const auto& k : requests_) n += k == key;
    return n;
}

void FuzzApp::setDefault(const std::string& key, const Json& value) {
    platform::AppDriver::setDefault(key, value);
}

void FuzzApp::returningMember() {
    // A returning member and a guest differ only in userid: 1024 here, 0 for a guest, with
    // isFirstLoad set to true in both.
    setDefault(SessionKey::isFirstLoad, true);
    setDefault(SessionKey::userid, "1024");
}

void FuzzApp::guest() {
    setDefault(SessionKey::isFirstLoad, true);
    setDefault(SessionKey::userid, "0");
}

// True only if the driver reports the launch ok and the app then settles.
bool FuzzApp::launch(const Json& options) { return driver_->launch(options).ok && settle(); }

void FuzzApp::run(std::initializer_list<const char*> commands) {
    for (const char* command : commands) {
        console_->execute(command);
        // Output is discarded after each command, so it never builds up across inputs.
        consoleOutput_.str("");
    }
}

bool FuzzApp::settle() { return driver_->settle(); }

bool FuzzApp::advance(double seconds) { return driver_->advance(seconds); }

void FuzzApp::fail(const std::string& why) {
    std::fprintf(stderr, "fuzz: broken rule: %s\n", why.c_str());
    std::fflush(stderr);
    // abort rather than exit, so the fuzzer records the input as a crash, with the reason already
    // flushed to stderr.
    std::abort();
}

// A missing defaults file passes, but one that exists must parse as a JSON object. The store
// record is checked only when it differs from the bytes the input wrote, so a malformed record the
// client left untouched is no finding.
void FuzzApp::checkInvariants(const std::optional<std::string>& storeRecordAsGiven) const {
    auto window = Application::shared().keyWindow();
    if (!window || !window->rootViewController()) fail("no screen is showing");
    for (const auto& url : Application::shared().openedURLs())
        if (!platform::isWebScheme(url) && !platform::isAppStoreScheme(url))
            fail("an address other than a web or app store address was opened: " + url);

    const fs::path defaults = platform::UserDefaults::standard().file();
    if (auto text = readFile(defaults)) {
        auto parsed = platform::parseJson(*text);
        if (parsed.is_discarded() || !parsed.is_object()) fail("the user defaults no longer parse");
    }
    auto record = readFile(Paths::documents() / "registeredCommunity.data");
    if (record && record != storeRecordAsGiven) {
        auto parsed = platform::parseJson(*record);
        if (parsed.is_discarded() || !AddressVo::decode(parsed)) fail("the store record no longer parses");
    }
}

// Sums the sizes of the two files; a file that is missing adds nothing.
std::uintmax_t FuzzApp::storedBytes() const {
    std::uintmax_t bytes = 0;
    for (const fs::path& file : {platform::UserDefaults::standard().file(), Paths::documents() / "registeredCommunity.data"}) {
        std::error_code ec;
        const auto size = fs::file_size(file, ec);
        if (!ec) bytes += size;
    }
    return bytes;
}

std::uint8_t InputReader::byte() {
    // Past the end the answer is 0, not a failure, so even an empty input still chooses a branch.
    if (text_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(text_.front());
    text_.remove_prefix(1);
    return b;
}

std::string InputReader::line() {
    const std::size_t end = text_.find('\n');
    std::string out(text_.substr(0, end));
    // With no newline left, end is npos, so substr takes the rest and the whole view is consumed.
    text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
    return out;
}

std::string InputReader::rest() {
    std::string out(text_);
    // Empties the reader, so every later read answers empty or 0.
    text_ = {};
    return out;
}

}  // namespace fuzz
