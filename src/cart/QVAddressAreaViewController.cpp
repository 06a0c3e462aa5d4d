/*
 * Runs the district level of the region picker. It puts a "确定" button on the right of the bar. A
 * row tap posts the three chosen entries and returns straight to the address form, passing over
 * the province and city levels that sit beneath it.
 */
#include "cart/QVAddressAreaViewController.h"

#include "foundation/QV_CommonTool.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"

using namespace platform;

std::shared_ptr<QVAddressAreaViewController> QVAddressAreaViewController::create(const Json& provinceEntry,
                                                                                 const Json& cityEntry, long where) {
    return std::shared_ptr<QVAddressAreaViewController>(
        new QVAddressAreaViewController(provinceEntry, cityEntry, where));
}

void QVAddressAreaViewController::viewDidLoad() {
    RegionLevelViewController::viewDidLoad();
    auto done = std::make_shared<BarButtonItem>("确定", BarButtonItemStyle::Plain, this,
                                                &QVAddressAreaViewController::rightBtnDidClick);
    done->setTintColor(Color::white());
    navigationItem().setRightBarButtonItem(done);
}

void QVAddressAreaViewController::rightBtnDidClick() {
    // A row tap already ends the picker, so this button can only prompt, and does so while
    // QV_CommonTool::isEmpty judges the marked id empty.
    if (QV_CommonTool::isEmpty(string)) showOnlyTextOneView(view(), "请您选择地区");
}

void QVAddressAreaViewController::didChoose(const Json& entry) {
    // superProvDic and superCityDic come from the city level's create call; entry is the tapped
    // district.
    const Json info = {{"provDic", superProvDic}, {"cityDic", superCityDic}, {"areaDic", entry}};
    auto form = addressForm.lock();
    // Only the form that opened the picker takes the region.
    NotificationCenter::defaultCenter().post(kAddressAreaChosenNotification, form.get(), info);
    popBackTo(form);
}
