// A goods list page as the store sends it, turned into the texts and prices a
// list screen shows: the path every catalogue screen runs for each reply.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/QV_CommonTool.h"
#include "foundation/Value.h"

namespace {

// Builds one reply of kGoodsPerPage goods with mixed field types and times turning it into
// GoodsRow values with fillPage, alone and after parsing the reply's JSON text. fillPage clears
// the caller's vector and refills it, so the reserved capacity carries across iterations.
// kGoodsPerPage sets both the reply's size and the items counted per iteration.
constexpr int kGoodsPerPage = 1000;

// A believable page: prices as texts (the first interface) and as numbers
// (the second), some fields null or missing as real replies have them.
Json goodsPage() {
    Json list = Json::array();
    for (int i = 0; i < kGoodsPerPage; ++i) {
        Json goods = Json::object();
        goods["goods_id"] = std::to_string(100000 + i);
        goods["goods_name"] = "美赞臣安婴儿A+婴儿配方奶粉1段 900g 第" + std::to_string(i) + "款";
        // Every third goods has a null jingle, so the reading code sees both null and text.
        goods["goods_jingle"] = i % 3 == 0 ? Json(nullptr) : Json("新品上市 限时特惠");
        // For example, goods 3 gives "53.11": 50 + 3, and 3 * 37 = 111, which is 11 modulo 100.
        goods["goods_price"] = format("%d.%02d", 50 + i % 400, (i * 37) % 100);
        // A number with up to three decimals; goods 1 gives 49.5 + 1 + 0.115 = 50.615.
        goods["goods_promotion_price"] = 49.5 + (i % 400) + (i % 7) * 0.115;
        goods["goods_marketprice"] = format("%d.00", 80 + i % 500);
        goods["goods_image"] = "http://shop.example.test/data/upload/shop/store/goods/1/1_0" +
                               std::to_string(480000000 + i) + "_240.jpg";
        // Even goods send the sale count as text and odd ones as a number, so integerValue is
        // given both kinds.
        goods["goods_salenum"] = i % 2 == 0 ? Json(std::to_string(i * 13)) : Json(i * 13);
        goods["goods_storage"] = i % 50;
        goods["evaluation_good_star"] = 5;
        goods["store_id"] = "1";
        goods["is_virtual"] = "0";
        // Every tenth goods has no goods_spec key at all, a missing field beside the null jingle.
        if (i % 10 != 0) goods["goods_spec"] = "900g";
        list.push_back(std::move(goods));
    }
    Json reply = Json::object();
    reply["repCode"] = "00";
    reply["repMsg"] = "成功";
    reply["listData"] = std::move(list);
    reply["hasmore"] = true;
    reply["page_total"] = 12;
    return reply;
}

// What a goods row keeps of one entry.
struct GoodsRow {
    std::string goodsId, name, jingle, image, price, promotionPrice, marketPrice, saleNum, spec;
    long long storage = 0;
};

// Rebuilds rows from the reply. valueAt's result goes straight to isEmptyArray, and when that
// judges the list empty, rows are left cleared.
void fillPage(const Json& reply, std::vector<GoodsRow>& rows) {
    rows.clear();
    const Json* list = valueAt(reply, "listData");
    if (QV_CommonTool::isEmptyArray(list)) return;
    for (const Json& goods : *list) {
        GoodsRow row;
        row.goodsId = textAt(goods, "goods_id");
        row.name = textAt(goods, "goods_name");
        row.jingle = textAt(goods, "goods_jingle");
        // Any jingle that isEmpty judges empty becomes an empty string; the spec below is handled
        // the same way.
        if (QV_CommonTool::isEmpty(row.jingle)) row.jingle.clear();
        row.image = textAt(goods, "goods_image");
        // Price is text and promotion price a number, both passed as values to priceText; the
        // market price is read as text first and goes through priceTextOf instead.
        row.price = "￥" + priceText(valueAt(goods, "goods_price"));
        row.promotionPrice = priceText(valueAt(goods, "goods_promotion_price"));
        row.marketPrice = priceTextOf(textAt(goods, "goods_marketprice"));
        row.saleNum = format("已售%lld件", integerValue(valueAt(goods, "goods_salenum")));
        row.spec = textAt(goods, "goods_spec");
        if (QV_CommonTool::isEmpty(row.spec)) row.spec.clear();
        row.storage = integerValue(valueAt(goods, "goods_storage"));
        rows.push_back(std::move(row));
    }
}

void BM_GoodsPageToTexts(benchmark::State& state) {
    const Json reply = goodsPage();
    std::vector<GoodsRow> rows;
    rows.reserve(kGoodsPerPage);
    for (auto _ : state) {
        fillPage(reply, rows);
        // Keeps the row writes from being dropped as unused.
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kGoodsPerPage);
}
BENCHMARK(BM_GoodsPageToTexts)->Unit(benchmark::kMicrosecond);

// The same with the reply's JSON parsing, for scale.
void BM_GoodsPageParseAndTexts(benchmark::State& state) {
    // The body is serialised once, and each iteration parses it again, so the time covers parsing
    // as well as fillPage.
    const std::string body = goodsPage().dump();
    std::vector<GoodsRow> rows;
    rows.reserve(kGoodsPerPage);
    for (auto _ : state) {
        const Json reply = Json::parse(body);
        fillPage(reply, rows);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kGoodsPerPage);
    // Bytes counted are the serialised body's, once per iteration.
    state.SetBytesProcessed(state.iterations() * std::int64_t(body.size()));
}
BENCHMARK(BM_GoodsPageParseAndTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
