#pragma once

// The one home of the platform's formatting rules for loosely typed reply
// values. Every screen turns reply values into texts, numbers and prices
// through these; never re-implement them in a screen.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// The value under `key` of a dictionary; nullptr when the key is missing or
// `dict` is not a dictionary (an array where a dictionary belongs, ...).
const Json* valueAt(const Json& dict, std::string_view key);
const Json* valueAt(const Json* dict, std::string_view key);

// Where the server owes one value (a text, an id, a count), a list or a
// dictionary reads as the value left out. The texts below keep that rule
// themselves; singleValue is for a reader that must tell "left out" apart
// before it reads: a sign-in refuses a store id that is a list as it refuses
// a blank member id, a missing share title falls back to the goods name.
const Json* singleValue(const Json* value);
// singleValue(valueAt(dict, key)).
const Json* singleValueAt(const Json& dict, std::string_view key);
const Json* singleValueAt(const Json* dict, std::string_view key);

// The text "%@" makes of a value: nullptr (missing) → "(null)", null →
// "<null>", text as is, integral numbers without a decimal point, other
// numbers in their shortest exact form ("0.1", "12.5"), booleans "1"/"0".
// A list or dictionary reads as missing, "(null)": the platform's description
// of one grows with the square of its depth, and no field the server sends as
// a list is ever meant as a text, so none becomes a title, a stored record or
// a sent field. The text is never longer than the value's own JSON by more
// than a number's digits. A request field that carries a list goes as JSON.
std::string textOf(const Json* value);
std::string textOf(const Json& value);
// "%@" of a text property that may be nil: the text, or "(null)".
inline std::string fieldText(const std::optional<std::string>& text) { return text ? *text : "(null)"; }
// textOf(valueAt(dict, key)).
std::string textAt(const Json& dict, std::string_view key);
// "%@" of a record's text field: the text, or "(null)" while it is unset.
std::string textOf(const std::optional<std::string>& text);

// What a shopper sees of a value on a label, button, badge, alert or hint:
// its "%@" text, except that a value the server left out reads as empty text.
// "Left out" is a missing key, null, a list or a dictionary, or the texts
// "(null)" and "<null>" that "%@" made of them in a record; an unset record
// field reads empty too.
// Requests and stored records keep the "%@" texts above: the server and the
// stored files rely on them.
std::string shownText(const Json* value);
std::string shownText(const Json& value);
std::string shownText(const std::string& text);
std::string shownText(const std::optional<std::string>& text);
// shownText(valueAt(dict, key)).
std::string shownTextAt(const Json& dict, std::string_view key);
// A value between fixed words ("月销" … "笔"): empty when the value reads
// empty, so no label shows its words around nothing.
template <class Value>
std::string shownAround(std::string_view before, const Value& value, std::string_view after) {
    const std::string text = shownText(value);
    if (text.empty()) return text;
    std::string out;
    out.reserve(before.size() + text.size() + after.size());
    return out.append(before).append(text).append(after);
}

// The platform's lenient number reading of a text: leading blanks, an
// optional sign, then digits (and for floats a fraction and exponent); what
// follows is ignored; no number at all reads as 0. "  12abc" → 12, "abc" → 0.
// Out-of-range integers clamp to the type's limits.
long long integerValueOf(std::string_view text);
int intValueOf(std::string_view text);
double doubleValueOf(std::string_view text);
float floatValueOf(std::string_view text);

// Number value of a reply value: numbers as they are (integers truncate
// toward zero), texts read as above, booleans 1/0, anything else 0.
long long integerValue(const Json* value);
int intValue(const Json* value);
float floatValue(const Json* value);
double doubleValue(const Json* value);

// Money, in whole fen (cents). An amount is read as the decimal the server
// wrote, as a text or a number ("0.615", 0.615, " 58.80元"), rounded half up
// to the fen ("0.615" → 62, "-0.615" → -62), so an amount shows exactly as
// far as any price goes. What is no finite number ("abc", "1e400", null, a
// list) reads as 0; a finite amount beyond the range clamps to its limit.
// Amounts are summed in fen, never in floating point; sums saturate at the
// limits instead of wrapping.
using Cents = long long;
Cents centsOf(const Json* value);
Cents centsOfText(std::string_view text);
// a + b, a − b and a × b, held at the type's limits instead of wrapping (quantities too).
long long addSaturating(long long a, long long b);
long long subtractSaturating(long long a, long long b);
long long multiplySaturating(long long a, long long b);
// "%.2f" of an amount in fen: 1250 → "12.50", -150 → "-1.50".
std::string centsText(Cents cents);

// Prices: "%.2f" of the amount read as above, so "0.615" shows as "0.62" and
// "1234567.89" as "1234567.89".
std::string priceText(const Json* value);
// Same as priceText, read from a text.
std::string priceTextOf(std::string_view text);

// printf-style formatting into a std::string (the shop's "%d", "%.2f", ...).
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
