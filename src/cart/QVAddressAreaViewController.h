#pragma once

#include <memory>
#include <string>

#include "cart/RegionLevelViewController.h"

// The region picker's result, posted by the district level with the address
// form that opened the picker as its object and {"provDic", "cityDic",
// "areaDic"} (the three chosen entries) as its user info.
inline constexpr const char* kAddressAreaChosenNotification = "QVAddressAreaViewController";

// The region picker's district level ("选择区域"): a tap ends the picker and
// returns to the address form.
class QVAddressAreaViewController : public RegionLevelViewController {
public:
    static std::shared_ptr<QVAddressAreaViewController> create(const Json& provinceEntry, const Json& cityEntry,
                                                               long where);
    std::string className() const override { return "QVAddressAreaViewController"; }

    Json superProvDic;
    Json superCityDic;

    void viewDidLoad() override;
    // "确定": only a row tap completes the choice; before one it asks for it.
    void rightBtnDidClick();

protected:
    QVAddressAreaViewController(const Json& provinceEntry, const Json& cityEntry, long where)
        : RegionLevelViewController(where, std::nullopt), superProvDic(provinceEntry), superCityDic(cityEntry) {}
    std::string levelTitle() const override { return "选择区域"; }
    std::string parentAreaId() const override { return textAt(superCityDic, "area_id"); }
    void didChoose(const Json& entry) override;
};
