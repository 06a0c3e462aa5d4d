#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/QV_ViewController.h"
#include "foundation/ShopRequest.h"
#include "platform/ui/ScrollView.h"
#include "product/ProductModel.h"

// What the special-sales screens with a strip over their goods (the fresh
// hall, the flash sale) share: their pages of goods, their nested scrolling
// and the bundle goods' own page.
namespace SpecialSales {

using Goods = std::vector<std::shared_ptr<ProductModel>>;
using Json = nlohmann::ordered_json;

// The goods of a second-interface page ("listData"), in reply order, each
// also handed to `more` for the screen's own fields; none unless it is a
// non-empty list.
Goods goodsOfPage(const Json& reply, const std::function<void(ProductModel& goods, const Json& row)>& more = {});

// One page into the screen's goods: a refresh empties them even when its
// page is empty; an empty page only says "没有商品了" and keeps its number.
void merge(QV_ViewController& screen, const Pager& pager, Goods& goods, Goods page);

// The outer view pulls down only while the inner list is at its top.
void followInnerList(platform::ScrollView& outer, const platform::ScrollView& inner);

// Bundle goods (type "9") open their bundle page, pushed from `screen`;
// answers whether they did.
bool openedBundle(platform::ViewController& screen, const std::shared_ptr<ProductModel>& goods);

}  // namespace SpecialSales
