#pragma once

#include <memory>
#include <optional>
#include <string>

// One category of the home grid's category tile.
class categoryListVo {
public:
    using Text = std::optional<std::string>;

    static std::shared_ptr<categoryListVo> create() { return std::make_shared<categoryListVo>(); }

    Text gcId;
    Text gcName;
    Text gcPicpath;  // no reply fills it
};
