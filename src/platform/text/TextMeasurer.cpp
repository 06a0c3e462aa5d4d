/*
 * Measures text through one shared TextLayout, rounds the extent up to whole points and caches the
 * result. Cache keys hold every input that changes the layout: the limits, line count, spacing,
 * the font's size and weight, each run, and the text itself. shared() returns one instance for the
 * process. Line heights are cached separately, unrounded, and that cache is never cleared.
 */
#include "platform/text/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/text/TextLayout.h"

namespace platform {

namespace {

// Once this many entries are stored, the whole cache is dropped rather than evicting single
// entries.
constexpr std::size_t kCacheLimit = 20000;

bool isLimited(double extent) {
    return extent > 0 && std::isfinite(extent);
}

// Pango's results carry float noise (20.000001); rounding up must not turn
// that into a whole extra point.
double roundUp(double v) {
    // 20.000001 rounds to 20, while 20.2 still rounds up to 21.
    return std::ceil(v - 1e-6);
}

void appendFontKey(std::string& key, const Font& font) {
    char buf[64];
    // Only size and weight go into the key, because every face is drawn with one family; "Heiti
    // SC" and the system font at the same size share entries.
    std::snprintf(buf, sizeof buf, "|%.4f|%d|", font.size, font.isBold() ? 1 : 0);
    key += buf;
}

}  // namespace

struct TextMeasurer::Impl {
    TextLayout layout;
    std::unordered_map<std::string, Size> cache;
    std::unordered_map<std::string, double> lineHeights;

    // Lays the text out and answers the unrounded extent of its first `lines` lines.
    Size measure(const std::string& text, const std::vector<FontRun>& runs, const Font& font,
                 Size maxSize, int lines, double lineSpacing) {
        PangoAttrList* attrs = pango_attr_list_new();
        for (const FontRun& run : runs) {
            // Empty or reversed runs and runs starting past the text are skipped; in a 5-byte
            // text, a run of 3 to 9 is clipped to 3 to 5.
            if (run.end <= run.start || run.start >= text.size()) continue;
            insertAttribute(attrs, fontAttribute(run.font), run.start,
                            std::min(run.end, text.size()));
        }
        layout.setText(text, font, attrs, lineSpacing);
        layout.wrapAt(maxSize.width);
        return layout.linesExtent(lines, maxSize.height);
    }
};

TextMeasurer& TextMeasurer::shared() {
    static TextMeasurer measurer;
    return measurer;
}

TextMeasurer::TextMeasurer() : impl_(new Impl) {}

TextMeasurer::~TextMeasurer() {
    delete impl_;
}

Size TextMeasurer::boundingSize(const std::string& text, const Font& font, Size maxSize, int lines,
                                double lineSpacing) {
    return boundingSize(text, {}, font, maxSize, lines, lineSpacing);
}

Size TextMeasurer::boundingSize(const std::string& text, const std::vector<FontRun>& runs,
                                const Font& font, Size maxSize, int lines, double lineSpacing) {
    // Empty text is 0 by 0 without laying anything out.
    if (text.empty()) return Size{};
    std::string key;
    key.reserve(text.size() + 64);
    char buf[96];
    // Limits that TextLayout ignores are written as 0, so 0 and infinity share one entry.
    std::snprintf(buf, sizeof buf, "%.3f|%.3f|%d|%.3f",
                  isLimited(maxSize.width) ? maxSize.width : 0.0,
                  isLimited(maxSize.height) ? maxSize.height : 0.0, lines, lineSpacing);
    key += buf;
    appendFontKey(key, font);
    for (const FontRun& run : runs) {
        std::snprintf(buf, sizeof buf, "%zu-%zu", run.start, run.end);
        key += buf;
        appendFontKey(key, run.font);
    }
    // The text goes last, after fields of fixed format, so it cannot blur the boundary between
    // other fields.
    key += text;
    if (auto it = impl_->cache.find(key); it != impl_->cache.end()) return it->second;

    Size raw = impl_->measure(text, runs, font, maxSize, lines, lineSpacing);
    Size size{roundUp(raw.width), roundUp(raw.height)};
    // Values are stored already rounded, so a cache hit answers the same as a fresh measure.
    if (impl_->cache.size() >= kCacheLimit) impl_->cache.clear();
    impl_->cache.emplace(std::move(key), size);
    return size;
}

Size TextMeasurer::singleLineSize(const std::string& text, const Font& font) {
    return boundingSize(text, font, Size{unlimited, unlimited}, 1);
}

double TextMeasurer::lineHeight(const Font& font) {
    std::string key;
    appendFontKey(key, font);
    if (auto it = impl_->lineHeights.find(key); it != impl_->lineHeights.end()) return it->second;
    // "Ag" has both an ascender and a descender, so one line of it gives the full line height.
    double h = impl_->measure("Ag", {}, font, Size{unlimited, unlimited}, 1, 0).height;
    impl_->lineHeights.emplace(key, h);
    return h;
}

}  // namespace platform
