#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// A second-level category tile: the picture with the name under it.
class GoodsFirstListCollectionViewCell : public platform::CollectionViewCell {
public:
    explicit GoodsFirstListCollectionViewCell(platform::Rect frame = {});
    std::string className() const override { return "GoodsFirstListCollectionViewCell"; }

    // Made on first use, across the tile's width.
    std::shared_ptr<platform::ImageView> imageView();
    std::shared_ptr<platform::Label> label();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Label> label_;
};
