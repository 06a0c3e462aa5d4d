#pragma once

#include <memory>
#include <string>

#include "cart/RegionLevelViewController.h"

// The region picker's city level ("市"): the cities of the chosen province.
class QVAddressCityViewController : public RegionLevelViewController {
public:
    static std::shared_ptr<QVAddressCityViewController> create(const Json& provinceEntry, long where);
    std::string className() const override { return "QVAddressCityViewController"; }

    // The chosen province's entry.
    Json superCityDic;

protected:
    QVAddressCityViewController(const Json& provinceEntry, long where)
        : RegionLevelViewController(where, std::nullopt), superCityDic(provinceEntry) {}
    std::string levelTitle() const override { return "市"; }
    std::string parentAreaId() const override { return textAt(superCityDic, "area_id"); }
    void didChoose(const Json& entry) override;
};
