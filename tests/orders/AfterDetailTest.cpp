/*
 * Checks the after-sales case detail screen against scripted replies for request 0415. caseGoods
 * and detail build a case with a chosen number of goods, and openDetail registers that reply
 * before it opens the screen for case 7. rows and row read the screen's table through the
 * controller's own data source methods. The tests cover the request fields, the header and footer
 * texts, the folding of long goods lists, missing fields, and refused or failed loads.
 */
#include <string>
#include <vector>

#include "AfterSalesFixture.h"
#include "orders/AfterDetailViewController.h"
#include "orders/FXMyOrderDetailCell.h"

using support::Fault;

namespace {

using Json = nlohmann::ordered_json;

// Goods i has id 100+i and quantity 1+i, so the second goods shows x2; every price is 9.9.
Json caseGoods(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"goodsId", 100 + i},
                        {"goodsImg", "http://127.0.0.1:1/g.png"},
                        {"goodsName", "商品" + std::to_string(i)},
                        {"goodsNum", 1 + i},
                        {"goodsPrice", "9.9"}});
    return list;
}

Json detail(int goodsCount) {
    return {{"repCode", "00"},
            {"repMsg", ""},
            {"refundId", 7},
            {"refundCode", "R7"},
            {"refundAmount", "12.5"},
            {"refundRealAmount", "1000.5"},
            {"refundStatus", "处理中"},
            {"refundApplyTime", "2026-12-01 10:00"},
            {"receiverName", "小禾"},
            {"phone", "13800138000"},
            {"memberAddress", "文三路 8 号"},
            {"shopName", "禾岚宝贝旗舰店"},
            {"refundList", caseGoods(goodsCount)}};
}

class AfterDetailTest : public AfterSalesTest {
  protected:
    std::shared_ptr<AfterDetailViewController> openDetail(Json reply) {
        app.store().reply("0415", std::move(reply));
        return open(AfterDetailViewController::create("7"));
    }
    // Calls the controller's own row count for section 0 of its table.
    long rows() { return screen->numberOfRowsInSection(*screen->tableView, 0); }
    std::shared_ptr<FXMyOrderDetailCell> row(long index) {
        screen->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<FXMyOrderDetailCell>(
            screen->tableView->cellForRowAtIndexPath({0, index}));
    }
    std::shared_ptr<AfterDetailViewController> screen;
};

TEST_F(AfterDetailTest, AsksForTheCaseWithoutTheStoreAndShowsIt) {
    screen = openDetail(detail(2));
    auto load = app.store().lastRequest("0415");
    ASSERT_TRUE(load);
    EXPECT_EQ(load->path, "/app/refund/getRefunddetail.action");
    EXPECT_EQ(load->field("user"), "1024");
    EXPECT_EQ(load->field("refundId"), "7");
    // Unlike the list request, the detail request carries no community field.
    EXPECT_FALSE(load->has("community"));
    // Amounts are written with two decimals after the currency sign, so 9.9 becomes 9.90 and 12.5
    // becomes 12.50.
    for (const char* text : {"退单详情", "退货单号：R7", "处理中", "小禾", "13800138000",
                             "文三路 8 号", "禾岚宝贝旗舰店", "商品0", "￥9.90", "x2", "￥12.50",
                             "实际退款", "申请时间：2026-12-01 10:00"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    EXPECT_EQ(rows(), 2);
    // The refunded amount is laid out in the asked amount's width.
    EXPECT_DOUBLE_EQ(
        screen->salePaidL->frame().width(),
        AfterDetailViewController::TextWidth("￥12.50", platform::Font::systemFont(13), 20));
    EXPECT_EQ(screen->salePaidL->text(), "￥1000.50");
}

TEST_F(AfterDetailTest, FiveGoodsFoldToThreeAndUnfold) {
    screen = openDetail(detail(5));
    // Five goods show three goods rows plus a 40-point fold row at index 3 that counts the
    // remaining two.
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(*screen->heightForRowAtIndexPath(*screen->tableView, {0, 3}), 40);
    EXPECT_EQ(row(3)->moreButton->text(), "还有2件商品");
    app.writePicture(::testing::TempDir() + "after-detail.png");

    // Selecting the fold row unfolds all five goods plus a 40-point row at index 5, while goods
    // rows are 100 points tall.
    ASSERT_TRUE(app.selectRow(0, 3));
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(*screen->heightForRowAtIndexPath(*screen->tableView, {0, 5}), 40);
    EXPECT_EQ(*screen->heightForRowAtIndexPath(*screen->tableView, {0, 3}), 100);
    // The table is dragged before row 5 is selected, and selecting that row folds the list back to
    // four rows.
    ASSERT_TRUE(app.drag(0, 400));
    ASSERT_TRUE(app.selectRow(0, 5));
    EXPECT_EQ(rows(), 4);
}

TEST_F(AfterDetailTest, ThreeGoodsHaveNoFoldRow) {
    screen = openDetail(detail(3));
    // Three goods fit without folding, and selecting a goods row does not change the row count.
    EXPECT_EQ(rows(), 3);
    ASSERT_TRUE(app.selectRow(0, 2));
    EXPECT_EQ(rows(), 3);
}

TEST_F(AfterDetailTest, MissingGoodsAndAmountsStillShowHeaderAndFooter) {
    // With refundList and refundAmount both removed, the table has no rows, the header still shows
    // and the asked amount reads as zero.
    Json reply = detail(0);
    reply.erase("refundList");
    reply.erase("refundAmount");
    screen = openDetail(reply);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(app.isShowing("退货单号：R7"));
    EXPECT_EQ(screen->salePriceL->text(), "￥0.00");
}

TEST_F(AfterDetailTest, ARefusalOrAFailureLeavesTheScreenEmpty) {
    screen = openDetail({{"repCode", "01"}, {"repMsg", "退单不存在"}});
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "退单不存在");
    // After a refusal alert with repMsg, the screen never builds its table; a closed connection
    // below gives the network hint with the same result.
    EXPECT_FALSE(screen->tableView);

    app.tapAlertButton(0);
    app.back();
    app.store().fault("0415", Fault::closeConnection());
    screen = open(AfterDetailViewController::create("7"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_FALSE(screen->tableView);
}

}  // namespace
