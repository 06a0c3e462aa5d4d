/*
 * Turns one comment JSON entry into an evaluation record: seven texts are read from fixed keys,
 * and the photo URLs come from the geval_image array, which stays empty when that key is missing
 * or is not an array.
 */
#include "product/KHEvauletList.h"

#include "foundation/Value.h"

KHEvauletList KHEvauletList::fromComment(const nlohmann::ordered_json& entry) {
    KHEvauletList item;
    item.payTime = textAt(entry, "buy_time");
    item.publishTime = textAt(entry, "geval_addtime");
    item.userImage = textAt(entry, "avter_img");
    item.userName = textAt(entry, "geval_frommembername");
    item.contentLable = textAt(entry, "geval_content");
    item.productName = textAt(entry, "geval_goodsname");
    item.evauleStr = textAt(entry, "geval_scores");
    if (const Json* images = valueAt(entry, "geval_image"); images && images->is_array())
        for (const auto& image : *images) item.imageArray.push_back(textOf(image));
    return item;
}
