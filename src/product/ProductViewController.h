#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "product/ProductModel.h"

// The product page. Entry value 1: pushed; 2: presented from a push message.
class ProductViewController : public QV_ViewController {
public:
    static std::shared_ptr<ProductViewController> create(std::shared_ptr<ProductModel> goods, long where);
    std::string className() const override { return "ProductViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<ProductModel> goods;
    long where = 1;
protected:
    ProductViewController() = default;
};
