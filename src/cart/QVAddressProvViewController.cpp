/*
 * Runs the province level: provinces are listed under parent id "0", and a tapped province pushes
 * its city level, handing on where and the address form that opened the picker.
 */
#include "cart/QVAddressProvViewController.h"

#include "cart/QVAddressCityViewController.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<QVAddressProvViewController> QVAddressProvViewController::create(std::optional<std::string> provId,
                                                                                 long where) {
    return std::shared_ptr<QVAddressProvViewController>(new QVAddressProvViewController(std::move(provId), where));
}

void QVAddressProvViewController::didChoose(const Json& entry) {
    auto city = QVAddressCityViewController::create(entry, where);
    city->addressForm = addressForm;
    if (auto nav = navigationController()) nav->pushViewController(city, true);
}
