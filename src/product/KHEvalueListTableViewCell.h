#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class KHEvalueListTableViewCellDelegete {
public:
    virtual ~KHEvalueListTableViewCellDelegete() = default;
    // The photos of the evaluation at `indexPath` were tapped.
    virtual void tapShowImageView(const platform::IndexPath& indexPath) { (void)indexPath; }
};

// One evaluation: avatar, buyer, time, five score stars, the text, the goods
// line, the purchase date and up to five photos. It computes its own height.
class KHEvalueListTableViewCell : public platform::TableViewCell {
public:
    KHEvalueListTableViewCell();
    std::string className() const override { return "KHEvalueListTableViewCell"; }

    std::weak_ptr<KHEvalueListTableViewCellDelegete> deleagete;
    std::optional<platform::IndexPath> indexPax;
    std::shared_ptr<platform::ImageView> headImage;
    std::shared_ptr<platform::Label> userName;
    std::shared_ptr<platform::Label> publishTime;
    std::shared_ptr<platform::Label> evaluateStar;
    std::array<std::shared_ptr<platform::ImageView>, 5> stars;  // imageStr1 … imageStr5
    std::shared_ptr<platform::Label> contentLable;
    std::shared_ptr<platform::Label> productName;
    std::shared_ptr<platform::Label> payTime;
    std::shared_ptr<platform::View> viewXian;
    std::shared_ptr<platform::View> viewImage;
    std::vector<std::string> imagArray;
    double cellHeight = 0;

    // Sizes the texts, builds the photo strip and sets cellHeight; once per cell.
    void imagelLayout();
    // A score "1" to "5" fills that many stars; anything else leaves them empty.
    void setScore(const std::string& score);
    void tapShowImageView();

private:
    void layout();
};
