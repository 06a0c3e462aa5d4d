#pragma once

#include <memory>
#include <string>

// The category record that opens a goods list.
class GoodsFirstListVo {
public:
    static std::shared_ptr<GoodsFirstListVo> create() { return std::make_shared<GoodsFirstListVo>(); }

    std::string listID;
    std::string backType;
};
