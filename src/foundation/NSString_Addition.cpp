/*
 * Thin wrappers over the platform's digest, its blank test, the main loop's clock and its date
 * formatter. Each date text uses a fixed pattern and the fixed locale "en_US".
 */
#include "foundation/NSString_Addition.h"

#include "platform/core/RunLoop.h"
#include "platform/text/DateFormat.h"
#include "platform/text/Digest.h"
#include "platform/text/UnicodeText.h"

std::string NSString_Addition::md5(std::string_view text) {
    return platform::digestHex(platform::DigestAlgorithm::MD5, text);
}

std::optional<std::string> NSString_Addition::stringFromMD5(std::string_view self) {
    // Unlike md5(), the empty text gives no digest at all.
    if (self.empty()) return std::nullopt;
    return md5(self);
}

bool NSString_Addition::stringIsEmpty(const Json* object) {
    // Null, any non-string JSON value and the empty string all count as empty.
    return !object || !object->is_string() || object->get_ref<const Json::string_t&>().empty();
}

bool NSString_Addition::stringIsBlank(std::string_view text) {
    return platform::isBlank(text);
}

double NSString_Addition::getCurrentDate() {
    return platform::RunLoop::main().now();
}

std::string NSString_Addition::getDateStringFromDate(double date) {
    return platform::DateFormat::format(date, "yyyy-MM-dd", "en_US");
}

std::string NSString_Addition::getDateStringFromDateToBias(double date) {
    return platform::DateFormat::format(date, "yyyy/MM/dd", "en_US");
}
