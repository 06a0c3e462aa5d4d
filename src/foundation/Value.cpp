/*
 * Implements the reply-value readers declared in Value.h: how values read as texts, as numbers and
 * as amounts of money. Texts come from scalarText, which uses doubleText for floats and gives the
 * same layout "%.17g" would, but with the shortest exact digits. Number texts are read by
 * skipBlanksAndSign and decimalPrefix, then handed either to std::from_chars for doubles and
 * floats, or to fenOfDecimal for money rounded half up to the fen. Typed JSON values go through a
 * switch on their type, and an out-of-range result saturates instead of wrapping. centsText prints
 * fen as "%.2f" would, and format wraps vsnprintf.
 */
#include "foundation/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "platform/text/UnicodeText.h"

namespace {

// Only ASCII '0' to '9', whatever the locale, so no other digit characters start or extend a
// number.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// --- Numbers as the platform's number object describes them ---------------

// Shortest digits that read back as the same double, laid out as "%.17g"
// would lay them out: plain up to 17 integer digits and down to 1e-4,
// otherwise with an exponent of at least two digits ("1e+20", "1e-05").
std::string doubleText(double value) {
    // NaN and the infinities never reach to_chars, so the text below always holds digits followed
    // by an 'e' and an exponent.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    // Shortest round-trip digits in the form d[.ddd]e±XX; the loop below keeps the digits and
    // drops the point.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, std::size_t(result.ptr - buffer));

    std::string sign;
    std::string digits;
    int exponent = 0;
    std::size_t i = 0;
    if (scientific[i] == '-') {
        sign = "-";
        ++i;
    }
    for (; i < scientific.size() && scientific[i] != 'e'; ++i) {
        if (scientific[i] != '.') digits.push_back(scientific[i]);
    }
    // std::from_chars rejects a leading '+', so it is stepped over, while a '-' is parsed with the
    // exponent.
    std::from_chars(scientific.data() + i + 1 + (scientific[i + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);

    constexpr int kPrecision = 17;
    // For example, 1e20 has exponent 20 and gives "1e+20", and 1.2e-5 has exponent -5 and gives
    // "1.2e-05".
    if (exponent < -4 || exponent >= kPrecision) {
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "e-" : "e+";
        if (magnitude < 10) out += "0";
        return out + std::to_string(magnitude);
    }
    // For example, 0.00012 reads as "1.2e-04": exponent -4, so the result is "0." then three zeros
    // then "12".
    if (exponent < 0) return sign + "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    const std::size_t integerDigits = std::size_t(exponent) + 1;
    // For example, 1200 reads as "1.2e+03": digits "12" but 4 integer digits, so it is padded to
    // "1200" with no point.
    if (digits.size() <= integerDigits) {
        return sign + digits + std::string(integerDigits - digits.size(), '0');
    }
    // For example, 123.45 reads as "1.2345e+02": 3 integer digits, so the result is "123" then "."
    // then "45".
    return sign + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

// Arrays and objects fall to the empty default here, but textOf sends them to "(null)" before this
// is reached.
std::string scalarText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "<null>";
        case Json::value_t::string:
            return value.get_ref<const Json::string_t&>();
        case Json::value_t::boolean:
            return value.get<bool>() ? "1" : "0";
        case Json::value_t::number_integer:
            return std::to_string(value.get<long long>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<unsigned long long>());
        case Json::value_t::number_float:
            return doubleText(value.get<double>());
        default:
            return {};
    }
}

// --- Lenient reading of number texts ---------------------------------------

struct SignedStart {
    bool negative = false;
    std::size_t position = 0;  // first character after blanks and sign
};

// Only one sign is taken: in "+-5" the position stops at '-', so decimalPrefix then finds no
// number and the text reads as 0.
SignedStart skipBlanksAndSign(std::string_view text) {
    SignedStart start;
    start.position = platform::leadingWhitespaceLength(text);
    if (start.position < text.size() &&
        (text[start.position] == '+' || text[start.position] == '-')) {
        start.negative = text[start.position] == '-';
        ++start.position;
    }
    return start;
}

// The longest prefix of `text` that reads as a decimal number ("12", "1.5e3",
// ".5", "3."), with its scale for telling overflow from underflow.
struct DecimalPrefix {
    std::size_t length = 0;  // 0: no number
    long long scale = 0;     // power of ten of the first significant digit (about)
    bool allZero = true;
};

// Worked scales: "123.4" has 3 significant integer digits, giving scale 2. "0.005" has 2 leading
// fraction zeros, giving scale -3. "1.5e3" gives 0 + 3 = 3.
DecimalPrefix decimalPrefix(std::string_view text) {
    DecimalPrefix prefix;
    std::size_t i = 0;
    long long integerSignificant = 0;
    long long leadingFractionZeros = 0;
    bool anyDigit = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        anyDigit = true;
        // Zeros before the first nonzero digit are not counted, so "007" has one significant digit
        // and scale 0.
        if (text[i] != '0' || !prefix.allZero) {
            prefix.allZero = false;
            ++integerSignificant;
        }
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            anyDigit = true;
            if (prefix.allZero && text[i] == '0' && integerSignificant == 0) {
                ++leadingFractionZeros;
            } else if (text[i] != '0') {
                prefix.allZero = false;
            }
        }
    }
    // A lone "." or a text such as "e5" has no digit, so the length stays 0.
    if (!anyDigit) return prefix;
    long long exponent = 0;
    // The exponent is consumed only when a digit follows it: in "3e" or "3e+" the prefix stops
    // before the 'e' and has length 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            for (; j < text.size() && isDigit(text[j]); ++j) {
                // Held at 10^9 so a long run of exponent digits cannot overflow; the scale only
                // needs to tell huge from tiny.
                exponent = std::min(exponent * 10 + (text[j] - '0'), 1'000'000'000LL);
            }
            if (negativeExponent) exponent = -exponent;
            i = j;
        }
    }
    prefix.length = i;
    prefix.scale =
        (integerSignificant > 0 ? integerSignificant - 1 : -leadingFractionZeros - 1) + exponent;
    return prefix;
}

template <typename Real>
Real realValueOf(std::string_view text) {
    const SignedStart start = skipBlanksAndSign(text);
    const std::string_view rest = text.substr(start.position);
    const DecimalPrefix prefix = decimalPrefix(rest);
    if (prefix.length == 0) return 0;
    Real value = 0;
    // from_chars sees only the prefix, with no blanks and no sign. The sign is applied at the end,
    // so "-1e400" reads as negative infinity.
    const auto result = std::from_chars(rest.data(), rest.data() + prefix.length, value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as the phone does.
        value =
            (!prefix.allZero && prefix.scale > 0) ? std::numeric_limits<Real>::infinity() : Real(0);
    } else if (result.ec != std::errc()) {
        // Any other parse failure reads as 0.
        value = 0;
    }
    return start.negative ? -value : value;
}

template <typename Int>
Int clampTo(long long value) {
    // Clamps a long long into Int's range, for example 3000000000 to INT_MAX.
    return Int(std::clamp<long long>(value, std::numeric_limits<Int>::min(),
                                     std::numeric_limits<Int>::max()));
}

// 2^63 is exact as a double, so anything at or above it saturates. -2^63 itself still converts,
// NaN reads as 0, and the cast truncates toward zero.
long long truncateToInteger(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    if (value < -kLimit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

// The fen of a decimal number text without blanks or sign (digits, an
// optional fraction and exponent, as decimalPrefix found it), whose first
// significant digit lies below 10^19: the digits up to the fen, plus one when
// the next digit is 5 or more. Nullopt when the fen do not fit.
std::optional<unsigned long long> fenOfDecimal(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t j = e + 1;
        const bool negativeExponent = j < number.size() && number[j] == '-';
        if (j < number.size() && (number[j] == '+' || number[j] == '-')) ++j;
        for (; j < number.size() && isDigit(number[j]); ++j)
            exponent = std::min(exponent * 10 + (number[j] - '0'), 1'000'000'000LL);
        if (negativeExponent) exponent = -exponent;
    }
    const std::size_t point = mantissa.find('.');
    const long long integerDigits = static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    // How many of the mantissa's digits lie above the fen's decimal point.
    const long long fenDigits = integerDigits + exponent + 2;
    // Worked: "0.615" has 1 integer digit, so fenDigits is 3, shifting in 0, 6, 1 gives 61, and
    // the next digit 5 rounds it to 62. "1.5e3" has fenDigits 6, so 1, 5 and four padding zeros
    // give 150000. "5e-4" has fenDigits -1 and gives 0; "5e-3" has fenDigits 0 with next digit 5
    // and gives 1.
    if (fenDigits < 0) return 0ULL;
    constexpr unsigned long long kLimit = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    unsigned long long fen = 0;
    const auto shiftIn = [&fen](unsigned digit) {
        // Checked before multiplying, so fen never passes LLONG_MAX.
        if (fen > (kLimit - digit) / 10) return false;
        fen = fen * 10 + digit;
        return true;
    };
    long long index = 0;
    unsigned next = 0;
    for (const char c : mantissa) {
        if (c == '.') continue;
        if (index == fenDigits) {
            // Only the first digit past the fen decides the rounding: "0.6149" gives 61.
            next = unsigned(c - '0');
            break;
        }
        if (!shiftIn(unsigned(c - '0'))) return std::nullopt;
        ++index;
    }
    for (; index < fenDigits; ++index)
        if (!shiftIn(0)) return std::nullopt;
    if (next >= 5) {
        // Rounding up past the limit does not fit, so it reports nullopt and the caller clamps.
        if (fen == kLimit) return std::nullopt;
        ++fen;
    }
    return fen;
}

Cents signedFen(bool negative, unsigned long long fen) {
    // fenOfDecimal and the caller keep fen at or below LLONG_MAX, so the cast keeps its value and
    // the negation cannot overflow.
    const auto magnitude = static_cast<long long>(fen);
    return negative ? -magnitude : magnitude;
}

}  // namespace

// The pointer points into dict and lives only as long as dict stays unchanged.
const Json* valueAt(const Json& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    const auto it = dict.find(key);
    return it == dict.end() ? nullptr : &*it;
}

const Json* valueAt(const Json* dict, std::string_view key) {
    return dict ? valueAt(*dict, key) : nullptr;
}

// A JSON null is neither a list nor a dictionary, so it comes back as a pointer to null, which
// textOf turns into "<null>".
const Json* singleValue(const Json* value) {
    return value && (value->is_array() || value->is_object()) ? nullptr : value;
}

const Json* singleValueAt(const Json& dict, std::string_view key) {
    return singleValue(valueAt(dict, key));
}

const Json* singleValueAt(const Json* dict, std::string_view key) {
    return singleValue(valueAt(dict, key));
}

std::string textOf(const Json* value) {
    return value ? textOf(*value) : "(null)";
}

std::string textOf(const Json& value) {
    // nullptr selects the pointer overload, which yields "(null)".
    return value.is_array() || value.is_object() ? textOf(nullptr) : scalarText(value);
}

std::string textAt(const Json& dict, std::string_view key) {
    return textOf(valueAt(dict, key));
}

std::string textOf(const std::optional<std::string>& text) { return text ? *text : std::string("(null)"); }

std::string shownText(const std::string& text) {
    // Compares the whole text, so a server string that is literally "(null)" or "<null>" also
    // shows as empty.
    return text == "(null)" || text == "<null>" ? std::string() : text;
}

std::string shownText(const Json* value) {
    return value ? shownText(*value) : std::string();
}

std::string shownText(const Json& value) {
    return shownText(textOf(value));
}

std::string shownText(const std::optional<std::string>& text) {
    return text ? shownText(*text) : std::string();
}

std::string shownTextAt(const Json& dict, std::string_view key) {
    return shownText(valueAt(dict, key));
}

long long integerValueOf(std::string_view text) {
    const SignedStart start = skipBlanksAndSign(text);
    // The magnitude may reach 2^63 for the most negative value.
    const unsigned long long limit =
        start.negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    unsigned long long magnitude = 0;
    for (std::size_t i = start.position; i < text.size() && isDigit(text[i]); ++i) {
        const unsigned digit = unsigned(text[i] - '0');
        // Checked before multiplying. On overflow the magnitude stays at the limit and the
        // remaining digits are ignored: "99999999999999999999" gives LLONG_MAX, and
        // "-9223372036854775808" reaches the 2^63 limit.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!start.negative) return static_cast<long long>(magnitude);
    // Negating 2^63 as a long long would overflow, so the minimum is returned directly.
    return magnitude == 9223372036854775808ULL ? std::numeric_limits<long long>::min()
                                               : -static_cast<long long>(magnitude);
}

int intValueOf(std::string_view text) {
    return clampTo<int>(integerValueOf(text));
}

double doubleValueOf(std::string_view text) {
    return realValueOf<double>(text);
}

float floatValueOf(std::string_view text) {
    return realValueOf<float>(text);
}

long long integerValue(const Json* value) {
    if (!value) return 0;
    switch (value->type()) {
        case Json::value_t::number_integer:
            return value->get<long long>();
        case Json::value_t::number_unsigned: {
            const auto number = value->get<unsigned long long>();
            // An unsigned value above LLONG_MAX saturates to LLONG_MAX.
            return number > 9223372036854775807ULL ? std::numeric_limits<long long>::max()
                                                   : static_cast<long long>(number);
        }
        case Json::value_t::number_float:
            return truncateToInteger(value->get<double>());
        case Json::value_t::string:
            return integerValueOf(value->get_ref<const Json::string_t&>());
        case Json::value_t::boolean:
            return value->get<bool>() ? 1 : 0;
        default:
            return 0;
    }
}

int intValue(const Json* value) {
    return clampTo<int>(integerValue(value));
}

double doubleValue(const Json* value) {
    if (!value) return 0;
    switch (value->type()) {
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return value->get<double>();
        case Json::value_t::string:
            return doubleValueOf(value->get_ref<const Json::string_t&>());
        case Json::value_t::boolean:
            return value->get<bool>() ? 1 : 0;
        default:
            return 0;
    }
}

float floatValue(const Json* value) {
    // Reads a text straight into float, so it is rounded once to float and not first to double.
    if (value && value->is_string()) return floatValueOf(value->get_ref<const Json::string_t&>());
    return static_cast<float>(doubleValue(value));
}

Cents centsOfText(std::string_view text) {
    const SignedStart start = skipBlanksAndSign(text);
    const std::string_view rest = text.substr(start.position);
    const DecimalPrefix prefix = decimalPrefix(rest);
    // allZero also covers "0", "-0.00" and "0e5", so each of these gives 0 without a sign.
    if (prefix.length == 0 || prefix.allZero) return 0;
    // For example, "1e19" has scale 19 and is a finite double, so it gives ±LLONG_MAX fen; "1e400"
    // parses as infinity and gives 0.
    constexpr Cents kLimit = std::numeric_limits<Cents>::max();
    // Far beyond any amount: what a double cannot hold is no number at all.
    if (prefix.scale > 18) return std::isinf(realValueOf<double>(rest)) ? 0 : signedFen(start.negative, kLimit);
    // Only the number prefix, without sign or blanks, is passed on, so trailing text such as "
    // 58.80元" after the digits is dropped. A nullopt result clamps to the limit.
    const auto fen = fenOfDecimal(rest.substr(0, prefix.length));
    return signedFen(start.negative, fen ? *fen : static_cast<unsigned long long>(kLimit));
}

Cents centsOf(const Json* value) {
    if (!value) return 0;
    if (value->is_string()) return centsOfText(value->get_ref<const Json::string_t&>());
    if (value->is_number_float()) {
        const double number = value->get<double>();
        if (!std::isfinite(number)) return 0;
        // The shortest digits that read back as the number: the decimal the server wrote.
        char buffer[64];
        // The shortest round-trip form: 0.615 prints as "0.615" and gives 62 fen, while 1e20
        // prints as "1e+20" and clamps at the limit.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        return centsOfText(std::string_view(buffer, std::size_t(result.ptr - buffer)));
    }
    // Whole numbers and flags: whole yuan.
    if (value->is_number() || value->is_boolean()) return multiplySaturating(integerValue(value), 100);
    return 0;
}

long long addSaturating(long long a, long long b) {
    long long sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // An addition overflows only in the direction of b's sign, so that sign picks the limit.
    return b < 0 ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
}

long long subtractSaturating(long long a, long long b) {
    long long difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // Subtracting a positive b can only overflow downward, and a negative b only upward.
    return b > 0 ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
}

long long multiplySaturating(long long a, long long b) {
    long long product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    // Operands of differing sign overflow toward the negative limit, all others toward the
    // positive one.
    return (a < 0) != (b < 0) ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
}

// Written without printf: list pages format thousands of prices per reply.
std::string centsText(Cents cents) {
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic also handles LLONG_MIN, whose magnitude does not fit in a
    // long long.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    char buffer[32];
    char* out = buffer;
    if (negative) *out++ = '-';
    // Room is left for the point and the two decimals.
    out = std::to_chars(out, buffer + sizeof buffer - 3, magnitude / 100).ptr;
    // For example, 5 gives "0.05" and -150 gives "-1.50".
    const unsigned fen = unsigned(magnitude % 100);
    *out++ = '.';
    *out++ = char('0' + fen / 10);
    *out++ = char('0' + fen % 10);
    return std::string(buffer, out);
}

std::string priceText(const Json* value) {
    return centsText(centsOf(value));
}

std::string priceTextOf(std::string_view text) {
    return centsText(centsOfText(text));
}

// The first vsnprintf consumes args, so a va_copy is kept for a second pass when the text does not
// fit in 256 bytes; that pass writes straight into the sized string, with size + 1 leaving room
// for the terminator.
std::string format(const char* fmt, ...) {
    char small[256];
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    std::string out;
    // A negative length is vsnprintf's error result and gives an empty string.
    if (length < 0) {
        va_end(again);
        return out;
    }
    if (std::size_t(length) < sizeof small) {
        out.assign(small, std::size_t(length));
    } else {
        out.resize(std::size_t(length));
        std::vsnprintf(out.data(), out.size() + 1, fmt, again);
    }
    va_end(again);
    return out;
}
