#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// A tile of the home booth strip "精选推荐": picture and name.
class HomePageSelectionCell : public platform::CollectionViewCell {
public:
    explicit HomePageSelectionCell(platform::Rect frame = {});
    std::string className() const override { return "HomePageSelectionCell"; }

    // The booth tile width on the main screen: (sW − 2) / 3.
    static double tileWidth();

    std::shared_ptr<platform::ImageView> imageView;
    std::shared_ptr<platform::Label> nameLabel;
};
