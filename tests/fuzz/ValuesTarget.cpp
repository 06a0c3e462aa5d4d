#include <string>

#include "foundation/Value.h"
#include "fuzz/FuzzApp.h"
#include "fuzz/Targets.h"
#include "platform/core/JsonText.h"

namespace fuzz {

namespace {

// Keys screens read from reply values, and a few they never find.
constexpr const char* kKeys[] = {"repCode", "repMsg", "listData", "goods_count", "price_number",
                                 "count", "sum", "message_count", "userid", "", "0"};

// A price shows digits, a point and two decimals: never "inf", "nan" or nothing.
void checkPrice(const std::string& price) {
    const auto point = price.find('.');
    if (point == std::string::npos || point + 3 != price.size() ||
        price.find_first_not_of("-0123456789.") != std::string::npos)
        FuzzApp::fail("a price shows " + price);
}

void readText(std::string_view text) {
    (void)integerValueOf(text);
    (void)intValueOf(text);
    (void)doubleValueOf(text);
    (void)floatValueOf(text);
    checkPrice(priceTextOf(text));
}

// The most a number's text adds to the digits the server wrote ("1e16" reads
// as seventeen digits).
constexpr std::size_t kNumberDigits = 32;

void readValue(const Json& value, std::size_t inputSize) {
    const std::string text = textOf(&value);
    if (text != textOf(value)) FuzzApp::fail("the text of a value depends on how it is passed");
    // A list or dictionary reads as missing, so no text grows with nesting.
    if (text.size() > inputSize + kNumberDigits)
        FuzzApp::fail("a text of " + std::to_string(text.size()) + " bytes came of an input of " +
                      std::to_string(inputSize));
    const std::string shown = shownText(&value);
    if (shown == "(null)" || shown == "<null>") FuzzApp::fail("a value the server left out shows as text");
    if (!shown.empty() && shown != text) FuzzApp::fail("a shown value differs from its text");
    (void)integerValue(&value);
    (void)intValue(&value);
    (void)floatValue(&value);
    (void)doubleValue(&value);
    checkPrice(priceText(&value));
    for (const char* key : kKeys) {
        const Json* found = valueAt(value, key);
        if (found && !value.is_object()) FuzzApp::fail("a key was found in a value that is no dictionary");
        if (textAt(value, key) != textOf(found)) FuzzApp::fail("textAt differs from textOf(valueAt)");
        if (shownTextAt(value, key) != shownText(found)) FuzzApp::fail("shownTextAt differs from shownText(valueAt)");
    }
    if (value.is_string()) readText(value.get_ref<const std::string&>());
}

void walk(const Json& value, std::size_t inputSize) {
    readValue(value, inputSize);
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (valueAt(value, key) == nullptr) FuzzApp::fail("a dictionary's own key was not found");
            walk(child, inputSize);
        }
    } else if (value.is_array()) {
        for (const auto& child : value) walk(child, inputSize);
    }
}

}  // namespace

// Any bytes: a JSON value when the client reads them as one (replies are no
// deeper than its depth limit), else a text value.
int valuesTarget(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Json value = platform::parseJson(bytes);
    if (value.is_discarded()) value = bytes;
    walk(value, size);
    readText(bytes);
    (void)textOf(nullptr);
    return 0;
}

}  // namespace fuzz
