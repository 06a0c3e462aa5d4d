#include "platform/text/TextMeasurer.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace platform {

namespace {

constexpr std::size_t kCacheLimit = 20000;

bool isLimited(double extent) {
    return extent > 0 && std::isfinite(extent);
}

// Pango's results carry float noise (20.000001); rounding up must not turn
// that into a whole extra point.
double roundUp(double v) {
    return std::ceil(v - 1e-6);
}

void appendFontKey(std::string& key, const Font& font) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "|%.4f|%d|", font.size, font.isBold() ? 1 : 0);
    key += buf;
}

}  // namespace

struct TextMeasurer::Impl {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    std::unordered_map<std::string, Size> cache;
    std::unordered_map<std::string, double> lineHeights;

    Impl() {
        map = pango_cairo_font_map_new();
        context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);
        layout = pango_layout_new(context);
    }

    ~Impl() {
        g_object_unref(layout);
        g_object_unref(context);
        g_object_unref(map);
    }

    static PangoFontDescription* describe(const Font& font) {
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family_static(desc, Font::family());
        pango_font_description_set_weight(desc,
                                          font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        double size = font.size > 0 ? font.size : 17;
        pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
        return desc;
    }

    // Lays the text out and answers the unrounded extent of its first `lines` lines.
    Size measure(const std::string& text, const std::vector<FontRun>& runs, const Font& font,
                 Size maxSize, int lines, double lineSpacing) {
        PangoFontDescription* desc = describe(font);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);

        PangoAttrList* attrs = pango_attr_list_new();
        for (const FontRun& run : runs) {
            if (run.end <= run.start || run.start >= text.size()) continue;
            PangoFontDescription* runDesc = describe(run.font);
            PangoAttribute* attr = pango_attr_font_desc_new(runDesc);
            pango_font_description_free(runDesc);
            attr->start_index = static_cast<guint>(run.start);
            attr->end_index = static_cast<guint>(std::min(run.end, text.size()));
            pango_attr_list_insert(attrs, attr);
        }
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);

        if (isLimited(maxSize.width)) {
            pango_layout_set_width(layout, static_cast<int>(maxSize.width * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        } else {
            pango_layout_set_width(layout, -1);
        }
        pango_layout_set_spacing(layout, static_cast<int>(lineSpacing * PANGO_SCALE));
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));

        double width = 0, height = 0;
        int count = 0;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            double bottom = pango_units_to_double(logical.y + logical.height);
            if (count > 0 && isLimited(maxSize.height) && bottom > maxSize.height + 0.5) break;
            width = std::max(width, pango_units_to_double(logical.width));
            height = bottom;
            ++count;
            if (lines > 0 && count >= lines) break;
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        return Size{width, height};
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
    if (text.empty()) return Size{};
    std::string key;
    key.reserve(text.size() + 64);
    char buf[96];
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
    key += text;
    if (auto it = impl_->cache.find(key); it != impl_->cache.end()) return it->second;

    Size raw = impl_->measure(text, runs, font, maxSize, lines, lineSpacing);
    Size size{roundUp(raw.width), roundUp(raw.height)};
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
    double h = impl_->measure("Ag", {}, font, Size{unlimited, unlimited}, 1, 0).height;
    impl_->lineHeights.emplace(key, h);
    return h;
}

}  // namespace platform
