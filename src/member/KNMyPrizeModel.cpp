/*
 * Fills one prize from a list entry's six "pp" keys, storing each as the key's text. "ppPrizeUnit"
 * becomes the quantity and "ppPrizeUnitName" its unit.
 */
#include "member/KNMyPrizeModel.h"

#include "foundation/Value.h"

std::shared_ptr<KNMyPrizeModel> KNMyPrizeModel::fromEntry(const nlohmann::ordered_json& entry) {
    auto prize = create();
    prize->icon = textAt(entry, "ppImg");
    prize->describ = textAt(entry, "ppName");
    prize->time = textAt(entry, "ppDrawTime");
    prize->count = textAt(entry, "ppPrizeUnit");
    prize->unit = textAt(entry, "ppPrizeUnitName");
    prize->mark = textAt(entry, "ppReceiveStatus");
    return prize;
}
