// A store request's round trip over the loopback: the shop's HTTP client
// driven by the main loop, beside bare libcurl doing the same exchange. The
// client's own cost is the difference; it must stay small next to the wire.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Params.h"

namespace {

const char* const kReply = R"({"repCode":"00","repMsg":"","listData":[{"goods_id":"1"}]})";

// A store that answers every operation at once with the same small envelope.
class MinimalStore {
  public:
    MinimalStore() {
        server_.set_tcp_nodelay(true);
        server_.Post(".*", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kReply, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no port for the benchmark store");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~MinimalStore() {
        server_.stop();
        thread_.join();
    }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(port_) +
               "/api/index.php?act=member_favorites&op=favorites_list";
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

MinimalStore& store() {
    static MinimalStore instance;
    return instance;
}

const platform::Params& fields() {
    static const platform::Params params{
        {"userid", "1024"}, {"store_id", "5"}, {"curpage", "1"}, {"goods_name", "婴儿奶粉"}};
    return params;
}

void BM_HttpClientPost(benchmark::State& state) {
    const std::string url = store().url();
    auto& loop = platform::RunLoop::main();
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        platform::HttpClient::create()->POST(
            url, fields(),
            [&](const platform::HttpClient::Json& json) {
                ok = json.contains("repCode");
                done = true;
            },
            [&](const platform::HttpError&) { done = true; });
        loop.runUntil([&] { return done; }, 5.0);
        if (!ok) {
            state.SkipWithError("request failed");
            break;
        }
    }
}
BENCHMARK(BM_HttpClientPost)->UseRealTime();

size_t collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The same exchange with nothing around it: a fresh easy handle per request,
// as the shop's rule of a fresh client per request asks of the real one too.
void BM_BareCurlPost(benchmark::State& state) {
    const std::string url = store().url();
    const std::string body = fields().encoded();
    for (auto _ : state) {
        std::string reply;
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
        const CURLcode code = curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        if (code != CURLE_OK || reply.empty()) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_BareCurlPost)->UseRealTime();

}  // namespace
