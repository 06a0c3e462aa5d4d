#include "platform/web/HtmlText.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/web/HtmlTree.h"
#include "platform/web/WebURL.h"

namespace platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string collapsed(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (isBlank(c)) {
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The character at `at` of text the parser wrote (UTF-8), and its length.
char32_t characterAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead < 0x80 || at + length > text.size()) {
        length = 1;
        return lead;
    }
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return c;
}

// Control characters (but blanks and line breaks) and noncharacters, which a
// page may hold but a reader is never shown: they read as U+FFFD, as they
// did with the system's parser before.
bool isUnshowable(char32_t c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r') || (c >= 0x7F && c <= 0x9F) ||
           (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Appends the character at `at` of `text` as a reader is shown it, and
// returns its length in `text`.
std::size_t appendShown(std::string& out, std::string_view text, std::size_t at) {
    std::size_t length = 0;
    const char32_t c = characterAt(text, at, length);
    if (isUnshowable(c)) {
        out += kReplacement;
    } else {
        out += text.substr(at, length);
    }
    return length;
}

std::string shown(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) at += appendShown(out, text, at);
    return out;
}

// Pages often leave blanks around an address.
std::string trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

bool hasAttribute(const GumboElement& element, const char* name) {
    return gumbo_get_attribute(&element.attributes, name) != nullptr;
}

// Elements whose content a reader never sees, as a browser running scripts
// shows a page: a noscript is for those that run none; a video, audio or
// canvas shows itself, its content only where it is not supported; a
// datalist offers its options to a field; rp is for readers without ruby
// annotations. Inside svg, a description is for assistive tools only (its
// title is one of the names above); a MathML annotation describes the
// formula beside it for other programs.
bool isInvisible(const GumboElement& element) {
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG) return element.tag == GUMBO_TAG_DESC;
    if (element.tag_namespace == GUMBO_NAMESPACE_MATHML) {
        return element.tag == GUMBO_TAG_ANNOTATION_XML ||
               (element.tag == GUMBO_TAG_UNKNOWN && element.name && std::string_view(element.name) == "annotation");
    }
    switch (element.tag) {
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_TITLE:
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_NOSCRIPT:
        case GUMBO_TAG_NOEMBED:
        case GUMBO_TAG_NOFRAMES:
        case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_OBJECT:
        case GUMBO_TAG_VIDEO:
        case GUMBO_TAG_AUDIO:
        case GUMBO_TAG_CANVAS:
        case GUMBO_TAG_SELECT:
        case GUMBO_TAG_DATALIST:
        case GUMBO_TAG_TEXTAREA:
        case GUMBO_TAG_RP:
            return true;
        case GUMBO_TAG_DIALOG:
            return !hasAttribute(element, "open");
        default:
            return false;
    }
}

bool isHtml(const GumboNode* node, GumboTag tag) {
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag &&
           node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

bool isClosedDetails(const GumboElement& element) {
    return element.tag == GUMBO_TAG_DETAILS && element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           !hasAttribute(element, "open");
}

bool isBlock(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_ADDRESS:
        case GUMBO_TAG_ARTICLE:
        case GUMBO_TAG_ASIDE:
        case GUMBO_TAG_BLOCKQUOTE:
        case GUMBO_TAG_BODY:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_CENTER:
        case GUMBO_TAG_DD:
        case GUMBO_TAG_DETAILS:
        case GUMBO_TAG_DIV:
        case GUMBO_TAG_DL:
        case GUMBO_TAG_DT:
        case GUMBO_TAG_FIELDSET:
        case GUMBO_TAG_FIGCAPTION:
        case GUMBO_TAG_FIGURE:
        case GUMBO_TAG_FOOTER:
        case GUMBO_TAG_FORM:
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
        case GUMBO_TAG_HEADER:
        case GUMBO_TAG_HR:
        case GUMBO_TAG_HTML:
        case GUMBO_TAG_LI:
        case GUMBO_TAG_MAIN:
        case GUMBO_TAG_NAV:
        case GUMBO_TAG_OL:
        case GUMBO_TAG_P:
        case GUMBO_TAG_PRE:
        case GUMBO_TAG_SECTION:
        case GUMBO_TAG_SUMMARY:
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_UL:
            return true;
        default:
            return false;
    }
}

bool isText(const GumboNode* node) {
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
           node->type == GUMBO_NODE_CDATA;
}

const char* attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? found->value : nullptr;
}

// Hidden by the page itself: the hidden attribute or an inline display:none.
bool isHidden(const GumboElement& element) {
    if (hasAttribute(element, "hidden")) return true;
    const char* style = attribute(element, "style");
    if (!style) return false;
    std::string compact;
    for (const char* c = style; *c; ++c) {
        if (isBlank(*c)) continue;
        compact.push_back(*c >= 'A' && *c <= 'Z' ? static_cast<char>(*c - 'A' + 'a') : *c);
    }
    return compact.find("display:none") != std::string::npos;
}

const GumboVector* childrenOf(const GumboNode* node) {
    if (node->type == GUMBO_NODE_DOCUMENT) return &node->v.document.children;
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
        return &node->v.element.children;
    return nullptr;
}

const GumboNode* childAt(const GumboVector& children, std::size_t index) {
    return static_cast<const GumboNode*>(children.data[index]);
}

// The parser's tree in document order, with no stack of its own: every node
// knows its parent and its place there. An element is visited twice, before
// and after its children.
class TreeWalk {
  public:
    explicit TreeWalk(const GumboNode* root) : root_(root), node_(root) {}

    bool done() const { return node_ == nullptr; }
    const GumboNode* node() const { return node_; }
    bool leaving() const { return leaving_; }

    // Into the node's children, or past it when `intoChildren` is false or
    // this is its second visit.
    void next(bool intoChildren = true) {
        if (!leaving_ && intoChildren) {
            if (const GumboVector* children = childrenOf(node_)) {
                if (children->length > 0) {
                    node_ = childAt(*children, 0);
                } else {
                    leaving_ = true;
                }
                return;
            }
        }
        if (node_ == root_) {
            node_ = nullptr;
            return;
        }
        const GumboNode* parent = node_->parent;
        const GumboVector& siblings = *childrenOf(parent);
        const std::size_t next = node_->index_within_parent + 1;
        if (next < siblings.length) {
            node_ = childAt(siblings, next);
            leaving_ = false;
        } else {
            node_ = parent;
            leaving_ = true;
        }
    }

  private:
    const GumboNode* root_;
    const GumboNode* node_;
    bool leaving_ = false;
};

// The first element of the page with that name (in HTML: an svg title names
// no page), outside templates.
const GumboNode* findFirst(const GumboNode* root, GumboTag tag) {
    for (TreeWalk walk(root); !walk.done();) {
        const GumboNode* node = walk.node();
        const bool element = node->type == GUMBO_NODE_ELEMENT;
        if (element && node->v.element.tag == tag && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML)
            return node;
        walk.next(element);
    }
    return nullptr;
}

// Writes the visible text line by line: blocks and line breaks end a line,
// blanks inside a line collapse, preformatted text keeps its own lines. The
// lines are written where they end up, so a page's text is held once.
class TextWriter {
  public:
    void text(std::string_view chunk, bool preformatted) {
        for (std::size_t at = 0; at < chunk.size();) {
            const char c = chunk[at];
            if (!isBlank(c)) {
                at += appendShown(out_, chunk, at);
                continue;
            }
            ++at;
            if (!preformatted) {
                separate();
            } else if (c == '\n') {
                endLine();
            } else {
                out_.push_back(' ');
            }
        }
    }
    void separate() {
        if (out_.size() > lineStart_ && out_.back() != ' ') out_.push_back(' ');
    }
    void endLine() {
        while (out_.size() > lineStart_ && out_.back() == ' ') out_.pop_back();
        const std::size_t first = out_.find_first_not_of(' ', lineStart_);
        if (first == std::string::npos) {
            out_.resize(lineStart_);
        } else {
            out_.erase(lineStart_, first - lineStart_);
            out_.push_back('\n');
        }
        lineStart_ = out_.size();
    }
    std::string finish() {
        endLine();
        if (!out_.empty()) out_.pop_back();
        return std::move(out_);
    }

  private:
    std::string out_;
    std::size_t lineStart_ = 0;
};

// The page's links, each with the text read inside it, within
// HtmlLimits::maxLinkBytes.
class LinkList {
  public:
    LinkList(std::string base, std::size_t maxBytes) : base_(std::move(base)), left_(maxBytes) {}

    void enter(const GumboElement& link) {
        const char* href = attribute(link, "href");
        if (!href || full_) return;
        const std::string reference = trimmed(href);
        if (!spend(sizeof(WebLink) + base_.size() + reference.size())) return;
        std::string address = resolveURL(base_, reference);
        if (!spend(address.size())) return;
        open_.push_back({&link, links_.size(), {}});
        links_.push_back(WebLink{std::move(address), {}});
    }
    // Text inside the links open, or a line break (a blank to a link).
    void text(std::string_view chunk) {
        if (open_.empty() || full_) return;
        for (Open& link : open_) {
            if (!spend(std::max<std::size_t>(chunk.size(), 1))) return;
            link.raw.append(chunk);
        }
    }
    void leave(const GumboElement& element) {
        if (open_.empty() || open_.back().element != &element) return;
        links_[open_.back().index].text = shown(collapsed(open_.back().raw));
        open_.pop_back();
    }
    std::vector<WebLink> finish() {
        while (!open_.empty()) leave(*open_.back().element);
        return std::move(links_);
    }

  private:
    struct Open {
        const GumboElement* element;
        std::size_t index;
        std::string raw;
    };

    bool spend(std::size_t bytes) {
        if (bytes > left_) {
            full_ = true;
            return false;
        }
        left_ -= bytes;
        return true;
    }

    std::string base_;
    std::size_t left_;
    bool full_ = false;
    std::vector<WebLink> links_;
    std::vector<Open> open_;
};

}  // namespace

HtmlDocument parseHtml(const std::string& html, const std::string& baseURL, const HtmlLimits& limits,
                       std::string_view contentType) {
    const HtmlTree tree(html, limits, contentType);
    HtmlDocument document;
    document.reading = tree.reading();

    if (const GumboNode* title = findFirst(tree.root(), GUMBO_TAG_TITLE)) {
        std::string raw;
        for (unsigned i = 0; i < title->v.element.children.length; ++i) {
            const GumboNode* child = childAt(title->v.element.children, i);
            if (isText(child)) raw += child->v.text.text;
        }
        document.title = shown(collapsed(raw));
    }
    std::string base = baseURL;
    if (const GumboNode* baseTag = findFirst(tree.root(), GUMBO_TAG_BASE)) {
        if (const char* href = attribute(baseTag->v.element, "href")) {
            base = resolveURL(baseURL, trimmed(href));
        }
    }

    TextWriter writer;
    LinkList links(std::move(base), limits.maxLinkBytes);
    int preformatted = 0;
    // The closed details open around the node, innermost last, each with
    // whether its summary, the one child it shows, came yet.
    std::vector<std::pair<const GumboNode*, bool>> closedDetails;
    for (TreeWalk walk(tree.root()); !walk.done();) {
        const GumboNode* node = walk.node();
        if (!walk.leaving() && !closedDetails.empty() && node->parent == closedDetails.back().first) {
            if (closedDetails.back().second || !isHtml(node, GUMBO_TAG_SUMMARY)) {
                walk.next(false);
                continue;
            }
            closedDetails.back().second = true;
        }
        if (isText(node)) {
            writer.text(node->v.text.text, preformatted > 0);
            links.text(node->v.text.text);
            walk.next();
            continue;
        }
        // Comments, and a template's content, which is never shown.
        if (node->type != GUMBO_NODE_ELEMENT) {
            walk.next(false);
            continue;
        }
        const GumboElement& element = node->v.element;
        if (walk.leaving()) {
            if (!closedDetails.empty() && closedDetails.back().first == node) closedDetails.pop_back();
            if (element.tag == GUMBO_TAG_PRE) --preformatted;
            if (isBlock(element.tag)) writer.endLine();
            if (element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH) writer.separate();
            if (element.tag == GUMBO_TAG_A) links.leave(element);
            walk.next();
            continue;
        }
        if (isInvisible(element) || isHidden(element)) {
            walk.next(false);
            continue;
        }
        if (element.tag == GUMBO_TAG_BR) {
            writer.endLine();
            links.text(" ");
        }
        if (isBlock(element.tag)) writer.endLine();
        if (element.tag == GUMBO_TAG_PRE) ++preformatted;
        if (element.tag == GUMBO_TAG_A) links.enter(element);
        if (isClosedDetails(element)) closedDetails.emplace_back(node, false);
        walk.next();
    }
    document.text = writer.finish();
    document.links = links.finish();
    return document;
}

std::string htmlToText(const std::string& html) {
    return parseHtml(html).text;
}

}  // namespace platform
