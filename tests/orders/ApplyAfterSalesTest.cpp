/*
 * Tests the apply-for-after-sales screen. It loads the returnable goods of an order, lets the
 * member set a quantity per goods, pick one refund type and type a description, then submits and
 * opens the after-sales list. The reply builders make a load reply with two goods and a chosen
 * number of types. The fixture stubs the submit and list requests, and openApplication() stubs the
 * load with a given reply and pushes the screen for order 88. The tests check request fields, the
 * total in the footer's money label, the type buttons and their layout, and how bad or refused
 * replies are handled.
 */
#include <string>
#include <vector>

#include "AfterSalesFixture.h"
#include "orders/AfterListViewController.h"
#include "orders/ApplyAfterSalesViewController.h"
#include "platform/ui/Screen.h"

using support::Fault;

namespace {

using Json = nlohmann::ordered_json;

// goodsNum is Json so that a test can pass a string, a number or a non-number.
Json goods(const char* detailId, const char* name, const char* price, const Json& count) {
    return {{"goodsImg", "http://127.0.0.1:1/g.png"},
            {"goodsName", name},
            {"goodsId", "101"},
            {"orderDetailId", detailId},
            {"goodsPrice", price},
            {"goodsNum", count}};
}

// Takes the first count names and numbers bdId from 1. count must stay within 0 to 7, the size of
// names.
Json types(int count) {
    static const char* names[] = {"退货退款", "换货", "仅退款", "补发", "维修", "退差价", "其他"};
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"bdId", std::to_string(i + 1)}, {"bdName", names[i]}});
    return list;
}

// refundTotal 26.25 equals 2 × 10.50 + 1 × 5.25, the goods as bought. The first count is a string
// and the second a number, so both forms are covered.
Json application(int typeCount = 3) {
    return {{"repCode", "00"},
            {"repMsg", ""},
            {"refundTotal", "26.25"},
            {"shopName", "禾岚宝贝旗舰店"},
            {"userAddress", "杭州市西湖区文三路 8 号"},
            {"productList", Json::array({goods("1021", "婴儿湿巾 80 抽", "10.50", "2"),
                                         goods("1022", "宝宝面霜", "5.25", 1)})},
            {"refundTypeList", types(typeCount)}};
}

class ApplyAfterSalesTest : public AfterSalesTest {
  protected:
    ApplyAfterSalesTest() {
        // Stubs the list opened after a submit with an empty case list, and the submit with
        // success, so each test only changes what it examines.
        app.store().reply("0414", {{"repCode", "00"}, {"refundlist", Json::array()}});
        app.store().reply("0413", {{"repCode", "00"}, {"repMsg", "申请已提交"}});
    }
    // The default argument is evaluated on each call, so each call gets its own reply.
    std::shared_ptr<ApplyAfterSalesViewController> openApplication(Json reply = application()) {
        app.store().reply("0409", std::move(reply));
        auto order = FXMyOrderModel::create();
        order->orderId = "88";
        return open(ApplyAfterSalesViewController::create(order));
    }
    // The footer is built when it scrolls into view.
    void showFooter() { app.swipe(187, 200, 0, 2000); }
    // Returns a marker instead of dereferencing a footer that has not been built yet.
    std::string money() { return screen->moneyLabel ? screen->moneyLabel->text() : "(no footer)"; }
    // Type buttons carry kTypeTag plus their index as view tag, the same number the screen keeps
    // in number once a type is chosen.
    std::shared_ptr<platform::Button> typeButton(long index) {
        return std::dynamic_pointer_cast<platform::Button>(
            screen->view()->viewWithTag(ApplyAfterSalesViewController::kTypeTag + index));
    }

    std::shared_ptr<ApplyAfterSalesViewController> screen;
};

TEST_F(ApplyAfterSalesTest, LoadsWhatMayGoBackAndShowsIt) {
    screen = openApplication();
    auto load = app.store().lastRequest("0409");
    ASSERT_TRUE(load);
    EXPECT_EQ(load->method, "GET");
    EXPECT_EQ(load->path, "/app/refund/applyRefund.action");
    EXPECT_EQ(load->field("community"), "1");
    EXPECT_EQ(load->field("user"), "1024");
    EXPECT_EQ(load->field("orderId"), "88");
    EXPECT_TRUE(app.isShowing("申请售后"));
    EXPECT_TRUE(app.isShowing("禾岚宝贝旗舰店"));
    EXPECT_TRUE(app.isShowing("婴儿湿巾 80 抽"));
    EXPECT_TRUE(app.isShowing("￥10.50"));
    EXPECT_TRUE(app.isShowing("×2"));
    EXPECT_EQ(screen->dataArray.size(), 2u);
    // The quantity starts at the bought count and is held as a string.
    EXPECT_EQ(screen->dataArray[0]->afterSalesNumber, "2");
    EXPECT_EQ(money(), "￥26.25");
}

TEST_F(ApplyAfterSalesTest, QuantitiesStayBetweenNoneAndTheBoughtOnesAndTheTotalFollows) {
    screen = openApplication();
    // Goods two was bought once: plus does nothing.
    ASSERT_TRUE(app.tapImage("addButton", 1));
    EXPECT_EQ(screen->dataArray[1]->afterSalesNumber, "1");
    EXPECT_EQ(money(), "￥26.25");  // still the server's amount

    ASSERT_TRUE(app.tapImage("subtractButton", 0));
    EXPECT_EQ(screen->dataArray[0]->afterSalesNumber, "1");
    // One of goods one gives 1 × 10.50 + 1 × 5.25 = 15.75, now computed from the goods instead of
    // taken from the server's 26.25.
    EXPECT_EQ(money(), "￥15.75");
    ASSERT_TRUE(app.tapImage("subtractButton", 1));
    ASSERT_TRUE(app.tapImage("subtractButton", 1));  // at 0: nothing
    EXPECT_EQ(screen->dataArray[1]->afterSalesNumber, "0");
    // Goods two at 0 leaves 1 × 10.50 = 10.50.
    EXPECT_EQ(money(), "￥10.50");
    ASSERT_TRUE(app.tapImage("addButton", 0));
    ASSERT_TRUE(app.tapImage("addButton", 0));  // above 2: nothing
    EXPECT_EQ(screen->dataArray[0]->afterSalesNumber, "2");
    // Goods one is capped at its bought count: 2 × 10.50 = 21.00.
    EXPECT_EQ(money(), "￥21.00");
}

TEST_F(ApplyAfterSalesTest, TheTotalIsExactToTheFen) {
    Json reply = application();
    reply["productList"][0]["goodsPrice"] = "1234567.89";
    screen = openApplication(reply);
    ASSERT_TRUE(app.tapImage("subtractButton", 0));
    // 1 × 1234567.89 + 1 × 5.25 = 1234573.14, which is expected exactly, with two decimals.
    EXPECT_EQ(money(), "￥1234573.14");
}

TEST_F(ApplyAfterSalesTest, SubmitsTheTypeTheDescriptionAndEveryGoodsThenOpensTheList) {
    screen = openApplication();
    ASSERT_TRUE(app.tapImage("subtractButton", 1));
    showFooter();
    ASSERT_TRUE(app.tap("换货"));
    ASSERT_TRUE(app.typeInto(0, "尺码不合适"));
    // The list opened next has a case, so no "没有退单" of its own takes the hint's place.
    app.store().reply("0414", {{"repCode", "00"}, {"refundlist", Json::array({{{"rbId", "7"}}})}});
    ASSERT_TRUE(app.tap("提交申请"));

    auto submit = app.store().lastRequest("0413");
    ASSERT_TRUE(submit);
    EXPECT_EQ(submit->path, "/app/refund/produceRefund.action");
    EXPECT_EQ(submit->field("user"), "1024");
    EXPECT_EQ(submit->field("community"), "1");
    EXPECT_EQ(submit->field("orderId"), "88");
    // The chosen type is the second in the list, whose bdId is 2.
    EXPECT_EQ(submit->field("bdId"), "2");
    EXPECT_EQ(submit->field("questionDesc"), "尺码不合适");
    // Each goods is sent as orderDetailId,quantity and joined by |, including the goods set to 0.
    EXPECT_EQ(submit->field("productInfo"), "1021,2|1022,0");
    EXPECT_EQ(app.hints(), std::vector<std::string>{"操作成功"});
    auto list = app.top<AfterListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->where, 2);
}

TEST_F(ApplyAfterSalesTest, WithoutATypeNothingIsSent) {
    // application(0) sends an empty type list, so no type can be chosen and the check blocks the
    // submit.
    screen = openApplication(application(0));
    showFooter();
    ASSERT_TRUE(app.tap("提交申请"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"请选择售后原因"});
    EXPECT_EQ(app.store().requestCount("0413"), 0u);
}

TEST_F(ApplyAfterSalesTest, OnlyOneTypeIsChosenAndARebuiltFooterKeepsWhatWasEntered) {
    screen = openApplication();
    ASSERT_TRUE(app.tapImage("subtractButton", 0));
    showFooter();
    ASSERT_TRUE(app.tap("退货退款"));
    ASSERT_TRUE(app.tap("仅退款"));
    // The third button (index 2) is chosen, and choosing it clears the first button's highlight.
    EXPECT_EQ(screen->number, ApplyAfterSalesViewController::kTypeTag + 2);
    EXPECT_EQ(typeButton(0)->backgroundColor(), platform::Color::clear());
    ASSERT_TRUE(app.typeInto(0, "漏液"));
    app.keys("\n");

    // Scrolling away and back makes the footer anew.
    screen->tableView->reloadData();
    screen->tableView->layoutIfNeeded();
    // The rebuilt footer must restore the description, the total and the chosen button's colours
    // from the screen's own fields.
    ASSERT_TRUE(typeButton(2));
    EXPECT_EQ(screen->describeText->text(), "漏液");
    EXPECT_EQ(money(), "￥15.75");
    EXPECT_EQ(typeButton(2)->backgroundColor(), platform::Color::rgb(251, 124, 175));
    EXPECT_EQ(typeButton(2)->tintColor(), platform::Color::white());
}

TEST_F(ApplyAfterSalesTest, TheKeyboardLiftsTheTableByWhatItCovers) {
    screen = openApplication();
    showFooter();
    ASSERT_TRUE(app.typeInto(0, "a"));
    const auto view = screen->view()->frameInWindow();
    const double keyboardTop = platform::Screen::main().height() - 216;
    // The table moves up by how far the view's bottom lies below the keyboard top, which is 216
    // points above the screen's bottom.
    EXPECT_DOUBLE_EQ(screen->tableView->frame().y(), -(view.y() + view.height() - keyboardTop));
    // The return key ends editing without a line break.
    ASSERT_TRUE(app.keys("\n"));
    EXPECT_EQ(screen->describeText->text(), "a");
    EXPECT_DOUBLE_EQ(screen->tableView->frame().y(), 0);
}

TEST_F(ApplyAfterSalesTest, SevenTypesLieInThreeRows) {
    screen = openApplication(application(7));
    // Three types fit in a row, so seven types need ceil(7/3) = 3 rows, and the footer is 425 plus
    // 45 per row.
    EXPECT_EQ(screen->typeRows(), 3);
    EXPECT_DOUBLE_EQ(*screen->heightForFooterInSection(*screen->tableView, 0), 425 + 135);
    showFooter();
    ASSERT_TRUE(typeButton(6));
    // The seventh button sits in row 2: 50 + 45 × 2 + 15 = 155.
    EXPECT_DOUBLE_EQ(typeButton(6)->frame().y(), 50 + 45 * 2 + 15);
    // The sixth button is in the third column: two thirds of the screen width plus a 20 point
    // inset.
    EXPECT_DOUBLE_EQ(typeButton(5)->frame().x(), 2 * platform::Screen::main().width() / 3 + 20);
    ASSERT_TRUE(app.tap("退差价"));
    app.swipe(187, 200, 0, -2000);
    ASSERT_TRUE(app.tapImage("subtractButton", 0));
    // Saves a picture of the screen for a person to look at; nothing is asserted on it.
    app.writePicture(::testing::TempDir() + "apply-after-sales.png");
}

TEST_F(ApplyAfterSalesTest, BadRepliesGiveNoRowsNoTypesAndNoProductInfo) {
    Json reply = application();
    reply.erase("productList");
    // With no productList and a string in place of the type array, both arrays are expected to
    // stay empty and productInfo to give nothing.
    reply["refundTypeList"] = "退货退款";
    screen = openApplication(reply);
    EXPECT_TRUE(screen->dataArray.empty());
    EXPECT_TRUE(screen->refundArray.empty());
    EXPECT_FALSE(screen->productInfo());
    EXPECT_EQ(screen->numberOfRowsInSection(*screen->tableView, 0), 0);

    Json abc = application();
    // One goods has a non-number count and the other entry is not an object. Only the object is
    // kept, and plus leaves "abc" unchanged.
    abc["productList"] = Json::array({goods("1021", "湿巾", "10.50", "abc"), "not a goods"});
    app.store().reply("0409", abc);
    // Going back and opening a new screen makes its load use the new reply.
    app.back();
    screen = open(ApplyAfterSalesViewController::create(FXMyOrderModel::create()));
    ASSERT_EQ(screen->dataArray.size(), 1u);
    ASSERT_TRUE(app.tapImage("addButton", 0));
    EXPECT_EQ(screen->dataArray[0]->afterSalesNumber, "abc");
}

TEST_F(ApplyAfterSalesTest, AnotherAppearanceLoadsAgainWithoutRepeatingGoods) {
    screen = openApplication();
    auto nav = screen->navigationController();
    // Covering and uncovering the screen triggers a second load. The goods must be replaced, not
    // appended, and quantities come back to the bought counts.
    nav->pushViewController(std::make_shared<platform::ViewController>(), false);
    app.settle();
    nav->popViewControllerAnimated(false);
    app.settle();
    EXPECT_EQ(app.store().requestCount("0409"), 2u);
    EXPECT_EQ(screen->dataArray.size(), 2u);
    EXPECT_EQ(screen->productInfo(), "1021,2|1022,1");
}

struct Refusal {
    const char* name;
    Json reply;
    const char* alertMessage;
};

class ApplyAfterSalesRefusalTest : public ApplyAfterSalesTest,
                                   public ::testing::WithParamInterface<Refusal> {};

TEST_P(ApplyAfterSalesRefusalTest, TheLoadShowsTheStandardReaction) {
    screen = openApplication(GetParam().reply);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, GetParam().alertMessage);
    // A refused load builds no table.
    EXPECT_FALSE(screen->tableView);
}

// Another code alerts with the server's message, while code 03 asks the member to log in instead.
INSTANTIATE_TEST_SUITE_P(Replies, ApplyAfterSalesRefusalTest,
                         ::testing::Values(Refusal{"Refused",
                                                   {{"repCode", "01"}, {"repMsg", "订单不可售后"}},
                                                   "订单不可售后"},
                                           Refusal{"SessionEnded",
                                                   {{"repCode", "03"}, {"repMsg", "请重新登录"}},
                                                   "你还没有登录，请问是否登录"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplyAfterSalesTest, ANetworkFailureKeepsTheEntries) {
    screen = openApplication();
    showFooter();
    ASSERT_TRUE(app.tap("换货"));
    // The connection is dropped on submit. The screen, its chosen type (index 1) and the entries
    // must all remain.
    app.store().fault("0413", Fault::closeConnection());
    ASSERT_TRUE(app.tap("提交申请"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(app.topScreen(), "ApplyAfterSalesViewController");
    EXPECT_EQ(screen->number, ApplyAfterSalesViewController::kTypeTag + 1);
}

}  // namespace
