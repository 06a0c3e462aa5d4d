/*
 * Checks the after-sales list screen against scripted replies for request 0414, and its hand-over
 * to the detail screen for request 0415. refundCase builds a case whose goods list holds one goods
 * object and one stray string. page wraps cases under refundlist, and pagesAsked reads the pageNo
 * of each logged 0414 request in order. The tests cover the request and row texts, the status code
 * table, paging on empty and failed pages, opening a detail and returning, and where back goes
 * after opening from a deeper stack.
 */
#include <string>
#include <vector>

#include "AfterSalesFixture.h"
#include "orders/AfterDetailViewController.h"
#include "orders/AfterListViewController.h"
#include "orders/FXMyOrderCell.h"

using support::Fault;

namespace {

using Json = nlohmann::ordered_json;

// amount defaults to the string 12.5; a number can be passed so both forms are checked.
Json refundCase(const std::string& id, const Json& status, const Json& amount = "12.5") {
    return {{"rbId", id},
            {"rbRefundCode", "R" + id},
            {"rbRefundAmount", amount},
            {"rbRefundStatus", status},
            {"productRefundList", Json::array({{{"goodsId", "101"},
                                                {"goodsImg", "http://127.0.0.1:1/g" + id + ".png"},
                                                {"goodsName", "婴儿湿巾"}},
                                               "not a goods"})}};
}

Json page(Json cases) {
    return {{"repCode", "00"}, {"repMsg", ""}, {"refundlist", std::move(cases)}};
}

class AfterListTest : public AfterSalesTest {
  protected:
    std::shared_ptr<AfterListViewController> openList(long where = 1) {
        return open(AfterListViewController::create(where));
    }
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> pages;
        for (const auto& request : app.store().requestsFor("0414"))
            pages.push_back(request.field("pageNo").value_or("(none)"));
        return pages;
    }
    std::shared_ptr<FXMyOrderCell> row(long section) {
        screen->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<FXMyOrderCell>(
            screen->tableView->cellForRowAtIndexPath({section, 0}));
    }
    std::shared_ptr<AfterListViewController> screen;
};

TEST_F(AfterListTest, ShowsEachCaseInAnOrderRowWithoutButtons) {
    // The second case uses a numeric status 5 and a numeric amount 3.
    app.store().reply("0414", page(Json::array({refundCase("7", "2"), refundCase("8", 5, 3)})));
    screen = openList();
    auto load = app.store().lastRequest("0414");
    ASSERT_TRUE(load);
    EXPECT_EQ(load->path, "/app/refund/getRefundList.action");
    EXPECT_EQ(load->field("community"), "1");
    EXPECT_EQ(load->field("user"), "1024");
    EXPECT_EQ(load->field("pageNo"), "1");
    EXPECT_TRUE(app.isShowing("我的售后"));

    ASSERT_EQ(screen->dataArray.size(), 2u);
    ASSERT_EQ(screen->dataArray[0]->listData.size(), 1u);  // the entry that is no goods is skipped
    EXPECT_EQ(screen->dataArray[0]->listData[0]->productName, "婴儿湿巾");
    EXPECT_EQ(screen->dataArray[0]->listData[0]->productImage, "http://127.0.0.1:1/g7.png");
    auto first = row(0);
    ASSERT_TRUE(first);
    // Each case uses an order cell: the case number gets a label prefix, status 2 becomes its text
    // and 12.5 is written as 12.50, while both order buttons are hidden.
    EXPECT_EQ(first->orderNum->text(), "退货单号:R7");
    EXPECT_EQ(first->orderState->text(), "处理中");
    EXPECT_EQ(first->goodsTotal->text(), "退款金额:￥12.50");
    EXPECT_TRUE(first->orderButton->isHidden());
    EXPECT_TRUE(first->orderDelButton->isHidden());
    // A state the list does not know shows no text, not the text of the row reused.
    EXPECT_EQ(row(1)->orderState->text(), "");
    EXPECT_EQ(row(1)->goodsTotal->text(), "退款金额:￥3.00");
    app.writePicture(::testing::TempDir() + "after-list.png");
}

TEST_F(AfterListTest, StateCodesReadAsTheirTexts) {
    // Only codes 1 to 4 have texts; 5 and a non-numeric code both map to an empty string.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1", "提交待处理"}, {"2", "处理中"}, {"3", "审核通过"},
        {"4", "审核不通过"}, {"5", ""},       {"abc", ""}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(AfterListViewController::refundStatusText(code), text) << code;
}

TEST_F(AfterListTest, PagesWithPageNoAndKeepsRowsWhenANextPageIsEmpty) {
    app.store().reply("0414", page(Json::array({refundCase("7", "1")})));
    screen = openList();
    app.store().reply("0414", page(Json::array({refundCase("8", "3")})));
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(screen->dataArray.size(), 2u);

    // An empty next page keeps the two rows and shows the no-cases hint; by then the pager has
    // asked for pages 1, 2 and 3 in order.
    app.store().reply("0414", page(Json::array()));
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(screen->dataArray.size(), 2u);
    EXPECT_EQ(app.hints(), std::vector<std::string>{"没有退单"});
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));

    // An empty refresh empties the list.
    ASSERT_TRUE(app.pullDown());
    EXPECT_TRUE(screen->dataArray.empty());
    // The refresh asks for page 1 again; unlike the points history screen, this list clears on an
    // empty refresh.
    EXPECT_EQ(pagesAsked().back(), "1");
}

TEST_F(AfterListTest, AFailedPageStepsBack) {
    app.store().reply("0414", page(Json::array({refundCase("7", "1")})));
    screen = openList();
    // A closed connection on the next page steps the pager back to 1, shows the network hint and
    // keeps the row.
    app.store().fault("0414", Fault::closeConnection());
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(screen->pager.page, "1");
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(screen->dataArray.size(), 1u);

    // The fault is cleared so the next pull receives the 03 refusal, which also steps the pager
    // back and shows the login prompt instead of repMsg.
    app.store().clearFault("0414");
    app.store().reply("0414", {{"repCode", "03"}, {"repMsg", "请重新登录"}});
    ASSERT_TRUE(app.pullUp());
    EXPECT_EQ(screen->pager.page, "1");
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
}

TEST_F(AfterListTest, WithoutRefundlistTheListIsEmpty) {
    app.store().reply("0414", {{"repCode", "00"}, {"repMsg", ""}});
    screen = openList();
    EXPECT_TRUE(screen->dataArray.empty());
    EXPECT_EQ(app.hints(), std::vector<std::string>{"没有退单"});
}

TEST_F(AfterListTest, ATappedCaseOpensItsDetailAndTheListReloadsOnReturn) {
    app.store().reply("0414", page(Json::array({refundCase("7", "1")})));
    app.store().reply("0415", {{"repCode", "00"}, {"refundCode", "R7"}});
    screen = openList();
    // Selecting a row opens the detail for that case's rbId.
    ASSERT_TRUE(app.selectRow(0, 0));
    auto detail = app.top<AfterDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->refundId, "7");
    app.back();
    EXPECT_EQ(app.top<AfterListViewController>(), screen);
    // Coming back reloads the list from page 1, so two page 1 requests are logged and the same
    // screen instance is on top.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1"}));
}

TEST_F(AfterListTest, BackAfterAnApplicationReturnsToTheRoot) {
    app.store().reply("0414", page(Json::array()));
    // launch gives a root controller, and a plain controller is pushed above it before the list is
    // opened with 2.
    ASSERT_TRUE(app.launch());
    auto root = app.topViewController();
    auto nav = root->navigationController();
    nav->pushViewController(std::make_shared<platform::ViewController>(), false);
    screen = openList(2);
    // Back from this list returns straight to the root, skipping the controller pushed in between.
    app.back();
    EXPECT_EQ(app.topViewController(), root);
}

}  // namespace
