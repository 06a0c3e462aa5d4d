/*
 * Runs the city level: a tapped city pushes the district level with the province entry and that
 * city, handing on where and the address form so the district level can return to it.
 */
#include "cart/QVAddressCityViewController.h"

#include "cart/QVAddressAreaViewController.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<QVAddressCityViewController> QVAddressCityViewController::create(const Json& provinceEntry,
                                                                                 long where) {
    return std::shared_ptr<QVAddressCityViewController>(new QVAddressCityViewController(provinceEntry, where));
}

void QVAddressCityViewController::didChoose(const Json& entry) {
    auto area = QVAddressAreaViewController::create(superCityDic, entry, where);
    area->addressForm = addressForm;
    if (auto nav = navigationController()) nav->pushViewController(area, true);
}
