#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/QV_ViewController.h"

// The settlement of the ticked cart lines ("购物车结算"): address, goods,
// delivery style, coupon and points, note, payment method and amounts, then
// the order.
class KNShopCarSettleController : public QV_ViewController {
public:
    // initWithDic:With: — buy_step1's listData and the cart-id text it was asked for.
    static std::shared_ptr<KNShopCarSettleController> create(const nlohmann::ordered_json& dic,
                                                             const std::string& cartId);
    std::string className() const override { return "KNShopCarSettleController"; }

    nlohmann::ordered_json shopCartDic;
    std::string cart_Id;

    void viewDidLoad() override;

protected:
    KNShopCarSettleController() = default;
};
