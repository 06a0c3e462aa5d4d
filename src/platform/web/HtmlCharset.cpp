/*
 * Finds the encoding a page is in and turns its bytes into UTF-8. pageEncoding() checks, in order,
 * for a byte order mark, a charset in the Content-Type parameters, and a meta element found by
 * Prescan in the first 1024 bytes. Every label goes through encodingForLabel(), which maps it to a
 * web name in the encodings() table. decodedPage() looks that name up again with findEncoding()
 * and runs the table's ICU converter over the bytes in fixed-size chunks.
 */
#include "platform/web/HtmlCharset.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// One row of the table: the web name that encodingForLabel() returns, the ICU converter used to
// read it, and the lower-case labels that lead to it.
struct Encoding {
    std::string_view name;
    // ICU's converter for it; "" for one read as a single U+FFFD (encodings
    // that would read ASCII bytes as other characters, which browsers refuse).
    const char* converter;
    std::initializer_list<std::string_view> labels;
};

// The web's encodings and their labels, as browsers know them, but those
// this system's ICU has no converter for (ISO-8859-16, x-user-defined): a
// page in one of them reads as UTF-8.
const std::array<Encoding, 38>& encodings() {
    static const std::array<Encoding, 38> table{{
        {"UTF-8",
         "UTF-8",
         {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8",
          "x-unicode20utf8"}},
        {"IBM866", "IBM866", {"866", "cp866", "csibm866", "ibm866"}},
        {"ISO-8859-2",
         "ISO-8859-2",
         {"csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2",
          "iso_8859-2:1987", "l2", "latin2"}},
        {"ISO-8859-3",
         "ISO-8859-3",
         {"csisolatin3", "iso-8859-3", "iso-ir-109", "iso8859-3", "iso88593", "iso_8859-3",
          "iso_8859-3:1988", "l3", "latin3"}},
        {"ISO-8859-4",
         "ISO-8859-4",
         {"csisolatin4", "iso-8859-4", "iso-ir-110", "iso8859-4", "iso88594", "iso_8859-4",
          "iso_8859-4:1988", "l4", "latin4"}},
        {"ISO-8859-5",
         "ISO-8859-5",
         {"csisolatincyrillic", "cyrillic", "iso-8859-5", "iso-ir-144", "iso8859-5", "iso88595",
          "iso_8859-5", "iso_8859-5:1988"}},
        {"ISO-8859-6",
         "ISO-8859-6",
         {"arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic", "ecma-114",
          "iso-8859-6", "iso-8859-6-e", "iso-8859-6-i", "iso-ir-127", "iso8859-6", "iso88596",
          "iso_8859-6", "iso_8859-6:1987"}},
        {"ISO-8859-7",
         "ISO-8859-7",
         {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-8859-7", "iso-ir-126",
          "iso8859-7", "iso88597", "iso_8859-7", "iso_8859-7:1987", "sun_eu_greek"}},
        {"ISO-8859-8",
         "ISO-8859-8",
         {"csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8", "iso-8859-8-e", "iso-ir-138",
          "iso8859-8", "iso88598", "iso_8859-8", "iso_8859-8:1988", "visual"}},
        {"ISO-8859-8-I", "ISO-8859-8-I", {"csiso88598i", "iso-8859-8-i", "logical"}},
        {"ISO-8859-10",
         "ISO-8859-10",
         {"csisolatin6", "iso-8859-10", "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6"}},
        {"ISO-8859-13", "ISO-8859-13", {"iso-8859-13", "iso8859-13", "iso885913"}},
        {"ISO-8859-14", "ISO-8859-14", {"iso-8859-14", "iso8859-14", "iso885914"}},
        {"ISO-8859-15",
         "ISO-8859-15",
         {"csisolatin9", "iso-8859-15", "iso8859-15", "iso885915", "iso_8859-15", "l9"}},
        {"KOI8-R", "KOI8-R", {"cskoi8r", "koi", "koi8", "koi8-r", "koi8_r"}},
        {"KOI8-U", "KOI8-U", {"koi8-ru", "koi8-u"}},
        {"macintosh", "macintosh", {"csmacintosh", "mac", "macintosh", "x-mac-roman"}},
        {"windows-874",
         "windows-874",
         {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620", "windows-874"}},
        {"windows-1250", "windows-1250", {"cp1250", "windows-1250", "x-cp1250"}},
        {"windows-1251", "windows-1251", {"cp1251", "windows-1251", "x-cp1251"}},
        {"windows-1252",
         "windows-1252",
         {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1",
          "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1",
          "us-ascii", "windows-1252", "x-cp1252"}},
        {"windows-1253", "windows-1253", {"cp1253", "windows-1253", "x-cp1253"}},
        {"windows-1254",
         "windows-1254",
         {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9", "iso88599",
          "iso_8859-9", "iso_8859-9:1989", "l5", "latin5", "windows-1254", "x-cp1254"}},
        {"windows-1255", "windows-1255", {"cp1255", "windows-1255", "x-cp1255"}},
        {"windows-1256", "windows-1256", {"cp1256", "windows-1256", "x-cp1256"}},
        {"windows-1257", "windows-1257", {"cp1257", "windows-1257", "x-cp1257"}},
        {"windows-1258", "windows-1258", {"cp1258", "windows-1258", "x-cp1258"}},
        {"x-mac-cyrillic", "x-mac-cyrillic", {"x-mac-cyrillic", "x-mac-ukrainian"}},
        // GBK is read as its superset GB18030, as browsers do.
        {"GBK",
         "gb18030",
         {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk",
          "iso-ir-58", "x-gbk"}},
        {"gb18030", "gb18030", {"gb18030"}},
        // Big5 with the Hong Kong additions (ICU's Big5-HKSCS), as browsers read it.
        {"Big5", "ibm-1375_P100-2008", {"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5"}},
        {"EUC-JP", "EUC-JP", {"cseucpkdfmtjapanese", "euc-jp", "x-euc-jp"}},
        {"ISO-2022-JP", "ISO-2022-JP", {"csiso2022jp", "iso-2022-jp"}},
        {"Shift_JIS",
         "Shift_JIS",
         {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "shift_jis", "sjis", "windows-31j",
          "x-sjis"}},
        {"EUC-KR",
         "EUC-KR",
         {"cseuckr", "csksc56011987", "euc-kr", "iso-ir-149", "korean", "ks_c_5601-1987",
          "ks_c_5601-1989", "ksc5601", "ksc_5601", "windows-949"}},
        {"replacement",
         "",
         {"csiso2022kr", "hz-gb-2312", "iso-2022-cn", "iso-2022-cn-ext", "iso-2022-kr",
          "replacement"}},
        {"UTF-16BE", "UTF-16BE", {"unicodefffe", "utf-16be"}},
        {"UTF-16LE",
         "UTF-16LE",
         {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le"}},
    }};
    return table;
}

// Matches the web name, not a label: decodedPage() gets names that encodingForLabel() has already
// resolved.
const Encoding* findEncoding(std::string_view name) {
    for (const Encoding& encoding : encodings()) {
        if (encoding.name == name) return &encoding;
    }
    return nullptr;
}

// HTML whitespace; a vertical tab does not count.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `prefix` must already be lower case, because only `text` is folded. The min() keeps the unsigned
// subtraction from wrapping when `at` is past the end. For example, with a size of 5 and `at`
// equal to 7, it gives 0, which is smaller than any prefix, so the result is false.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - std::min(at, text.size()) < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(text[at + i]) != prefix[i]) return false;
    }
    return true;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The charset a Content-Type or a meta element's content names: after the
// word "charset", an equals sign and the value, quoted or up to a blank or
// semicolon.
std::string_view charsetIn(std::string_view text) {
    // For "text/html; charset = \"gbk\"" the loop stops on the word, skips the blanks and breaks
    // at the '='. The quote branch then returns gbk.
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && !startsWithNoCase(text, at, "charset")) ++at;
        // The text never names a charset.
        if (at == text.size()) return {};
        at += 7;
        while (at < text.size() && isSpace(text[at])) ++at;
        // A "charset" not followed by '=' (after blanks) is passed over, and the search goes on
        // after it.
        if (at < text.size() && text[at] == '=') break;
    }
    ++at;
    while (at < text.size() && isSpace(text[at])) ++at;
    if (at == text.size()) return {};
    const char quote = text[at];
    if (quote == '"' || quote == '\'') {
        const std::size_t end = text.find(quote, at + 1);
        // A value with an opening quote but no closing one gives nothing.
        if (end == std::string_view::npos) return {};
        return text.substr(at + 1, end - at - 1);
    }
    // An unquoted value ends at a blank or ';': "charset=utf-8;x" gives utf-8.
    std::size_t end = at;
    while (end < text.size() && !isSpace(text[end]) && text[end] != ';') ++end;
    return text.substr(at, end - at);
}

// The prescan of a page's first bytes for a meta element naming its
// charset, as browsers make it before they parse: comments and other tags
// are stepped over with their attributes.
class Prescan {
  public:
    // Only the first 1024 bytes are searched; a meta element further in is not seen.
    explicit Prescan(std::string_view bytes) : bytes_(bytes.substr(0, 1024)) {}

    std::string_view encoding() {
        while (at_ < bytes_.size()) {
            // The "-->" is looked for from the third byte on, so "<!-->" closes itself. A comment
            // left open ends the prescan with no result.
            if (startsWithNoCase(bytes_, at_, "<!--")) {
                const std::size_t end = bytes_.find("-->", at_ + 2);
                if (end == std::string_view::npos) return {};
                at_ = end + 3;
                continue;
            }
            // "<meta" counts only when a blank or '/' follows it, so "<metadata" is treated as an
            // ordinary tag.
            if (startsWithNoCase(bytes_, at_, "<meta") && at_ + 5 < bytes_.size() &&
                (isSpace(bytes_[at_ + 5]) || bytes_[at_ + 5] == '/')) {
                at_ += 5;
                const std::optional<std::string_view> found = meta();
                if (!found) return {};
                // A meta element that names no usable encoding does not stop the prescan; later
                // ones are still read.
                if (!found->empty()) return *found;
                continue;
            }
            const bool endTag = startsWithNoCase(bytes_, at_, "</");
            // A start or end tag that begins with a letter: the name is skipped, then each
            // attribute, until the position stands on '>'.
            if (bytes_[at_] == '<' && at_ + (endTag ? 2 : 1) < bytes_.size() &&
                isLetter(bytes_[at_ + (endTag ? 2 : 1)])) {
                while (at_ < bytes_.size() && !isSpace(bytes_[at_]) && bytes_[at_] != '>') ++at_;
                std::pair<std::string, std::string> attribute;
                while (nextAttribute(attribute)) {
                }
                // The bytes ended inside the tag.
                if (at_ >= bytes_.size()) return {};
                ++at_;
                continue;
            }
            // Declarations, processing instructions and end tags not starting with a letter are
            // skipped up to the next '>'.
            if (startsWithNoCase(bytes_, at_, "<!") || endTag ||
                startsWithNoCase(bytes_, at_, "<?")) {
                const std::size_t end = bytes_.find('>', at_ + 2);
                if (end == std::string_view::npos) return {};
                at_ = end + 1;
                continue;
            }
            ++at_;
        }
        return {};
    }

  private:
    // The attributes of a meta element: the encoding it names, "" when it
    // names none, nothing when the bytes ended inside it.
    std::optional<std::string_view> meta() {
        // Only the first attribute of each name counts; repeated names are ignored.
        std::vector<std::string> seen;
        bool gotPragma = false;
        std::optional<bool> needPragma;
        // None yet; "" once an attribute named no encoding known.
        std::optional<std::string_view> charset;
        std::pair<std::string, std::string> attribute;
        while (nextAttribute(attribute)) {
            const auto& [name, value] = attribute;
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
            seen.push_back(name);
            if (name == "http-equiv") {
                // Values come lower-cased from nextAttribute(), so http-equiv="Content-Type"
                // matches too.
                gotPragma = gotPragma || value == "content-type";
            } else if (name == "content" && !charset) {
                const std::string_view named = encodingForLabel(charsetIn(value));
                if (!named.empty()) {
                    charset = named;
                    needPragma = true;
                }
            } else if (name == "charset") {
                charset = encodingForLabel(value);
                needPragma = false;
            }
        }
        // The bytes ended before the tag's '>'.
        if (at_ >= bytes_.size()) return std::nullopt;
        ++at_;
        // Gives "" when no attribute named an encoding, when a charset found only in content has
        // no http-equiv content-type beside it, or when a charset attribute named an unknown
        // label.
        if (!needPragma || (*needPragma && !gotPragma) || !charset || charset->empty())
            return std::string_view();
        // A page whose bytes the prescan read as ASCII is in no UTF-16.
        if (*charset == "UTF-16BE" || *charset == "UTF-16LE") return std::string_view("UTF-8");
        return *charset;
    }

    // The next attribute of a tag, its name and value lower-cased; false at
    // the tag's end (the position on its '>') or the bytes' end.
    bool nextAttribute(std::pair<std::string, std::string>& attribute) {
        // The same pair is reused for each attribute, so both strings are cleared first.
        auto& [name, value] = attribute;
        name.clear();
        value.clear();
        while (at_ < bytes_.size() && (isSpace(bytes_[at_]) || bytes_[at_] == '/')) ++at_;
        // The position is left on the '>', so the caller steps past it.
        if (at_ >= bytes_.size() || bytes_[at_] == '>') return false;
        for (;; ++at_) {
            if (at_ >= bytes_.size()) return false;
            const char c = bytes_[at_];
            // An '=' as the first character belongs to the name rather than starting a value.
            if (c == '=' && !name.empty()) break;
            if (isSpace(c)) {
                while (at_ < bytes_.size() && isSpace(bytes_[at_])) ++at_;
                if (at_ >= bytes_.size()) return false;
                // A name followed by blanks and no '=' is an attribute with an empty value. The
                // position is then on the next attribute.
                if (bytes_[at_] != '=') return true;
                break;
            }
            // The position stays on the '/' or '>', which the next call or the caller handles.
            if (c == '/' || c == '>') return true;
            name.push_back(lower(c));
        }
        ++at_;
        while (at_ < bytes_.size() && isSpace(bytes_[at_])) ++at_;
        if (at_ >= bytes_.size()) return false;
        const char quote = bytes_[at_];
        if (quote == '"' || quote == '\'') {
            for (++at_; at_ < bytes_.size(); ++at_) {
                if (bytes_[at_] == quote) {
                    ++at_;
                    return true;
                }
                value.push_back(lower(bytes_[at_]));
            }
            return false;
        }
        // "name=>" has an empty value; the '>' is left for the caller.
        if (quote == '>') return true;
        // An unquoted value runs to a blank or '>', and the '>' is not consumed.
        for (; at_ < bytes_.size(); ++at_) {
            if (isSpace(bytes_[at_]) || bytes_[at_] == '>') return true;
            value.push_back(lower(bytes_[at_]));
        }
        return false;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Lets unique_ptr close the ICU converter on every return path of decodedPage().
struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

}  // namespace

// Blanks are trimmed and ASCII letters lower-cased, then each row's labels are checked in table
// order. For example, "  Latin1 " becomes "latin1", which gives windows-1252.
std::string_view encodingForLabel(std::string_view label) {
    while (!label.empty() && isSpace(label.front())) label.remove_prefix(1);
    while (!label.empty() && isSpace(label.back())) label.remove_suffix(1);
    std::string lowered(label);
    for (char& c : lowered) c = lower(c);
    for (const Encoding& encoding : encodings()) {
        if (std::find(encoding.labels.begin(), encoding.labels.end(), lowered) !=
            encoding.labels.end())
            return encoding.name;
    }
    return {};
}

PageEncoding pageEncoding(std::string_view page, std::string_view contentType) {
    // Byte order marks win over any declaration; `skip` is the mark's length, which the caller
    // passes over.
    if (page.substr(0, 3) == "\xEF\xBB\xBF") return {"UTF-8", 3};
    if (page.substr(0, 2) == "\xFE\xFF") return {"UTF-16BE", 2};
    if (page.substr(0, 2) == "\xFF\xFE") return {"UTF-16LE", 2};
    // Only what follows the first ';' is searched, so a Content-Type with no parameters names
    // nothing.
    const std::string_view declared = encodingForLabel(
        charsetIn(contentType.substr(std::min(contentType.find(';'), contentType.size()))));
    if (!declared.empty()) return {declared, 0};
    const std::string_view named = Prescan(page).encoding();
    if (!named.empty()) return {named, 0};
    // The default PageEncoding, which is UTF-8 with nothing to skip.
    return {};
}

std::string decodedPage(std::string_view bytes, std::string_view encoding, bool whole) {
    const Encoding* known = findEncoding(encoding);
    // An encoding with no converter (the "replacement" row) or an unknown name reads as a single
    // U+FFFD, and as nothing when there are no bytes.
    if (!known || !*known->converter) return bytes.empty() ? "" : "\xEF\xBF\xBD";
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterClose> converter(
        ucnv_open(known->converter, &status));
    // A converter ICU cannot open is treated the same way.
    if (U_FAILURE(status)) return bytes.empty() ? "" : "\xEF\xBF\xBD";
    std::string out;
    // Only a first guess at the size; the string still grows as needed.
    out.reserve(bytes.size() + bytes.size() / 2);
    std::array<UChar, 4096> units{};
    // Each UTF-16 unit needs at most 3 UTF-8 bytes (a surrogate pair needs 4 for its two units),
    // so one chunk of units always fits.
    std::array<char, 3 * 4096> utf8{};
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    // A character a page's start ends inside stays in the converter, unread
    // (in a whole page it reads as U+FFFD); one outside the BMP that fills
    // the units' last place waits for its second half there.
    std::size_t carried = 0;
    do {
        // Writing starts after a lead surrogate held back from the previous chunk.
        UChar* target = units.data() + carried;
        status = U_ZERO_ERROR;
        // With `whole` as the flush flag, ICU finishes a truncated character at the end. Without
        // it, the character's bytes stay in the converter and produce no output.
        ucnv_toUnicode(converter.get(), &target, units.data() + units.size(), &source, sourceEnd,
                       nullptr, whole, &status);
        auto count = static_cast<int32_t>(target - units.data());
        // When the units buffer filled up and its last unit is a lead surrogate, that unit is kept
        // back. Otherwise it would reach the UTF-8 step without its second half and turn into
        // U+FFFD.
        carried =
            status == U_BUFFER_OVERFLOW_ERROR && count > 0 && U16_IS_LEAD(units[count - 1]) ? 1 : 0;
        count -= static_cast<int32_t>(carried);
        int32_t written = 0;
        UErrorCode utf8Status = U_ZERO_ERROR;
        // An unpaired surrogate still left here becomes U+FFFD rather than failing the conversion.
        u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &written, units.data(),
                           count, 0xFFFD, nullptr, &utf8Status);
        out.append(utf8.data(), static_cast<std::size_t>(written));
        // The held lead surrogate moves to the front, where the next chunk's trail surrogate will
        // join it.
        if (carried) units[0] = units[count];
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    return out;
}

}  // namespace platform
