#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ApplyAfterSalesTableViewCellDelegate {
  public:
    virtual ~ApplyAfterSalesTableViewCellDelegate() = default;
    // The member changed the quantity to return to `count`.
    virtual void addAndSubtractButtonDidClick(const platform::IndexPath& indexPath,
                                              const std::string& count) {
        (void)indexPath;
        (void)count;
    }
};

// One goods of the after-sales application: picture, name, price, the bought
// quantity "×N" and a minus/plus pair choosing how many go back, from 0 to N.
class ApplyAfterSalesTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "ApplyAfterSalesTableViewCell";

    explicit ApplyAfterSalesTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kReuseIdentifier);
    std::string className() const override { return "ApplyAfterSalesTableViewCell"; }

    std::weak_ptr<ApplyAfterSalesTableViewCellDelegate> delegate;
    std::optional<platform::IndexPath> indexPath;

    std::shared_ptr<platform::ImageView> goodsIcon;
    std::shared_ptr<platform::Label> goodsName;
    std::shared_ptr<platform::Label> goodsDescribe;
    std::shared_ptr<platform::Label> goodsPrice;
    std::shared_ptr<platform::Label> goodsCount;
    std::shared_ptr<platform::Label> numberLabel;
    long count = 0;
    std::shared_ptr<platform::Button> buttonS;
    std::shared_ptr<platform::Button> buttonA;

    void makeView();
    void buttonDidClick(platform::Button& button);

    // The bought quantity: the number after the "×" of `goodsCount`.
    long boughtQuantity() const;
};
