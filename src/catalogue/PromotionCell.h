#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

// A discover banner: one picture across the screen, half as high as wide.
class PromotionCell : public platform::TableViewCell {
public:
    PromotionCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "PromotionCell"; }

    std::shared_ptr<platform::ImageView> promotionImage;
};
