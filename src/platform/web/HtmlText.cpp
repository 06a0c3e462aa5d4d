#include "platform/web/HtmlText.h"

#include <gumbo.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/web/HtmlNesting.h"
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

// Pages often leave blanks around an address.
std::string trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Elements whose content a reader never sees.
bool isInvisible(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_TITLE:
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_NOSCRIPT:
        case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_OBJECT:
        case GUMBO_TAG_SELECT:
        case GUMBO_TAG_TEXTAREA:
            return true;
        default:
            return false;
    }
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

const char* attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? found->value : nullptr;
}

// Hidden by the page itself: the hidden attribute or an inline display:none.
bool isHidden(const GumboElement& element) {
    if (attribute(element, "hidden")) return true;
    const char* style = attribute(element, "style");
    if (!style) return false;
    std::string compact;
    for (const char* c = style; *c; ++c) {
        if (isBlank(*c)) continue;
        compact.push_back(*c >= 'A' && *c <= 'Z' ? static_cast<char>(*c - 'A' + 'a') : *c);
    }
    return compact.find("display:none") != std::string::npos;
}

// Text of a node and its visible descendants, blanks collapsed.
std::string plainTextOf(const GumboNode* root) {
    std::string raw;
    std::vector<const GumboNode*> stack{root};
    while (!stack.empty()) {
        const GumboNode* node = stack.back();
        stack.pop_back();
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
            node->type == GUMBO_NODE_CDATA) {
            raw += node->v.text.text;
        } else if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboElement& element = node->v.element;
            if (node != root && (isInvisible(element.tag) || isHidden(element))) continue;
            if (element.tag == GUMBO_TAG_BR) raw += ' ';
            for (unsigned i = element.children.length; i > 0; --i) {
                stack.push_back(static_cast<const GumboNode*>(element.children.data[i - 1]));
            }
        }
    }
    return collapsed(raw);
}

// Writes the visible text line by line: blocks and line breaks end a line,
// blanks inside a line collapse, preformatted text keeps its own lines.
class TextWriter {
  public:
    void text(std::string_view chunk, bool preformatted) {
        for (char c : chunk) {
            if (preformatted && c == '\n') {
                endLine();
            } else if (isBlank(c) && !preformatted) {
                if (!line_.empty() && line_.back() != ' ') line_.push_back(' ');
            } else {
                line_.push_back(c == '\t' || c == '\r' || c == '\f' ? ' ' : c);
            }
        }
    }
    void separate() {
        if (!line_.empty() && line_.back() != ' ') line_.push_back(' ');
    }
    void endLine() {
        const std::size_t start = line_.find_first_not_of(' ');
        if (start != std::string::npos) {
            const std::size_t end = line_.find_last_not_of(' ');
            lines_.push_back(line_.substr(start, end - start + 1));
        }
        line_.clear();
    }
    std::string finish() {
        endLine();
        std::string out;
        for (const std::string& line : lines_) {
            if (!out.empty()) out += '\n';
            out += line;
        }
        return out;
    }

  private:
    std::string line_;
    std::vector<std::string> lines_;
};

struct OutputDeleter {
    void operator()(GumboOutput* output) const {
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
};

const GumboNode* findFirst(const GumboNode* root, GumboTag tag) {
    std::vector<const GumboNode*> stack{root};
    while (!stack.empty()) {
        const GumboNode* node = stack.back();
        stack.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT) continue;
        if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag) return node;
        const GumboVector& children =
            node->type == GUMBO_NODE_ELEMENT ? node->v.element.children : node->v.document.children;
        for (unsigned i = children.length; i > 0; --i) {
            stack.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
        }
    }
    return nullptr;
}

}  // namespace

HtmlDocument parseHtml(const std::string& html, const std::string& baseURL) {
    HtmlDocument document;
    const std::string page = flattenNesting(html);
    GumboOptions options = kGumboDefaultOptions;
    // Nothing here reads the parser's list of the page's mistakes, and each
    // entry copies the names of all the elements open at that point: a page
    // of unclosed tags spent most of its time there.
    options.max_errors = 0;
    std::unique_ptr<GumboOutput, OutputDeleter> output(
        gumbo_parse_with_options(&options, page.data(), page.size()));
    if (!output) return document;

    if (const GumboNode* title = findFirst(output->root, GUMBO_TAG_TITLE)) {
        document.title = plainTextOf(title);
    }
    std::string base = baseURL;
    if (const GumboNode* baseTag = findFirst(output->root, GUMBO_TAG_BASE)) {
        if (const char* href = attribute(baseTag->v.element, "href")) {
            base = resolveURL(baseURL, trimmed(href));
        }
    }

    // Walked without recursion, though the flattened page is no deeper than
    // maxParsedDepth.
    struct Step {
        const GumboNode* node;
        bool leaving;
    };
    TextWriter writer;
    int preformatted = 0;
    std::vector<Step> steps{{output->root, false}};
    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();
        const GumboNode* node = step.node;
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
            node->type == GUMBO_NODE_CDATA) {
            writer.text(node->v.text.text, preformatted > 0);
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT) continue;
        const GumboElement& element = node->v.element;
        if (step.leaving) {
            if (element.tag == GUMBO_TAG_PRE) --preformatted;
            if (isBlock(element.tag)) writer.endLine();
            if (element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH) writer.separate();
            continue;
        }
        if (isInvisible(element.tag) || isHidden(element)) continue;
        if (element.tag == GUMBO_TAG_BR) writer.endLine();
        if (isBlock(element.tag)) writer.endLine();
        if (element.tag == GUMBO_TAG_PRE) ++preformatted;
        if (element.tag == GUMBO_TAG_A) {
            if (const char* href = attribute(element, "href")) {
                document.links.push_back(
                    WebLink{resolveURL(base, trimmed(href)), plainTextOf(node)});
            }
        }
        steps.push_back({node, true});
        for (unsigned i = element.children.length; i > 0; --i) {
            steps.push_back({static_cast<const GumboNode*>(element.children.data[i - 1]), false});
        }
    }
    document.text = writer.finish();
    return document;
}

std::string htmlToText(const std::string& html) {
    return parseHtml(html).text;
}

}  // namespace platform
