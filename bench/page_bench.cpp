// Reading an ordinary web page: the sample shop's pages one after another
// until the page holds 1 MB, read as the web view reads it (title, text
// lines, links). The same file builds against the tree before the reading
// was bounded (its parseHtml takes the same arguments), for bench/page-cost's
// comparison of the whole client.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/web/HtmlText.h"

namespace {

std::string ordinaryPage(std::size_t bytes) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HLBB_SOURCE_DIR) / "samples/store/pages"))
        if (entry.path().extension() == ".html") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>长页</title></head><body>";
    for (std::size_t i = 0; !files.empty() && page.size() < bytes; ++i) {
        std::ifstream in(files[i % files.size()], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::size_t open = text.find("<body>"), close = text.rfind("</body>");
        page += "<section>" +
                (open != std::string::npos && close != std::string::npos ? text.substr(open + 6, close - open - 6)
                                                                          : text) +
                "</section>";
    }
    return page + "</body></html>";
}

void BM_ReadAnOrdinaryPageOf1MB(benchmark::State& state) {
    const std::string page = ordinaryPage(1000 * 1000);
    std::size_t lines = 0;
    for (auto _ : state) {
        const platform::HtmlDocument document = platform::parseHtml(page, "http://127.0.0.1:8080/pages/long.html");
        lines = static_cast<std::size_t>(std::count(document.text.begin(), document.text.end(), '\n'));
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ReadAnOrdinaryPageOf1MB)->Unit(benchmark::kMillisecond);

}  // namespace
