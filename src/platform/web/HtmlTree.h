#pragma once

#include <nokogiri_gumbo.h>

#include <string>
#include <string_view>

#include "platform/web/HtmlText.h"

namespace platform {

// The HTML parser's tree of a page, parsed within `limits` (the page's
// length, the depth, a tag's attributes, the parser's memory): where the
// parser stopped, the tree ends. It is freed without recursion, however deep.
// A page in another encoding than UTF-8 (its byte order mark, the charset of
// `contentType`, else a meta element near its start, says which) is read
// decoded.
class HtmlTree {
  public:
    explicit HtmlTree(std::string_view html, const HtmlLimits& limits = {}, std::string_view contentType = {});
    ~HtmlTree();
    HtmlTree(const HtmlTree&) = delete;
    HtmlTree& operator=(const HtmlTree&) = delete;

    const GumboNode* document() const { return output_->document; }
    // The html element.
    const GumboNode* root() const { return output_->root; }
    HtmlReading reading() const { return reading_; }

  private:
    // The page decoded, where it was in another encoding: the tree's
    // positions point into it.
    std::string decoded_;
    GumboOutput* output_;
    HtmlReading reading_ = HtmlReading::Whole;
};

}  // namespace platform
