/*
 * Turns the list rows of a reply into goods models, folds each page into a screen's goods, passes
 * pull-down scrolling between an outer view and an inner list, and opens the bundle page for type
 * "9" goods. The functions keep no state of their own. Each screen passes in its own goods vector
 * and pager.
 */
#include "product/SpecialSales.h"

#include "foundation/QV_CommonTool.h"
#include "platform/ui/NavigationController.h"
#include "product/FreshDetailsViewController.h"

namespace SpecialSales {

Goods goodsOfPage(const Json& reply, const std::function<void(ProductModel& goods, const Json& row)>& more) {
    Goods goods;
    const Json* data = Envelope::listData(reply);
    if (QV_CommonTool::isEmptyArray(data) || !data->is_array()) return goods;
    for (const auto& row : *data) {
        auto one = ProductModel::fromSaleRow(row);
        // The hook runs after the model is built from the row and before it is stored, so the
        // screen's extra fields land on the same object it later shows.
        if (more) more(*one, row);
        goods.push_back(std::move(one));
    }
    return goods;
}

void merge(QV_ViewController& screen, const Pager& pager, Goods& goods, Goods page) {
    if (pager.isremo && !goods.empty()) goods.clear();
    if (page.empty())
        screen.showHint("没有商品了", 50);
    else
        for (auto& one : page) goods.push_back(std::move(one));
}

void followInnerList(platform::ScrollView& outer, const platform::ScrollView& inner) {
    // Any offset other than zero locks the outer view and snaps it back to the top, including a
    // negative overscroll.
    if (inner.contentOffset().y != 0) {
        outer.setScrollEnabled(false);
        outer.setContentOffset({0, 0});
    } else {
        outer.setScrollEnabled(true);
    }
}

bool openedBundle(platform::ViewController& screen, const std::shared_ptr<ProductModel>& goods) {
    if (goods->goodsType != "9") return false;
    if (auto nav = screen.navigationController()) nav->pushViewController(FreshDetailsViewController::create(goods, 1), true);
    return true;
}

}  // namespace SpecialSales
