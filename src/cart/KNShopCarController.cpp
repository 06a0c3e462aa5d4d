#include "cart/KNShopCarController.h"

#include "foundation/QV_CallMethod.h"
#include "foundation/Session.h"
#include "foundation/Value.h"

std::shared_ptr<KNShopCarController> KNShopCarController::create() {
    return std::shared_ptr<KNShopCarController>(new KNShopCarController());
}

void KNShopCarController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("购物车");
}

void KNShopCarController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(false);
    tableArrayFromNetwork();
}

void KNShopCarController::tableArrayFromNetwork() {
    // The cart list does not tell "03" apart: it shows the server's message.
    sendStandard(ShopRequest::api("member_cart", "cart_list"), replyScreen(), {.handlesSessionEnd = false},
                 {[](const Json& reply) {
                      const Json* data = Envelope::listData(reply);
                      Session::writeCartTotalsFromReply(valueAt(data, "count"), valueAt(data, "sum"));
                      QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
                  },
                  {},
                  {}});
}
