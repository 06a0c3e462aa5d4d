/*
 * Answers whether a font is bold, which single family all faces use, and its line height, which
 * comes from the shared text measurer's cache.
 */
#include "platform/text/Font.h"

#include "platform/text/TextMeasurer.h"

namespace platform {

bool Font::isBold() const {
    return bold || name.find("Bold") != std::string::npos;
}

const char* Font::family() {
    return "Noto Sans CJK SC";
}

double Font::lineHeight() const {
    return TextMeasurer::shared().lineHeight(*this);
}

}  // namespace platform
