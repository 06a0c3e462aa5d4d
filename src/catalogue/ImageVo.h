#pragma once

#include <memory>
#include <optional>
#include <string>

// One entry of the home carousel.
class ImageVo {
public:
    using Text = std::optional<std::string>;

    static std::shared_ptr<ImageVo> create() { return std::make_shared<ImageVo>(); }

    Text cover;       // picture address
    Text url;         // web page address
    Text type;        // "1" web page, "2" goods, "3" promotion
    Text goods_id;
    Text activityId;
};
