#pragma once

#include <memory>
#include <optional>
#include <string>

// One entry that leads to goods: a category, a home tab, a search tag or
// text, a category link of a web page. Who fills which field decides what it
// means; unset fields stay unset.
class GoodsFirstListVo {
public:
    using Text = std::optional<std::string>;

    static std::shared_ptr<GoodsFirstListVo> create() { return std::make_shared<GoodsFirstListVo>(); }

    Text listTitle;  // display name; a typed search's text
    Text listID;     // category, home tab or tag id
    Text gcPicpath;  // icon address
    Text backType;   // origin marker
    Text isClick;    // "1" the selected first-level category, "0" not
};
