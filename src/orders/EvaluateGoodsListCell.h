#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "product/ProductModel.h"

// The owner of a goods row of an order to evaluate; the row does not call it.
class EvaluateGoodsListCellDelegate {
  public:
    virtual ~EvaluateGoodsListCellDelegate() = default;
};

// A goods of an order to evaluate: picture, name, price and count, as the
// record has them. Its evaluate button is made with the row but not shown.
class EvaluateGoodsListCell : public platform::TableViewCell {
  public:
    explicit EvaluateGoodsListCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "EvaluateGoodsListCell");
    std::string className() const override { return "EvaluateGoodsListCell"; }

    std::shared_ptr<platform::ImageView> GoodsImg;
    std::shared_ptr<platform::Label> GoodsName;
    std::shared_ptr<platform::Label> GoodsPrice;
    std::shared_ptr<platform::Label> GoodsCount;
    std::shared_ptr<platform::Button> evaluateButton;
    std::shared_ptr<ProductModel> productModel;
    std::weak_ptr<EvaluateGoodsListCellDelegate> delegate;
    std::optional<platform::IndexPath> indexPath;

    void setProductModel(const std::shared_ptr<ProductModel>& goods);

  private:
    void makeView();
    void settingData();
};
