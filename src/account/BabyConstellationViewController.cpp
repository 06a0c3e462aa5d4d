/*
 * Fills the shared choice list with the twelve star signs under "constellationid". A tapped row
 * goes to the delegate, and handBackRow gets its answer.
 */
#include "account/BabyConstellationViewController.h"

std::shared_ptr<BabyConstellationViewController> BabyConstellationViewController::create() {
    return std::shared_ptr<BabyConstellationViewController>(new BabyConstellationViewController());
}

BabyConstellationViewController::BabyConstellationViewController()
    : ProfileChoiceList("星座", "constellationid", {{"摩羯星座", "1"}, {"水瓶星座", "2"}, {"双鱼星座", "3"}, {"白羊星座", "4"}, {"金牛星座", "5"}, {"双子星座", "6"}, {"巨蟹星座", "7"}, {"狮子星座", "8"}, {"处女星座", "9"}, {"天秤星座", "10"}, {"天蝎星座", "11"}, {"射手星座", "12"}}) {}

void BabyConstellationViewController::didSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& indexPath) {
    // Holds the screen so it outlives the handBackRow call, even if the delegate's handling
    // releases it.
    auto keep = shared_from_this();
    handBackRow(table, indexPath, [this](const Json& row) {
        auto target = delegate.lock();
        // An expired delegate counts as false.
        return target && target->selectedBabyConstellation(row);
    });
}
