#include "platform/web/HtmlNesting.h"

#include <algorithm>
#include <cstdint>
#include <optional>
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
    // Only what the parser surely leaves open counts as void, and only what it
    // surely reads as text as raw text: a wrong guess there would let a page
    // nest without being counted.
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
    if (name == "annotation-xml") return kSpecial | kScope;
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

// The parser reopens every formatting element still to be closed wherever the
// text goes on after a block, one copy each time: a page that leaves hundreds
// of differently written <b> open made a copy of every one of them for each
// of its paragraphs. Past this many, further ones are left out (pages nest a
// handful on purpose; links, which close one another, are kept regardless).
constexpr std::size_t kFormattingLimit = 16;

constexpr std::ptrdiff_t kNone = -1;
constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

// The elements open at each point of the page, as the parser would hold
// them, and the formatting elements it would reopen.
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

    std::size_t depth() const { return keptOpen_ + keptDetached_; }
    // Kept formatting elements open or to be reopened.
    std::size_t formatting() const { return keptFormatting_; }
    std::ptrdiff_t top(Track track) const {
        return tracks_[track].empty() ? kNone : static_cast<std::ptrdiff_t>(tracks_[track].back());
    }
    std::ptrdiff_t topNamed(const std::string& name) const {
        const auto it = byName_.find(name);
        return it == byName_.end() || it->second.empty()
                   ? kNone
                   : static_cast<std::ptrdiff_t>(it->second.back());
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

    // `attributes` as written tell a formatting element from another of its name.
    void push(std::string name, std::string_view attributes, std::uint32_t kinds, bool foreign,
              bool kept) {
        const std::size_t at = stack_.size();
        Open open{name, kinds, foreign, kept, kNoEntry, active_.size(), trackMask(name, kinds)};
        if (kinds & kFormatting) {
            std::string identity = (kept ? "1" : "0") + name;
            identity.append(attributes);
            keepThreeAlike(identity);
            open.active = active_.size();
            activeByName_[name].push_back(active_.size());
            activeAlike_[identity].push_back(active_.size());
            active_.push_back({name, std::move(identity), kept, false, true, at});
            if (kept) ++keptFormatting_;
        }
        for (int t = 0; t < kTrackCount; ++t)
            if (open.tracks & (1u << t)) tracks_[t].push_back(at);
        byName_[std::move(name)].push_back(at);
        if (kept) ++keptOpen_;
        stack_.push_back(std::move(open));
    }

    // Closes the element at `at` and every element opened inside it.
    void popTo(std::ptrdiff_t at) {
        while (static_cast<std::ptrdiff_t>(stack_.size()) > at) popTop();
    }

    void popTop() {
        Open& open = stack_.back();
        for (int t = 0; t < kTrackCount; ++t)
            if (open.tracks & (1u << t)) tracks_[t].pop_back();
        byName_[open.name].pop_back();
        if (open.kept) --keptOpen_;
        if (open.active != kNoEntry && active_[open.active].alive) {
            // Still to be reopened, so still as deep as it was.
            active_[open.active].detached = true;
            if (open.kept) ++keptDetached_;
        }
        if (open.kinds & kMarker) forgetActiveFrom(open.activeMark);
        stack_.pop_back();
    }

    // The most recent formatting element of that name still to be closed,
    // after the innermost open marker when `afterMarker`.
    bool hasActive(const std::string& name, bool afterMarker) {
        const std::size_t index = lastActive(name);
        if (index == kNoEntry) return false;
        return !afterMarker || index >= activeAfterMarker();
    }

    // The end tag of a formatting element hasActive() found; answers whether
    // that element was kept. The parser closes it, moving the elements opened
    // inside it aside, except when so many are special that it gives up:
    // the count then keeps it.
    bool closeFormatting(const std::string& name) {
        const std::size_t index = lastActive(name);
        Active& entry = active_[index];
        const bool kept = entry.kept;
        if (entry.detached) {
            forgetActive(index);
            return kept;
        }
        const std::size_t at = entry.position;
        const auto& specials = tracks_[kSpecialTrack];
        const auto above = static_cast<std::size_t>(
            specials.end() - std::upper_bound(specials.begin(), specials.end(), at));
        if (above == 0) {
            forgetActive(index);
            popTo(static_cast<std::ptrdiff_t>(at));
        } else if (above < kAdoptionRounds) {
            forgetActive(index);
        }
        return kept;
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
        std::size_t active;      // its formatting entry, or kNoEntry
        std::size_t activeMark;  // formatting entries before it (what a marker keeps)
        std::uint32_t tracks;
    };
    struct Active {
        std::string name;
        std::string identity;  // kept or not, name and attributes
        bool kept;
        bool detached;  // closed, but reopened later
        bool alive;
        std::size_t position;  // on the stack while not detached
    };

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

    // The formatting entries from here on are those after the innermost open marker.
    std::size_t activeAfterMarker() const {
        const std::ptrdiff_t marker = top(kMarkerTrack);
        return marker == kNone ? 0 : stack_[static_cast<std::size_t>(marker)].activeMark;
    }

    // The most recent live formatting entry of that name, or kNoEntry. Entries
    // ended out of order leave their index behind; it goes when it comes up.
    std::size_t lastActive(const std::string& name) {
        auto& indexes = activeByName_[name];
        while (!indexes.empty() && !active_[indexes.back()].alive) indexes.pop_back();
        return indexes.empty() ? kNoEntry : indexes.back();
    }

    // The parser keeps three alike formatting elements after the last marker
    // to be reopened; a fourth ends the earliest.
    void keepThreeAlike(const std::string& identity) {
        const auto it = activeAlike_.find(identity);
        if (it == activeAlike_.end()) return;
        const auto& alike = it->second;
        const auto first = std::lower_bound(alike.begin(), alike.end(), activeAfterMarker());
        if (alike.end() - first >= 3) forgetActive(*first);
    }

    // Ends a formatting entry. An element still open stays open; it is simply
    // not reopened any more.
    void forgetActive(std::size_t index) {
        Active& entry = active_[index];
        entry.alive = false;
        if (entry.kept) --keptFormatting_;
        auto& alike = activeAlike_[entry.identity];
        alike.erase(std::find(alike.rbegin(), alike.rend(), index).base() - 1);
        if (entry.detached) {
            if (entry.kept) --keptDetached_;
        } else {
            stack_[entry.position].active = kNoEntry;
        }
    }

    // A marker closed: the formatting entries made inside it end with it.
    // Their indexes are reused, so none may stay behind in the name lists.
    void forgetActiveFrom(std::size_t mark) {
        while (active_.size() > mark) {
            const std::size_t index = active_.size() - 1;
            auto& named = activeByName_[active_.back().name];
            if (!named.empty() && named.back() == index) named.pop_back();
            if (active_.back().alive) forgetActive(index);
            active_.pop_back();
        }
    }

    std::vector<Open> stack_;
    std::vector<Active> active_;
    std::unordered_map<std::string, std::vector<std::size_t>> byName_;
    std::unordered_map<std::string, std::vector<std::size_t>> activeByName_;
    std::unordered_map<std::string, std::vector<std::size_t>> activeAlike_;
    std::vector<std::size_t> tracks_[kTrackCount];
    std::size_t keptOpen_ = 0;
    std::size_t keptDetached_ = 0;
    std::size_t keptFormatting_ = 0;
};

class Flattener {
  public:
    Flattener(std::string_view html, std::size_t limit) : html_(html), limit_(limit) {}

    std::string run() {
        while (pos_ < html_.size()) {
            const std::size_t lt = html_.find('<', pos_);
            if (lt == std::string_view::npos) break;
            pos_ = lt;
            readMarkup();
        }
        copyUpTo(html_.size());
        return std::move(out_);
    }

  private:
    struct Tag {
        std::string name;
        std::string_view attributes;   // as written
        bool fontBreakout = false;     // color, face or size: a font that leaves svg
        std::size_t from = 0, to = 0;  // its bytes in the page
    };

    void readMarkup() {
        const std::size_t at = pos_;
        if (html_.compare(at, 4, "<!--") == 0) return skipComment();
        if (html_.compare(at, 9, "<![CDATA[") == 0 && elements_.inForeignContent()) {
            return skipPast("]]>");
        }
        const char next = at + 1 < html_.size() ? html_[at + 1] : '\0';
        if (next == '!' || next == '?') return skipPast(">");
        if (next == '/') {
            const char first = at + 2 < html_.size() ? html_[at + 2] : '\0';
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
        pos_ = at + 1;  // a plain "<" in the text
    }

    // Moves past `text` when it stands at `at`.
    bool passes(std::size_t at, std::string_view text) {
        if (html_.compare(at, text.size(), text) != 0) return false;
        pos_ = at + text.size();
        return true;
    }

    void skipComment() {
        const std::size_t body = pos_ + 4;
        if (passes(body, ">") || passes(body, "->")) return;  // "<!-->" and "<!--->" are whole
        for (std::size_t at = body; at < html_.size(); ++at)
            if (passes(at, "-->") || passes(at, "--!>")) return;
        pos_ = html_.size();
    }

    void skipPast(std::string_view end) {
        const std::size_t found = html_.find(end, pos_);
        pos_ = found == std::string_view::npos ? html_.size() : found + end.size();
    }

    // A tag whose name starts at `at`; nullopt when the page ends inside it
    // (the parser drops such a tag).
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
        pos_ = tag.to;
        return tag;
    }

    std::optional<Tag> fail() {
        pos_ = html_.size();
        return std::nullopt;
    }

    static bool equalsNoCase(std::string_view text, std::string_view lowerWord) {
        return text.size() == lowerWord.size() && startsWithNoCase(text, lowerWord);
    }

    void startTag(const Tag& tag) {
        if (elements_.inForeignContent()) {
            // Counted even when it closes itself ("/>"): svg is never text the
            // shop's pages show, and the count stays on the deep side.
            const bool leaves =
                (htmlKinds(tag.name) & kBreakout) || (tag.name == "font" && tag.fontBreakout);
            if (!leaves) {
                open(tag, foreignKinds(tag.name), true);
                return;
            }
            while (elements_.inForeignContent()) elements_.popTop();
        }
        const std::uint32_t kinds = htmlKinds(tag.name);
        if (kinds & (kDocument | kVoid)) return;
        if (kinds & kRawText) {
            skipRawText(tag.name);
            return;
        }
        if (tag.name == "svg" || tag.name == "math") {
            open(tag, foreignKinds(tag.name), true);
            return;
        }
        if (tag.name == "a") {
            // Kept at any depth, so no link of the page is lost. Each closes
            // the link before it, so they add one level at most.
            if (elements_.hasActive("a", true)) elements_.closeFormatting("a");
            elements_.push(tag.name, tag.attributes, kinds, false, true);
            return;
        }
        // A tag that closes a kept element takes its place, whatever the depth:
        // the parser sees it and closes that element too.
        const std::size_t before = elements_.depth();
        closeImplied(tag.name, kinds);
        open(tag, kinds, false, elements_.depth() < before);
    }

    void open(const Tag& tag, std::uint32_t kinds, bool foreign, bool replacesOne = false) {
        const bool kept = (replacesOne || elements_.depth() < limit_) &&
                          !((kinds & kFormatting) && elements_.formatting() >= kFormattingLimit);
        if (!kept) drop(tag);
        elements_.push(tag.name, tag.attributes, kinds, foreign, kept);
    }

    // What the parser closes before it opens an element of that name.
    void closeImplied(const std::string& name, std::uint32_t kinds) {
        if (name == "button") {
            const std::ptrdiff_t open = elements_.topNamed("button");
            if (open != kNone && open > elements_.top(OpenElements::kScopeTrack))
                elements_.popTo(open);
        }
        if (name == "li" || name == "dd" || name == "dt") {
            const std::ptrdiff_t at = elements_.top(OpenElements::kNotAddressDivP);
            if (at != kNone) {
                const std::string& open = elements_.nameAt(at);
                if (name == "li" ? open == "li" : (open == "dd" || open == "dt"))
                    elements_.popTo(at);
            }
        }
        if (kinds & kClosesP) {
            const std::ptrdiff_t p = elements_.topNamed("p");
            if (p != kNone && p > elements_.top(OpenElements::kButton)) elements_.popTo(p);
        }
        if ((kinds & kHeading) && !elements_.empty() && (elements_.kindsOfTop() & kHeading))
            elements_.popTop();
        if ((name == "option" || name == "optgroup") && elements_.topIs("option"))
            elements_.popTop();
        auto closeTablePart = [this](std::initializer_list<const char*> parts) {
            std::ptrdiff_t at = kNone;
            for (const char* part : parts) at = std::max(at, elements_.topNamed(part));
            if (at != kNone && at > elements_.top(OpenElements::kTable)) elements_.popTo(at);
        };
        if (name == "td" || name == "th") closeTablePart({"td", "th"});
        if (name == "tr") closeTablePart({"tr"});
        if (name == "tbody" || name == "thead" || name == "tfoot")
            closeTablePart({"tbody", "thead", "tfoot"});
    }

    void endTag(const Tag& tag) {
        const std::uint32_t kinds = htmlKinds(tag.name);
        if (kinds & kDocument) return;
        if ((kinds & kFormatting) && elements_.hasActive(tag.name, true)) {
            if (!elements_.closeFormatting(tag.name)) drop(tag);
            return;
        }
        std::ptrdiff_t at = kNone;
        bool closes = false;
        if (kinds & kHeading) {
            at = elements_.top(OpenElements::kHeadingTrack);
            closes = at != kNone && at >= elements_.top(OpenElements::kScopeTrack);
        } else {
            at = elements_.topNamed(tag.name);
            if (at == kNone) return;
            if (tag.name == "p") {
                closes = at >= elements_.top(OpenElements::kButton);
            } else if (tag.name == "li") {
                closes = at >= elements_.top(OpenElements::kList);
            } else if (tag.name == "td" || tag.name == "th" || tag.name == "tr" ||
                       tag.name == "tbody" || tag.name == "thead" || tag.name == "tfoot" ||
                       tag.name == "table" || tag.name == "caption") {
                closes = at >= elements_.top(OpenElements::kTable);
            } else if (kinds & kSpecial) {
                closes = at >= elements_.top(OpenElements::kScopeTrack);
            } else {
                closes = at > elements_.top(OpenElements::kSpecialTrack);
            }
        }
        if (!closes) return;
        const bool kept = elements_.keptAt(at);
        elements_.popTo(at);
        if (!kept) drop(tag);
    }

    // The text of a script, style, title, ... up to its own end tag.
    void skipRawText(const std::string& name) {
        if (name == "plaintext") {
            pos_ = html_.size();
            return;
        }
        for (std::size_t at = html_.find("</", pos_); at != std::string_view::npos;
             at = html_.find("</", at + 2)) {
            const std::size_t after = at + 2 + name.size();
            if (startsWithNoCase(html_.substr(at + 2), name) &&
                (after >= html_.size() || isSpace(html_[after]) || html_[after] == '/' ||
                 html_[after] == '>')) {
                pos_ = at;
                return;
            }
        }
        pos_ = html_.size();
    }

    void drop(const Tag& tag) {
        copyUpTo(tag.from);
        copied_ = tag.to;
    }

    void copyUpTo(std::size_t end) {
        if (end > copied_) out_.append(html_.substr(copied_, end - copied_));
        copied_ = std::max(copied_, end);
    }

    std::string_view html_;
    std::size_t limit_;
    std::size_t pos_ = 0;
    std::size_t copied_ = 0;
    std::string out_;
    OpenElements elements_;
};

}  // namespace

std::string flattenNesting(std::string_view html, std::size_t limit) {
    return Flattener(html, limit).run();
}

}  // namespace platform
