// hlbb-sample-store: the store server of a small sample shop, answering from
// the files under samples/store/ so the client can be tried without the
// real shop.
//
//   hlbb-sample-store [--port N] [--root DIR]
//
// --port 0 (the default) takes any free port. The first line on standard
// output is "listening on http://127.0.0.1:PORT/"; every request and every
// connection accepted ("connection N accepted") is logged to standard error.
// Only the loopback address is served. Connections are kept for the client's
// next requests.
//
// Where the replies come from (DIR defaults to the source tree's samples/store):
//   main interface   api/index.php?act=A&op=O  ->  DIR/api/A/O/FIELD=VALUE.json when the
//                                                 request's field FIELD is VALUE,
//                                                 else DIR/api/A/O.json
//                    api/index.php?act=A       ->  DIR/api/A.json
//                    (goods_class with gc_id G: DIR/api/goods_class/G.json first)
//   second interface app/....action?reqCode=C  ->  DIR/app/C/FIELD=VALUE.json the same way,
//                                                 else DIR/app/C.json
//   web pages        any other address         ->  DIR/pages/<path>
//                    (the main interface's pages: DIR/pages/api/A/O.html)
// A list's later page (curpage, pageNo or page 2 or more) answers only from a
// file of that page ("pageNo=2.json"), else with the empty list.
// A file is read at every request, so replies can be edited while it runs.
// "{store}" in a reply or a page becomes the store's own address
// ("http://127.0.0.1:PORT/"), so replies can point at its pictures and pages.
// An operation without a file answers {"repCode":"99","repMsg":"样例商店没有 <key>"}.

#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "server/KeptConnections.h"

namespace fs = std::filesystem;

namespace {

// Names that become file names: letters, digits, "_" and "-" only, so no
// request can walk out of the store's folder.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    return true;
}

std::optional<std::string> readFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

std::string contentTypeOf(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
    if (ext == ".json") return "application/json";
    if (ext == ".css") return "text/css";
    if (ext == ".js") return "application/javascript";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".gif") return "image/gif";
    return "application/octet-stream";
}

// The page file for a request path, kept inside `pages`.
std::optional<fs::path> pageFile(const fs::path& pages, const std::string& requestPath) {
    fs::path relative = fs::path(requestPath).relative_path();
    for (const auto& part : relative) {
        if (part == ".." || part == ".") return std::nullopt;
    }
    fs::path file = pages / relative;
    std::error_code ec;
    if (fs::is_directory(file, ec)) file /= "index.html";
    fs::path real = fs::weakly_canonical(file, ec);
    fs::path root = fs::weakly_canonical(pages, ec);
    auto [rootEnd, realIt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (ec || rootEnd != root.end()) return std::nullopt;
    return real;
}

std::string missing(const std::string& key) {
    nlohmann::ordered_json reply = {{"repCode", "99"}, {"repMsg", "样例商店没有 " + key}};
    return reply.dump();
}

// Every "{store}" of a text replaced by the store's address.
std::string withStoreAddress(std::string text, const std::string& address) {
    static const std::string kMarker = "{store}";
    for (std::size_t at = text.find(kMarker); at != std::string::npos; at = text.find(kMarker, at + address.size()))
        text.replace(at, kMarker.size(), address);
    return text;
}

bool isText(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".json" || ext == ".html" || ext == ".htm";
}

class SampleStore {
  public:
    explicit SampleStore(fs::path root) : root_(std::move(root)) {}
    void setAddress(std::string address) { address_ = std::move(address); }

    void answer(const httplib::Request& req, httplib::Response& res) const {
        std::string key;
        std::string served;
        if (req.path == "/api/index.php" && req.has_param("act")) {
            served = mainInterface(req, res, key);
        } else if (req.has_param("reqCode") && req.path.starts_with("/app/")) {
            key = req.get_param_value("reqCode");
            if (!isPlainName(key)) {
                served = json(fs::path(), key, res);
            } else if (auto answer = fieldFile(req, root_ / "app" / key); answer || laterPage(req, kSecondPaging)) {
                served = answer ? json(*answer, key, res) : emptyPage(res);
            } else {
                served = json(root_ / "app" / (key + ".json"), key, res);
            }
        } else {
            key = req.path;
            served = page(req.path, res) ? "page" : "missing page";
        }
        std::fprintf(stderr, "sample-store: %s %s -> %s\n", req.method.c_str(), key.c_str(),
                     served.c_str());
    }

  private:
    std::string mainInterface(const httplib::Request& req, httplib::Response& res,
                              std::string& key) const {
        const std::string act = req.get_param_value("act");
        const std::string op = req.get_param_value("op");
        key = op.empty() ? act : act + "/" + op;
        if (!isPlainName(act) || (!op.empty() && !isPlainName(op))) {
            res.set_content(missing(key), "application/json");
            return "refused";
        }
        if (!op.empty()) {
            if (auto answer = fieldFile(req, root_ / "api" / act / op)) return json(*answer, key, res);
            if (laterPage(req, kMainPaging)) return emptyPage(res);
        }
        fs::path file =
            op.empty() ? root_ / "api" / (act + ".json") : root_ / "api" / act / (op + ".json");
        std::error_code ec;
        // Each category level has its own children.
        if (op.empty() && act == "goods_class" && req.has_param("gc_id")) {
            const std::string id = req.get_param_value("gc_id");
            fs::path children = root_ / "api" / act / (id + ".json");
            if (isPlainName(id) && fs::exists(children, ec)) file = children;
        }
        if (!op.empty() && !fs::exists(file, ec)) {
            if (auto html = pageFile(root_ / "pages", "/api/" + act + "/" + op + ".html")) {
                if (auto body = readFile(*html)) {
                    res.set_content(withStoreAddress(*body, address_), contentTypeOf(*html));
                    return "page";
                }
            }
        }
        return json(file, key, res);
    }

    // The query's and the form's fields of a request.
    static httplib::Params fieldsOf(const httplib::Request& req) {
        httplib::Params fields = req.params;
        if (req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
            httplib::detail::parse_query_text(req.body, fields);
        return fields;
    }

    // The fields that number a list's pages on each interface.
    static constexpr std::initializer_list<const char*> kMainPaging = {"curpage"};
    static constexpr std::initializer_list<const char*> kSecondPaging = {"pageNo", "page"};

    // A list's page after the first (2 or more in one of `paging`).
    static bool laterPage(const httplib::Request& req, std::initializer_list<const char*> paging) {
        const httplib::Params fields = fieldsOf(req);
        for (const char* name : paging) {
            const auto page = fields.find(name);
            if (page == fields.end()) continue;
            const std::string& text = page->second;
            if (text.empty() || text.size() > 9) continue;
            if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) continue;
            if (std::stoi(text) > 1) return true;
        }
        return false;
    }

    // The sample lists have one page each unless a later page has a file of its own.
    static std::string emptyPage(httplib::Response& res) {
        res.set_content(R"({"repCode":"00","repMsg":"","listData":[]})", "application/json");
        return "later page: empty list";
    }

    // The reply kept for one value of one field ("area_list/area_id=44.json"),
    // when the request carries a field that has one. A later page takes only a
    // file of its own page ("pageNo=2.json"): the first page kept for a field
    // ("web_id=12.json") is not repeated as its second.
    std::optional<fs::path> fieldFile(const httplib::Request& req, const fs::path& folder) const {
        const httplib::Params fields = fieldsOf(req);
        const bool later = laterPage(req, kMainPaging) || laterPage(req, kSecondPaging);
        std::error_code ec;
        for (const auto& [field, value] : fields) {
            if (!isPlainName(field) || !isPlainName(value)) continue;
            const bool pageField = field == "curpage" || field == "pageNo" || field == "page";
            if (later && !pageField) continue;
            fs::path file = folder / (field + "=" + value + ".json");
            if (fs::is_regular_file(file, ec)) return file;
        }
        return std::nullopt;
    }

    std::string json(const fs::path& file, const std::string& key, httplib::Response& res) const {
        auto body = file.empty() ? std::nullopt : readFile(file);
        if (!body) {
            res.set_content(missing(key), "application/json");
            return "no reply file";
        }
        res.set_content(withStoreAddress(*body, address_), "application/json");
        return fs::relative(file, root_).string();
    }

    bool page(const std::string& path, httplib::Response& res) const {
        auto file = pageFile(root_ / "pages", path);
        auto body = file ? readFile(*file) : std::nullopt;
        if (!body) {
            res.status = 404;
            res.set_content("<html><body>样例商店没有这个页面</body></html>",
                            "text/html; charset=utf-8");
            return false;
        }
        res.set_content(isText(*file) ? withStoreAddress(*body, address_) : *body, contentTypeOf(*file));
        return true;
    }

    fs::path root_;
    std::string address_;
};

int usage(const std::string& problem) {
    std::cerr << "hlbb-sample-store: " << problem
              << "\nusage: hlbb-sample-store [--port N] [--root DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    fs::path root = HLBB_SAMPLE_STORE_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) return usage(flag + " needs a value");
        std::string value = argv[++i];
        if (flag == "--port") {
            try {
                port = std::stoi(value);
            } catch (...) {
                return usage("the port must be a number");
            }
            if (port < 0 || port > 65535) return usage("the port must be 0 to 65535");
        } else if (flag == "--root") {
            root = value;
        } else {
            return usage("unknown option " + flag);
        }
    }
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return usage("no store folder at " + root.string());

    // SIGINT and SIGTERM end the store through a waiting thread, which may
    // stop the server safely; a client that hangs up must not end it.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SampleStore store(root);
    httplib::Server server;
    // Small replies go out at once rather than waiting for the client's acknowledgement.
    server.set_tcp_nodelay(true);
    // Six kept connections for each of a few clients at once (make run, a
    // walk, a benchmark), and room for more. Only the listening thread counts.
    std::size_t accepted = 0;
    standin::serveKeptConnections(server, 32, [&accepted] {
        std::fprintf(stderr, "sample-store: connection %zu accepted\n", ++accepted);
    });
    auto handler = [&store](const httplib::Request& req, httplib::Response& res) {
        store.answer(req, res);
    };
    server.Get(".*", handler);
    server.Post(".*", handler);

    int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                          : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return usage("cannot listen on port " + std::to_string(port));
    store.setAddress("http://127.0.0.1:" + std::to_string(bound) + "/");
    std::cout << "listening on http://127.0.0.1:" << bound << "/" << std::endl;

    std::thread stopper([&server, stopSignals, bound] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
        standin::shutDownConnections(bound);
    });
    server.listen_after_bind();
    // Wakes the waiting thread when the server ended on its own.
    kill(getpid(), SIGTERM);
    stopper.join();
    return 0;
}
