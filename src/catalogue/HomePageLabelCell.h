#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/categoryListVo.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"

class HomePageLabelCellDelegate {
public:
    virtual ~HomePageLabelCellDelegate() = default;
    // Button `buttonTag` (0 to 7) of the tile at `indexPath` was tapped.
    virtual void labelButtonDidClick(const platform::IndexPath& indexPath, long buttonTag) {
        (void)indexPath;
        (void)buttonTag;
    }
};

// The category tile of the home goods grid: up to eight category buttons in
// four rows of two, filling one goods tile.
class HomePageLabelCell : public platform::CollectionViewCell {
public:
    explicit HomePageLabelCell(platform::Rect frame = {});
    std::string className() const override { return "HomePageLabelCell"; }

    // Titles button i with entry i's name and shows it; hides the rest.
    void setCategoryListVoArray(const std::vector<std::shared_ptr<categoryListVo>>& categories);
    void buttonDidClick(platform::Button& button);

    std::weak_ptr<HomePageLabelCellDelegate> delegate;
    std::optional<platform::IndexPath> indexPath;
    std::vector<std::shared_ptr<platform::Button>> array;  // the eight buttons in tag order
};
