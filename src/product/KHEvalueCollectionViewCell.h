#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"

class EvalueCollectionViewCellDelegate {
public:
    virtual ~EvalueCollectionViewCellDelegate() = default;
    virtual void deleteButtonClick(const platform::IndexPath& indexPath) { (void)indexPath; }
};

// A full-screen photo page on black, with an optional "删除" button: the
// product page's photo viewer hides it, the evaluation composer shows it.
class KHEvalueCollectionViewCell : public platform::CollectionViewCell {
public:
    explicit KHEvalueCollectionViewCell(platform::Rect frame = {0, 0, 100, 100});
    std::string className() const override { return "KHEvalueCollectionViewCell"; }

    std::shared_ptr<platform::ImageView> imageView;
    std::shared_ptr<platform::Button> deleteButton;
    std::optional<platform::IndexPath> indexPax;
    std::weak_ptr<EvalueCollectionViewCellDelegate> deleagete;

    void buttonClick();
};
