#include "cart/KNShopCarSettleController.h"

std::shared_ptr<KNShopCarSettleController> KNShopCarSettleController::create(const nlohmann::ordered_json& dic,
                                                                             const std::string& cartId) {
    auto screen = std::shared_ptr<KNShopCarSettleController>(new KNShopCarSettleController());
    screen->shopCartDic = dic;
    screen->cart_Id = cartId;
    return screen;
}

void KNShopCarSettleController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("购物车结算");
    setupBackItem();
}
