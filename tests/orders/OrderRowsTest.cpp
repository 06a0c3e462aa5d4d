#include <gtest/gtest.h>

#include "orders/FXMyOrderCell.h"
#include "orders/FXMyOrderDetailCell.h"
#include "orders/FXMyOrderModel.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "support/TempHome.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::IndexPath;
using platform::Rect;

class OrderRowsTest : public ::testing::Test {
protected:
    OrderRowsTest() {
        platform::Application::shared().reset();
        platform::Screen::main().setIPhone5();
    }
    ~OrderRowsTest() override { platform::Application::shared().reset(); }

    static std::shared_ptr<FXMyOrderModel> orderWith(std::size_t goods, const std::string& name = "宽口径玻璃奶瓶 240ml") {
        Json list = Json::array();
        for (std::size_t i = 0; i < goods; ++i)
            list.push_back({{"goods_id", i}, {"goods_image", "http://127.0.0.1:1/g" + std::to_string(i) + ".png"},
                            {"goods_name", name}});
        return FXMyOrderModel::fromOrderList({{"order_id", 7}, {"order_list", list}});
    }
    // The band's picture frames and its name label.
    static std::vector<Rect> pictures(const FXMyOrderCell& cell) {
        std::vector<Rect> out;
        for (const auto& view : cell.addImageView->subviews())
            if (std::dynamic_pointer_cast<platform::ImageView>(view)) out.push_back(view->frame());
        return out;
    }
    static std::shared_ptr<platform::Label> nameLabel(const FXMyOrderCell& cell) {
        for (const auto& view : cell.addImageView->subviews())
            if (auto label = std::dynamic_pointer_cast<platform::Label>(view)) return label;
        return nullptr;
    }
    support::TempHome home;
};

TEST_F(OrderRowsTest, AListEntryKeepsItsTextsAndItsAmountInTwoDecimals) {
    auto order = FXMyOrderModel::fromOrderList({{"order_sn", 8000000001},
                                                {"order_id", "101"},
                                                {"pay_sn", "P101"},
                                                {"state_type", 1},
                                                {"order_amount", "0.615"},
                                                {"order_list", Json::array({1, {{"goods_name", "婴儿纯棉连体衣 66码"}}})}});
    EXPECT_EQ(order->orderCode, "8000000001");
    EXPECT_EQ(order->orderId, "101");
    EXPECT_EQ(order->pay_sn, "P101");
    EXPECT_EQ(order->state(), 1);
    EXPECT_EQ(order->settlementAmount, "0.62");
    ASSERT_EQ(order->listData.size(), 1u);  // the entry that is no goods is skipped
    EXPECT_EQ(order->listData[0]->productName, "婴儿纯棉连体衣 66码");
    EXPECT_EQ(order->listData[0]->productImage, "(null)");

    auto bare = FXMyOrderModel::fromOrderList({{"order_amount", "abc"}, {"order_list", "none"}});
    EXPECT_EQ(bare->orderStatus, "(null)");
    EXPECT_EQ(bare->state(), 0);  // read as cancelled
    EXPECT_EQ(bare->settlementAmount, "0.00");
    EXPECT_TRUE(bare->listData.empty());
}

TEST_F(OrderRowsTest, AnOrderReplyFillsExactAmountsAndAlwaysAllowsAfterSales) {
    auto order = FXMyOrderModel::create();
    order->fillFromShowOrder({{"order_sn", "S1"},
                              {"state_type", "4"},
                              {"order_price", 1234567.89},
                              {"preferential_price", "10"},
                              {"actual_price", "89"},
                              {"goods_list", Json::array({{{"goods_img", "x"},
                                                          {"goods_num", 2},
                                                          {"goods_pay_price", "89"},
                                                          {"goods_sum", 178}}})}},
                             "55");
    EXPECT_EQ(order->orderId, "55");
    EXPECT_EQ(order->totalAmount, "1234567.89");
    EXPECT_EQ(order->discountAmount, "10.00");
    EXPECT_EQ(order->couponAmount, "10.00");
    EXPECT_EQ(order->goodsAmount, "1234577.89");
    EXPECT_EQ(order->settlementAmount, "89.00");
    EXPECT_EQ(order->refundFlag, "1");
    EXPECT_EQ(order->order_note, "(null)");
    ASSERT_EQ(order->listData.size(), 1u);
    EXPECT_EQ(order->listData[0]->nums, "2");
    EXPECT_EQ(order->listData[0]->productPrice, "89.00");
    EXPECT_EQ(order->listData[0]->goodsTotalAmount, "178.00");

    order->fillFromShowOrder({{"goods_list", "none"}}, "55");  // a later reply replaces the goods
    EXPECT_TRUE(order->listData.empty());
    EXPECT_EQ(order->totalAmount, "0.00");
}

TEST_F(OrderRowsTest, TheGoodsBandShowsUpToFourPicturesAndTheNameOnlyForOneGoods) {
    const struct {
        std::size_t goods;
        std::size_t pictures;
        bool nameShown, more;
    } cases[] = {{0, 0, true, false}, {1, 1, true, false}, {3, 3, false, true}, {7, 4, false, true}};
    FXMyOrderCell cell(platform::TableViewCellStyle::Default, "FXMyOrderCell");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goods);
        if (cell.addImageView) cell.addImageView->removeFromSuperview();
        cell.setMyOrderModel(orderWith(c.goods));
        auto frames = pictures(cell);
        ASSERT_EQ(frames.size(), c.pictures);
        for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], Rect(10 + 80.0 * double(i), 15, 70, 70));
        EXPECT_EQ(!nameLabel(cell)->isHidden(), c.nameShown);
        EXPECT_EQ(!cell.moreImg->isHidden(), c.more);
        EXPECT_EQ(cell.addImageView->frame(), Rect(0, 40, 320, 100));
    }
    // One goods: its name beside the picture, centred in the band; none: an empty label.
    cell.addImageView->removeFromSuperview();
    cell.setMyOrderModel(orderWith(1));
    auto name = nameLabel(cell);
    const double h = platform::TextMeasurer::shared().boundingSize(name->text(), name->font(), {230, 2000}).height;
    EXPECT_EQ(name->text(), "宽口径玻璃奶瓶 240ml");
    EXPECT_EQ(name->frame(), Rect(90, (100 - h) / 2, 230, h));
    cell.addImageView->removeFromSuperview();
    cell.setMyOrderModel(orderWith(0));
    EXPECT_EQ(nameLabel(cell)->text(), "");
    EXPECT_EQ(cell.contentView()->subviews().back(), cell.addImageView);
}

TEST_F(OrderRowsTest, RowButtonsReportTheirIndexPathOnlyToALivingDelegate) {
    struct Heard : FXMyOrderCellDelegate {
        std::vector<std::string> taps;
        void orderButtonDidClick(const IndexPath& p) override { taps.push_back("right " + std::to_string(p.section)); }
        void orderDelButtonDidClick(const IndexPath& p) override { taps.push_back("left " + std::to_string(p.section)); }
    };
    FXMyOrderCell cell(platform::TableViewCellStyle::Default, "FXMyOrderCell");
    EXPECT_TRUE(cell.orderDelButton->isHidden());
    EXPECT_FALSE(cell.orderButton->isHidden());
    cell.orderButtonDidClick();  // no delegate: nothing happens
    auto heard = std::make_shared<Heard>();
    cell.delegate = heard;
    cell.orderButtonDidClick();  // no index path yet
    cell.indexPath = IndexPath::forRow(0, 3);
    cell.orderButtonDidClick();
    cell.orderDelButtonDidClick();
    EXPECT_EQ(heard->taps, (std::vector<std::string>{"right 3", "left 3"}));
    heard.reset();
    cell.orderButtonDidClick();  // the owner is gone
}

TEST_F(OrderRowsTest, TheGoodsRowSwitchesBetweenGoodsAndControlRow) {
    FXMyOrderDetailCell cell(platform::TableViewCellStyle::Default, "FXMyOrderDetailCell");
    EXPECT_TRUE(cell.GoodsImg->isHidden());
    EXPECT_TRUE(cell.GoodsPrice->isHidden());
    EXPECT_TRUE(cell.GoodsCount->isHidden());
    EXPECT_TRUE(cell.GoodsDetail->isHidden());
    EXPECT_EQ(cell.preferentialDescribeLabel->frame(), Rect(100, 90, 210, 30));
    EXPECT_EQ(cell.GoodsPrice->frame(), Rect(240, 30, 70, 20));
    EXPECT_EQ(cell.GoodsDetail->frame(), Rect(250, 70, 60, 20));

    cell.setIsShowMoreButton(true);
    cell.moreButton->setText("还有2件商品");
    EXPECT_FALSE(cell.moreButton->isHidden());
    EXPECT_TRUE(cell.GoodsName->isHidden());
    cell.setIsHideMoreButton(true);
    EXPECT_EQ(cell.moreButton->text(), "收起");

    auto goods = ProductModel::create();
    goods->productName = "婴儿纯棉连体衣 66码";
    goods->productPrice = "59.90";
    goods->nums = "2";
    goods->goodsTotalAmount = "119.80";
    goods->goodsType = "9";
    cell.fillGoods(*goods);  // the reused control row becomes a goods row again
    EXPECT_TRUE(cell.moreButton->isHidden());
    for (const auto& view : {std::static_pointer_cast<platform::View>(cell.GoodsImg),
                             std::static_pointer_cast<platform::View>(cell.GoodsName),
                             std::static_pointer_cast<platform::View>(cell.GoodsPrice),
                             std::static_pointer_cast<platform::View>(cell.GoodsCount),
                             std::static_pointer_cast<platform::View>(cell.preferentialDescribeLabel),
                             std::static_pointer_cast<platform::View>(cell.GoodsDetail)})
        EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(cell.GoodsImg->frame(), Rect(10, 20, 80, 80));
    EXPECT_EQ(cell.GoodsPrice->text(), "￥59.90");
    EXPECT_EQ(cell.GoodsCount->text(), "x2");
    EXPECT_EQ(cell.preferentialDescribeLabel->text(), "小计：￥119.80");

    goods->goodsDiscountAmount = "5.00";
    goods->goodsType = "1";
    cell.fillGoods(*goods);
    EXPECT_TRUE(cell.GoodsDetail->isHidden());
    const auto line = *cell.preferentialDescribeLabel->attributedText();
    EXPECT_EQ(line.string(), "小计：￥119.80   优惠：￥5.00");
    const std::size_t firstBlank = platform::utf16Count("小计：￥119.80");
    EXPECT_EQ(line.attributesAt(firstBlank).color, platform::Color::rgb(251, 124, 175));
    EXPECT_EQ(line.attributesAt(firstBlank + 1).color, platform::Color::gray());
}

TEST_F(OrderRowsTest, TheNameIsCentredInTheUpperHundredPointsAndCutBeyondThem) {
    FXMyOrderDetailCell cell(platform::TableViewCellStyle::Default, "FXMyOrderDetailCell");
    cell.setName("", true);
    EXPECT_EQ(cell.GoodsName->frame(), Rect(100, 50, 140, 0));
    std::string longName;
    for (int i = 0; i < 30; ++i) longName += "宽口径玻璃奶瓶";
    cell.setName(longName, false);
    EXPECT_EQ(cell.GoodsName->frame(), Rect(100, 0, 140, 100));
}

}  // namespace
