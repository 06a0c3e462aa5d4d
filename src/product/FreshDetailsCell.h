#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// One item row of a bundle tier: picture, name, the "[必选]" mark of a
// required item and the tick of a chosen one.
class FreshDetailsCell : public platform::TableViewCell {
public:
    explicit FreshDetailsCell(std::string reuseIdentifier = "FreshDetailsCell");
    std::string className() const override { return "FreshDetailsCell"; }

    std::shared_ptr<platform::ImageView> goodsImageView;
    std::shared_ptr<platform::Label> label;
    std::shared_ptr<platform::Label> selectLabel;
    std::shared_ptr<platform::ImageView> checkImageView;

    // The name label as wide as the name, the mark right after it.
    void needCalculateWidthContent(const std::string& name);
    // The label width of a name: 0 when empty, else its one-line width + 10,
    // capped at 200 on phones up to 320 wide, 235 up to 375 and 294 up to 414.
    double widthContent(const std::string& text) const;
};
