#pragma once

#include <memory>
#include <string>

// The goods record that lists, the product page, the cart and orders pass
// between them.
class ProductModel {
public:
    static std::shared_ptr<ProductModel> create() { return std::make_shared<ProductModel>(); }

    std::string shopId;     // store id
    std::string productID;  // goods id
};
