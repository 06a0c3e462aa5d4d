#include "platform/web/HtmlNesting.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/net/Transfer.h"

namespace platform {

namespace {

// What the tree builder does with a tag of that name (HTML elements only).
enum Kind : std::uint32_t {
    kVoid = 1u << 0,         // opens nothing
    kRawText = 1u << 1,      // its text runs up to its own end tag
    kDocument = 1u << 2,     // html, head, body: one of each, never nested
    kFormatting = 1u << 3,   // reopened by the parser until its own end tag
    kSpecial = 1u << 4,      // stops the search of an end tag for its element
    kScope = 1u << 5,        // bounds "has an element in scope"
    kButtonScope = 1u << 6,  // bounds it for a paragraph too
    kListScope = 1u << 7,    // bounds it for a list item too
    kTableScope = 1u << 8,   // bounds it for table parts
    kMarker = 1u << 9,       // formatting elements opened inside it end with it
    kClosesP = 1u << 10,     // its start tag closes an open paragraph
    kHeading = 1u << 11,
    kBreakout = 1u << 12,     // leaves svg or math content
    kIntegration = 1u << 13,  // holds HTML again inside svg or math
};

using Kinds = std::unordered_map<std::string_view, std::uint32_t>;

Kinds makeKinds() {
    Kinds kinds;
    auto add = [&kinds](std::uint32_t kind, std::initializer_list<std::string_view> names) {
        for (auto name : names) kinds[name] |= kind;
    };
    // Only what the parser surely leaves open counts as void: a wrong guess
    // would let a page nest without being counted. After any tag of these
    // raw-text names the parser may read text up to its own end tag, so that
    // text never holds a tag, whatever the parser makes of the start tag.
    add(kVoid, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "hr", "image", "img",
                "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
    add(kRawText, {"script", "style", "xmp", "iframe", "noembed", "noframes", "textarea", "title",
                   "plaintext"});
    add(kDocument, {"html", "head", "body"});
    add(kFormatting, {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike",
                      "strong", "tt", "u"});
    // Generous on purpose: an element taken for special makes the count
    // close less, never more, than the parser does.
    add(kSpecial,
        {"address",  "applet",     "area",     "article",  "aside",      "base",     "basefont",
         "bgsound",  "blockquote", "body",     "br",       "button",     "caption",  "center",
         "col",      "colgroup",   "dd",       "details",  "dialog",     "dir",      "div",
         "dl",       "dt",         "embed",    "fieldset", "figcaption", "figure",   "footer",
         "form",     "frame",      "frameset", "h1",       "h2",         "h3",       "h4",
         "h5",       "h6",         "head",     "header",   "hgroup",     "hr",       "html",
         "iframe",   "img",        "input",    "keygen",   "li",         "link",     "listing",
         "main",     "marquee",    "menu",     "menuitem", "meta",       "nav",      "noembed",
         "noframes", "noscript",   "object",   "ol",       "optgroup",   "option",   "p",
         "param",    "plaintext",  "pre",      "script",   "section",    "select",   "source",
         "style",    "summary",    "table",    "tbody",    "td",         "template", "textarea",
         "tfoot",    "th",         "thead",    "title",    "tr",         "track",    "ul",
         "wbr",      "xmp"});
    add(kScope, {"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template",
                 "select"});
    add(kButtonScope, {"button"});
    add(kListScope, {"ol", "ul"});
    add(kTableScope, {"html", "table", "template"});
    add(kMarker, {"applet", "object", "marquee", "td", "th", "caption", "template"});
    // Only the tags that surely close a paragraph (a table does not in quirks mode).
    add(kClosesP,
        {"address", "article",  "aside",      "blockquote", "center",  "details", "dir",     "div",
         "dl",      "fieldset", "figcaption", "figure",     "footer",  "header",  "hgroup",  "main",
         "menu",    "nav",      "ol",         "p",          "section", "summary", "ul",      "h1",
         "h2",      "h3",       "h4",         "h5",         "h6",      "pre",     "listing", "form",
         "li",      "dd",       "dt",         "plaintext",  "xmp"});
    add(kHeading, {"h1", "h2", "h3", "h4", "h5", "h6"});
    add(kBreakout,
        {"b",      "big",  "blockquote", "body",  "br",   "center", "code",    "dd",   "div",
         "dl",     "dt",   "em",         "embed", "h1",   "h2",     "h3",      "h4",   "h5",
         "h6",     "head", "hr",         "i",     "img",  "li",     "listing", "menu", "meta",
         "nobr",   "ol",   "p",          "pre",   "ruby", "s",      "small",   "span", "strong",
         "strike", "sub",  "sup",        "table", "tt",   "u",      "ul",      "var"});
    return kinds;
}

std::uint32_t htmlKinds(std::string_view name) {
    static const Kinds kinds = makeKinds();
    const auto it = kinds.find(name);
    return it == kinds.end() ? 0 : it->second;
}

// Inside svg or math only these few elements count, as special and as scope
// bounds; those that hold HTML again say so.
std::uint32_t foreignKinds(std::string_view name) {
    if (name == "foreignobject" || name == "desc" || name == "title" || name == "mi" ||
        name == "mo" || name == "mn" || name == "ms" || name == "mtext")
        return kSpecial | kScope | kIntegration;
    // Holds HTML only with an HTML encoding, but taken for it always: the
    // count then leaves svg or math later than the parser, never earlier.
    if (name == "annotation-xml") return kSpecial | kScope | kIntegration;
    return 0;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Pages nest a handful of formatting elements (b, i, font, ...) on purpose.
// Past this many open, further ones are left out: the parser keeps a list of
// them and copies each back wherever a block cuts it off, and a page of
// hundreds left open once made a copy of every one for each of its
// paragraphs. Links, which close one another, are kept regardless.
constexpr std::size_t kFormattingLimit = 16;

constexpr std::ptrdiff_t kNone = -1;
constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

// The elements the count holds open at each point of the page, and which of
// them are formatting elements an end tag of their name finds. Every
// operation is a constant number of steps, or one for each element or entry
// it ends, plus the bytes of the names it looks up.
class OpenElements {
  public:
    // The stacks kept of the topmost open element of each kind.
    enum Track {
        kSpecialTrack,
        kNotAddressDivP,
        kScopeTrack,
        kButton,
        kList,
        kTable,
        kMarkerTrack,
        kHeadingTrack,
        kTrackCount
    };

    std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(stack_.size()); }
    // Open elements the parser was given.
    std::size_t depth() const { return keptOpen_; }
    // Of them, formatting elements an end tag still finds.
    std::size_t formatting() const { return keptFormatting_; }
    std::size_t steps() const { return steps_; }
    std::ptrdiff_t top(Track track) const {
        return tracks_[track].empty() ? kNone : static_cast<std::ptrdiff_t>(tracks_[track].back());
    }
    std::ptrdiff_t topNamed(const std::string& name) {
        const auto& open = slot(byName_, name);
        return open.empty() ? kNone : static_cast<std::ptrdiff_t>(open.back());
    }
    bool empty() const { return stack_.empty(); }
    bool topIs(std::string_view name) const {
        return !stack_.empty() && stack_.back().name == name;
    }
    const std::string& nameAt(std::ptrdiff_t at) const {
        return stack_[static_cast<std::size_t>(at)].name;
    }
    bool keptAt(std::ptrdiff_t at) const { return stack_[static_cast<std::size_t>(at)].kept; }
    std::uint32_t kindsOfTop() const { return stack_.back().kinds; }
    bool inForeignContent() const {
        return !stack_.empty() && stack_.back().foreign && !(stack_.back().kinds & kIntegration);
    }
    // Some svg or math is open, inside which the parser may still be in
    // svg or math where the count holds HTML.
    bool foreignOpen() const { return foreignOpen_ > 0; }

    // `attributes` as written tell a formatting element from another of its name.
    void push(std::string name, std::string_view attributes, std::uint32_t kinds, bool foreign,
              bool kept) {
        ++steps_;
        const std::size_t at = stack_.size();
        Open open{name, kinds, foreign, kept};
        open.activeMark = active_.size();
        open.tracks = trackMask(name, kinds);
        open.specialsBelow = tracks_[kSpecialTrack].size();
        if (kinds & kFormatting) {
            std::string identity = (kept ? "1" : "0") + name;
            identity.append(attributes);
            keepThreeAlike(identity);
            open.active = active_.size();
            slot(activeByName_, name).push_back(active_.size());
            slot(activeAlike_, identity).push_back(active_.size());
            active_.push_back({name, std::move(identity), kept, true, at});
            if (kept) ++keptFormatting_;
        }
        for (int t = 0; t < kTrackCount; ++t)
            if (open.tracks & (1u << t)) tracks_[t].push_back(at);
        slot(byName_, name).push_back(at);
        if (kept) ++keptOpen_;
        if (foreign) ++foreignOpen_;
        stack_.push_back(std::move(open));
    }

    // The innermost element, as the page's flattened text closes it.
    void popTop() {
        ++steps_;
        Open& open = stack_.back();
        for (int t = 0; t < kTrackCount; ++t)
            if (open.tracks & (1u << t)) tracks_[t].pop_back();
        slot(byName_, open.name).pop_back();
        if (open.kept) --keptOpen_;
        if (open.foreign) --foreignOpen_;
        if (open.active != kNoEntry) forgetActive(open.active);
        if (open.kinds & kMarker) forgetActiveFrom(open.activeMark);
        stack_.pop_back();
    }

    // The most recent formatting element of that name an end tag finds,
    // after the innermost open marker when `afterMarker`.
    bool hasActive(const std::string& name, bool afterMarker) {
        const std::size_t index = lastActive(name);
        if (index == kNoEntry) return false;
        return !afterMarker || index >= activeAfterMarker();
    }

    // The end tag of a formatting element hasActive() found: where that
    // element stands, to be closed with the elements opened inside it. When
    // special elements were opened inside it, kNone: the parser moves those
    // aside and closes nothing the count would have to follow; the element
    // stays open to the count, and after the parser's rounds of moving (not
    // past as many as it gives up at) no end tag finds it any more.
    std::ptrdiff_t formattingToClose(const std::string& name) {
        const std::size_t index = lastActive(name);
        const std::size_t at = active_[index].position;
        // A formatting element is never special itself.
        const std::size_t above = tracks_[kSpecialTrack].size() - stack_[at].specialsBelow;
        if (above == 0) return static_cast<std::ptrdiff_t>(at);
        if (above < kAdoptionRounds) forgetActive(index);
        return kNone;
    }

  private:
    // The parser's rounds of moving a formatting element past the special
    // elements opened inside it.
    static constexpr std::size_t kAdoptionRounds = 8;

    struct Open {
        std::string name;
        std::uint32_t kinds;
        bool foreign;
        bool kept;
        std::size_t active = kNoEntry;  // its formatting entry
        std::size_t activeMark = 0;     // formatting entries before it (what a marker keeps)
        std::uint32_t tracks = 0;
        std::size_t specialsBelow = 0;  // special elements open when it opened
    };
    struct Active {
        std::string name;
        std::string identity;  // kept or not, name and attributes
        bool kept;
        bool alive;
        std::size_t position;  // on the stack
    };
    using Index = std::unordered_map<std::string, std::vector<std::size_t>>;

    static std::uint32_t trackMask(const std::string& name, std::uint32_t kinds) {
        std::uint32_t mask = 0;
        auto set = [&mask](Track t) { mask |= 1u << t; };
        if (kinds & kSpecial) set(kSpecialTrack);
        if ((kinds & kSpecial) && name != "address" && name != "div" && name != "p")
            set(kNotAddressDivP);
        if (kinds & kScope) set(kScopeTrack);
        if (kinds & (kScope | kButtonScope)) set(kButton);
        if (kinds & (kScope | kListScope)) set(kList);
        if (kinds & kTableScope) set(kTable);
        if (kinds & kMarker) set(kMarkerTrack);
        if (kinds & kHeading) set(kHeadingTrack);
        return mask;
    }

    // A lookup costs the bytes of its name.
    std::vector<std::size_t>& slot(Index& index, const std::string& key) {
        steps_ += key.size() + 1;
        return index[key];
    }

    // The formatting entries from here on are those after the innermost open marker.
    std::size_t activeAfterMarker() const {
        const std::ptrdiff_t marker = top(kMarkerTrack);
        return marker == kNone ? 0 : stack_[static_cast<std::size_t>(marker)].activeMark;
    }

    // The most recent live formatting entry of that name, or kNoEntry. Entries
    // ended out of order leave their index behind; it goes when it comes up.
    std::size_t lastActive(const std::string& name) {
        auto& indexes = slot(activeByName_, name);
        while (!indexes.empty() && !active_[indexes.back()].alive) {
            ++steps_;
            indexes.pop_back();
        }
        return indexes.empty() ? kNoEntry : indexes.back();
    }

    // The parser keeps three alike formatting elements after the last marker
    // for end tags to find; a fourth ends the earliest. So there are never
    // more than three after it, and the earliest is the third from the end.
    void keepThreeAlike(const std::string& identity) {
        const auto& alike = slot(activeAlike_, identity);
        if (alike.size() >= 3 && alike[alike.size() - 3] >= activeAfterMarker())
            forgetActive(alike[alike.size() - 3]);
    }

    // Ends a formatting entry; an element still open stays open. The entries
    // ended are among the last three alike, so the search from the end is
    // short.
    void forgetActive(std::size_t index) {
        Active& entry = active_[index];
        if (!entry.alive) return;
        entry.alive = false;
        if (entry.kept) --keptFormatting_;
        auto& alike = slot(activeAlike_, entry.identity);
        auto it = alike.end();
        do {
            ++steps_;
            --it;
        } while (*it != index);
        alike.erase(it);
        stack_[entry.position].active = kNoEntry;
    }

    // A marker closed: the entries made inside it, all ended by now, go.
    // Their indexes are reused, so none may stay behind in the name lists.
    void forgetActiveFrom(std::size_t mark) {
        while (active_.size() > mark) {
            ++steps_;
            const std::size_t index = active_.size() - 1;
            auto& named = slot(activeByName_, active_.back().name);
            if (!named.empty() && named.back() == index) named.pop_back();
            active_.pop_back();
        }
    }

    std::vector<Open> stack_;
    std::vector<Active> active_;
    Index byName_;
    Index activeByName_;
    Index activeAlike_;
    std::vector<std::size_t> tracks_[kTrackCount];
    std::size_t keptOpen_ = 0;
    std::size_t keptFormatting_ = 0;
    std::size_t foreignOpen_ = 0;
    std::size_t steps_ = 0;
};

class Flattener {
  public:
    Flattener(std::string_view html, std::size_t limit, FlattenReport* report)
        : html_(html), limit_(limit), report_(report) {}

    std::string run() {
        out_.reserve(html_.size());
        while (pos_ < html_.size()) {
            const std::size_t lt = find("<", pos_);
            write(html_.substr(pos_, lt - pos_));
            if (lt == html_.size()) break;
            pos_ = lt;
            readMarkup();
        }
        if (report_) report_->steps = steps_ + elements_.steps();
        return std::move(out_);
    }

  private:
    struct Tag {
        std::string name;
        std::string_view attributes;   // as written
        bool fontBreakout = false;     // color, face or size: a font that leaves svg
        std::size_t from = 0, to = 0;  // its bytes in the page
    };

    // Where `text` next stands from `from` on, or the end of the page; the
    // bytes passed are read once.
    std::size_t find(std::string_view text, std::size_t from) {
        const std::size_t found = html_.find(text, from);
        const std::size_t at = found == std::string_view::npos ? html_.size() : found;
        steps_ += at - from + 1;
        return at;
    }

    void write(std::string_view text) {
        steps_ += text.size();
        out_.append(text);
    }

    // Text in which no "<" may open anything. With `cdata` it is the text of
    // a CDATA section, which knows no character references, written as
    // ordinary text that reads the same.
    void writeEscaped(std::string_view text, bool cdata = false) {
        steps_ += text.size();
        std::size_t from = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c != '<' && !(cdata && c == '&')) continue;
            write(text.substr(from, i - from));
            write(c == '<' ? "&lt;" : "&amp;");
            from = i + 1;
        }
        write(text.substr(from));
    }

    // A tag for the parser to read, as the count read it. Only its first
    // byte is a "<": should the parser end the tag anywhere else, what is
    // left of it opens nothing. In attribute values "&lt;" reads as "<".
    void keep(const Tag& tag) {
        beginSpan();
        write("<");
        writeEscaped(html_.substr(tag.from + 1, tag.to - tag.from - 1));
        endSpan();
    }

    void beginSpan() {
        if (report_) report_->tags.push_back({out_.size(), out_.size()});
    }
    void endSpan() {
        if (report_) report_->tags.back().to = out_.size();
    }

    // The count closes the innermost element. The parser is told so in so
    // many words when it saw the element: it then closes it too, whatever
    // its own rules would have made of the page, and is never left holding
    // elements the count no longer counts.
    void closeTop() {
        if (elements_.keptAt(elements_.size() - 1)) {
            beginSpan();
            write("</");
            writeEscaped(elements_.nameAt(elements_.size() - 1));
            write(">");
            endSpan();
        }
        elements_.popTop();
    }

    // Closes the element at `at` and every element opened inside it.
    void closeTo(std::ptrdiff_t at) {
        while (elements_.size() > at) closeTop();
    }

    void readMarkup() {
        const std::size_t at = pos_;
        const std::string_view rest = html_.substr(at);
        steps_ += 9;  // the longest of the beginnings looked at
        if (rest.starts_with("<!--")) return skipComment();
        if (rest.starts_with("<![CDATA[") && elements_.inForeignContent()) return readCdata();
        const char next = rest.size() > 1 ? rest[1] : '\0';
        if (next == '!' && startsWithNoCase(rest.substr(2), "doctype")) {
            // Kept: without it the parser would read the page in quirks mode.
            pos_ = std::min(find(">", at) + 1, html_.size());
            write("<");
            writeEscaped(html_.substr(at + 1, pos_ - at - 1));
            return;
        }
        // Bogus comments: read by nobody, so left out.
        if (next == '!' || next == '?') return skipPast(">");
        if (next == '/') {
            const char first = rest.size() > 2 ? rest[2] : '\0';
            if (isAsciiLetter(first)) {
                if (auto tag = readTag(at + 2)) endTag(*tag);
                return;
            }
            if (first == '>') {
                pos_ = at + 3;
                return;
            }
            return skipPast(">");
        }
        if (isAsciiLetter(next)) {
            if (auto tag = readTag(at + 1)) startTag(*tag);
            return;
        }
        write("&lt;");  // a plain "<" in the text
        pos_ = at + 1;
    }

    // Moves past `text` when it stands at `at`.
    bool passes(std::size_t at, std::string_view text) {
        if (html_.compare(at, text.size(), text) != 0) return false;
        pos_ = at + text.size();
        return true;
    }

    // Comments are read by nobody: left out.
    void skipComment() {
        const std::size_t body = pos_ + 4;
        if (passes(body, ">") || passes(body, "->")) return;  // "<!-->" and "<!--->" are whole
        for (std::size_t at = body; at < html_.size(); ++at) {
            ++steps_;
            if (passes(at, "-->") || passes(at, "--!>")) return;
        }
        pos_ = html_.size();
    }

    // Only where the count holds svg or math open; the parser reads the
    // same characters as text, wherever it is.
    void readCdata() {
        const std::size_t body = pos_ + 9;
        const std::size_t end = find("]]>", body);
        writeEscaped(html_.substr(body, end - body), true);
        pos_ = std::min(end + 3, html_.size());
    }

    void skipPast(std::string_view end) {
        pos_ = std::min(find(end, pos_) + end.size(), html_.size());
    }

    // A tag whose name starts at `at`; nullopt when the page ends inside it
    // (the parser drops such a tag, and so is it left out).
    std::optional<Tag> readTag(std::size_t at) {
        Tag tag;
        tag.from = pos_;
        std::size_t i = at;
        while (i < html_.size() && !isSpace(html_[i]) && html_[i] != '/' && html_[i] != '>')
            tag.name.push_back(lower(html_[i++]));
        const std::size_t attributesFrom = i;
        for (;;) {
            while (i < html_.size() && isSpace(html_[i])) ++i;
            if (i >= html_.size()) return fail();
            if (html_[i] == '>') break;
            if (html_[i] == '/') {
                ++i;
                if (i < html_.size() && html_[i] == '>') break;
                continue;
            }
            const std::size_t nameStart = i++;  // a first "=" belongs to the name
            while (i < html_.size() && !isSpace(html_[i]) && html_[i] != '/' && html_[i] != '>' &&
                   html_[i] != '=')
                ++i;
            const std::string_view attribute = html_.substr(nameStart, i - nameStart);
            if (attribute.size() <= 5 &&
                (equalsNoCase(attribute, "color") || equalsNoCase(attribute, "face") ||
                 equalsNoCase(attribute, "size")))
                tag.fontBreakout = true;
            while (i < html_.size() && isSpace(html_[i])) ++i;
            if (i >= html_.size()) return fail();
            if (html_[i] != '=') continue;
            ++i;
            while (i < html_.size() && isSpace(html_[i])) ++i;
            if (i >= html_.size()) return fail();
            if (html_[i] == '"' || html_[i] == '\'') {
                const std::size_t close = html_.find(html_[i], i + 1);
                if (close == std::string_view::npos) return fail();
                i = close + 1;
            } else {
                while (i < html_.size() && !isSpace(html_[i]) && html_[i] != '>') ++i;
            }
        }
        tag.attributes = html_.substr(attributesFrom, i - attributesFrom);
        tag.to = i + 1;
        steps_ += tag.to - tag.from;
        pos_ = tag.to;
        return tag;
    }

    std::optional<Tag> fail() {
        steps_ += html_.size() - pos_;
        pos_ = html_.size();
        return std::nullopt;
    }

    static bool equalsNoCase(std::string_view text, std::string_view lowerWord) {
        return text.size() == lowerWord.size() && startsWithNoCase(text, lowerWord);
    }

    void startTag(const Tag& tag) {
        steps_ += tag.name.size();
        const std::uint32_t kinds = htmlKinds(tag.name);
        if (elements_.inForeignContent()) {
            // Counted even when it closes itself ("/>"): svg is never text the
            // shop's pages show, and the count stays on the deep side.
            const bool leaves = (kinds & kBreakout) || (tag.name == "font" && tag.fontBreakout);
            if (!leaves) {
                open(tag, foreignKinds(tag.name), true);
                if (kinds & kRawText) escapeRawText(tag.name);
                return;
            }
            while (elements_.inForeignContent()) closeTop();
        }
        // Void elements and html open nothing in HTML, but in svg or math
        // they are elements like any other, unless they leave it. Inside svg
        // or math the count is not sure the parser has left it where the
        // count has (at an integration point it dropped, or one only some
        // attributes make), so there it counts them as elements.
        if ((kinds & (kVoid | kDocument)) && (!elements_.foreignOpen() || (kinds & kBreakout)))
            return keep(tag);
        if (kinds & kRawText) {
            // Kept at any depth, and counted as nothing: the parser gives it
            // text only, and closes it at the end tag the text runs to.
            keep(tag);
            escapeRawText(tag.name);
            return;
        }
        if (tag.name == "svg" || tag.name == "math") {
            open(tag, foreignKinds(tag.name), true);
            return;
        }
        if (tag.name == "a") {
            // Kept at any depth, so no link of the page is lost. Each closes
            // the link before it, so they add one level at most.
            if (elements_.hasActive("a", true)) {
                const std::ptrdiff_t at = elements_.formattingToClose("a");
                if (at != kNone) closeTo(at);
            }
            elements_.push(tag.name, tag.attributes, kinds, false, true);
            keep(tag);
            return;
        }
        // Kept when it is under the limit once the elements it closes are
        // closed: a list item after one at the limit stays.
        closeImplied(tag.name, kinds);
        open(tag, kinds, false);
    }

    void open(const Tag& tag, std::uint32_t kinds, bool foreign) {
        const bool kept = elements_.depth() < limit_ &&
                          !((kinds & kFormatting) && elements_.formatting() >= kFormattingLimit);
        if (kept) keep(tag);
        elements_.push(tag.name, tag.attributes, kinds, foreign, kept);
    }

    // What the parser closes before it opens an element of that name.
    void closeImplied(const std::string& name, std::uint32_t kinds) {
        if (name == "button") {
            const std::ptrdiff_t open = elements_.topNamed("button");
            if (open != kNone && open > elements_.top(OpenElements::kScopeTrack)) closeTo(open);
        }
        if (name == "li" || name == "dd" || name == "dt") {
            const std::ptrdiff_t at = elements_.top(OpenElements::kNotAddressDivP);
            if (at != kNone) {
                const std::string& open = elements_.nameAt(at);
                if (name == "li" ? open == "li" : (open == "dd" || open == "dt")) closeTo(at);
            }
        }
        if (kinds & kClosesP) {
            const std::ptrdiff_t p = elements_.topNamed("p");
            if (p != kNone && p > elements_.top(OpenElements::kButton)) closeTo(p);
        }
        if ((kinds & kHeading) && !elements_.empty() && (elements_.kindsOfTop() & kHeading))
            closeTop();
        if ((name == "option" || name == "optgroup") && elements_.topIs("option")) closeTop();
        auto closeTablePart = [this](std::initializer_list<const char*> parts) {
            std::ptrdiff_t at = kNone;
            for (const char* part : parts) at = std::max(at, elements_.topNamed(part));
            if (at != kNone && at > elements_.top(OpenElements::kTable)) closeTo(at);
        };
        if (name == "td" || name == "th") closeTablePart({"td", "th"});
        if (name == "tr") closeTablePart({"tr"});
        if (name == "tbody" || name == "thead" || name == "tfoot")
            closeTablePart({"tbody", "thead", "tfoot"});
    }

    void endTag(const Tag& tag) {
        steps_ += tag.name.size();
        const std::uint32_t kinds = htmlKinds(tag.name);
        if (kinds & kDocument) return keep(tag);
        if ((kinds & kFormatting) && elements_.hasActive(tag.name, true)) {
            const std::ptrdiff_t at = elements_.formattingToClose(tag.name);
            if (at != kNone) return closeTo(at);
            // The parser moves the blocks opened inside it aside; the count
            // keeps them and it open, so the parser holds no more than that.
            if (elements_.keptAt(elements_.topNamed(tag.name))) keep(tag);
            return;
        }
        std::ptrdiff_t at = kNone;
        bool closes = false;
        if (kinds & kHeading) {
            at = elements_.top(OpenElements::kHeadingTrack);
            closes = at != kNone && at >= elements_.top(OpenElements::kScopeTrack);
        } else {
            at = elements_.topNamed(tag.name);
            if (tag.name == "p") {
                closes = at != kNone && at >= elements_.top(OpenElements::kButton);
            } else if (tag.name == "li") {
                closes = at != kNone && at >= elements_.top(OpenElements::kList);
            } else if (tag.name == "td" || tag.name == "th" || tag.name == "tr" ||
                       tag.name == "tbody" || tag.name == "thead" || tag.name == "tfoot" ||
                       tag.name == "table" || tag.name == "caption") {
                closes = at != kNone && at >= elements_.top(OpenElements::kTable);
            } else if (kinds & kSpecial) {
                closes = at != kNone && at >= elements_.top(OpenElements::kScopeTrack);
            } else {
                closes = at != kNone && at > elements_.top(OpenElements::kSpecialTrack);
            }
        }
        // One that closes nothing the count knows of can only make the
        // parser's tree shallower.
        if (!closes) return keep(tag);
        closeTo(at);
    }

    // The text of a script, style, title, ... up to its own end tag, which
    // the parser is the next to read.
    void escapeRawText(const std::string& name) {
        std::size_t end = html_.size();
        if (name != "plaintext") {
            for (std::size_t at = find("</", pos_); at < html_.size(); at = find("</", at + 2)) {
                const std::size_t after = at + 2 + name.size();
                steps_ += name.size();
                if (startsWithNoCase(html_.substr(at + 2), name) &&
                    (after >= html_.size() || isSpace(html_[after]) || html_[after] == '/' ||
                     html_[after] == '>')) {
                    end = at;
                    break;
                }
            }
        }
        writeEscaped(html_.substr(pos_, end - pos_));
        pos_ = end;
    }

    std::string_view html_;
    std::size_t limit_;
    FlattenReport* report_;
    std::size_t pos_ = 0;
    std::size_t steps_ = 0;
    std::string out_;
    OpenElements elements_;
};

}  // namespace

std::string flattenNesting(std::string_view html, std::size_t limit, FlattenReport* report) {
    if (report) *report = FlattenReport{};
    return Flattener(html, limit, report).run();
}

}  // namespace platform
