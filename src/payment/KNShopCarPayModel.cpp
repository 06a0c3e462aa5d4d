/*
 * Builds one payment method from an element of the server's method list by reading five reply
 * values through textAt; isSupport stays empty for the screen to set.
 */
#include "payment/KNShopCarPayModel.h"

#include "foundation/Value.h"

std::shared_ptr<KNShopCarPayModel> KNShopCarPayModel::fromReply(const nlohmann::ordered_json& element) {
    auto model = std::make_shared<KNShopCarPayModel>();
    model->iconString = textAt(element, "payment_img");
    model->typeString = textAt(element, "payment_name");
    model->detailString = textAt(element, "payment_desc");
    model->isDefault = textAt(element, "is_default");
    model->payId = textAt(element, "payment_id");
    return model;
}
