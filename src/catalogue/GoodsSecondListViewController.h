#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "catalogue/GoodsFirstListVo.h"
#include "product/ProductModel.h"

// The goods list of a category.
class GoodsSecondListViewController : public QV_ViewController {
public:
    static std::shared_ptr<GoodsSecondListViewController> create(std::shared_ptr<GoodsFirstListVo> category, long where);
    // The similar goods of `goods` (where 4).
    static std::shared_ptr<GoodsSecondListViewController> create(std::shared_ptr<ProductModel> goods, long where);
    std::string className() const override { return "GoodsSecondListViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<GoodsFirstListVo> category;
    std::shared_ptr<ProductModel> goods;
    long where = 1;
protected:
    GoodsSecondListViewController() = default;
};
