// Measuring label texts: every label, sizeToFit and cell height asks the
// measurer, often for the same text again while a table scrolls, so a repeated
// measurement must cost microseconds next to a first one.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/TextMeasurer.h"

using namespace platform;

namespace {

void BM_MeasureTheSameLabelAgain(benchmark::State& state) {
    const Font font = Font::systemFont(15);
    TextMeasurer::shared().boundingSize("新消息通知", font, Size{200, 0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextMeasurer::shared().boundingSize("新消息通知", font, Size{200, 0}));
    }
}
BENCHMARK(BM_MeasureTheSameLabelAgain)->Unit(benchmark::kMicrosecond);

void BM_MeasureANewLabel(benchmark::State& state) {
    const Font font = Font::systemFont(15);
    long n = 0;
    for (auto _ : state) {
        const std::string text = "婴儿奶粉 " + std::to_string(n++) + " 段";
        benchmark::DoNotOptimize(TextMeasurer::shared().boundingSize(text, font, Size{200, 0}));
    }
}
BENCHMARK(BM_MeasureANewLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
