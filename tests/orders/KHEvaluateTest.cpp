/*
 * Tests the order evaluation screen, where the member gives each goods a star score, a comment and
 * up to five photos, then posts. Helpers build an order from goods ids, a solid-colour test photo
 * and upload replies. The fixture resets the camera, stubs the post, and opens the evaluation over
 * a plain controller that stands in for the order list. Photos go through the album picker, and
 * each upload reply's address is added to that goods' photo list. The post sends one score,
 * comment and image field per goods id. Tests also cover the photo viewer, the placeholder text,
 * bad upload replies, failed posts, and posting from a detail presented over the tab bar.
 */
#include <string>
#include <vector>

#include "AfterSalesFixture.h"
#include "orders/KHEvaluateTableViewCell.h"
#include "orders/KHEvaluateViewController.h"
#include "platform/kits/Camera.h"
#include "platform/ui/BitmapContext.h"
#include "platform/ui/PictureCoding.h"

using support::Fault;

namespace {

using Json = nlohmann::ordered_json;

// Order 5001 with one product per id; ids may repeat.
std::shared_ptr<FXMyOrderModel> order(std::vector<std::string> goodsIds) {
    auto model = FXMyOrderModel::create();
    model->orderId = "5001";
    for (const auto& id : goodsIds) {
        auto goods = ProductModel::create();
        goods->productID = id;
        goods->productImage = "http://127.0.0.1:1/goods" + id + ".png";
        model->listData.push_back(goods);
    }
    return model;
}

// A 300 × 200 solid-colour image; its JPEG form is compared byte for byte with the uploaded data.
platform::Image photo() {
    platform::BitmapContext context(300, 200);
    context.fill(platform::Color::rgb(250, 120, 170), {0, 0, 300, 200});
    return context.image();
}

std::string photoAddress(int n) {
    return "http://127.0.0.1:1/evaluation/" + std::to_string(n) + ".jpg";
}

// A success reply whose listData.gevalimg holds photo n's address.
Json uploaded(int n) {
    return {{"repCode", "00"}, {"repMsg", ""}, {"listData", {{"gevalimg", photoAddress(n)}}}};
}

class KHEvaluateTest : public AfterSalesTest {
  protected:
    KHEvaluateTest() {
        // The camera is reset both before and after each test, so a test that turns the camera off
        // does not affect later tests.
        platform::Camera::shared().reset();
        app.store().reply("member_order/evaluate_add",
                          {{"repCode", "00"}, {"repMsg", "评价成功"}, {"listData", Json::array()}});
    }
    ~KHEvaluateTest() override { platform::Camera::shared().reset(); }

    // Opens the evaluation over a list, as the order list does.
    std::shared_ptr<KHEvaluateViewController> openEvaluation(std::vector<std::string> goodsIds = {
                                                                 "101", "102"}) {
        EXPECT_TRUE(app.launch());
        list = std::make_shared<platform::ViewController>();
        // Pushing the list first gives the evaluation a screen to return to after posting.
        open(list);
        screen = open(KHEvaluateViewController::create(order(std::move(goodsIds))));
        // The order list below hides the tab bar.
        screen->setTabBarHidden(true);
        app.settle();
        return screen;
    }
    std::shared_ptr<platform::ImagePickerController> picker() {
        // Null when nothing is presented, or when what is presented is not a picker.
        return std::dynamic_pointer_cast<platform::ImagePickerController>(
            screen->presentedViewController());
    }
    // Adds a photo to the goods of row `row` (counting the add tiles shown), answered with `reply`.
    void addPhoto(long tile, const Json& reply) {
        ASSERT_TRUE(app.tapImage("addResumeImage", tile));
        ASSERT_TRUE(app.tap("从手机相册"));
        ASSERT_TRUE(picker());
        // The reply is stubbed before the pick, because picking starts the upload.
        app.store().reply("member_order/up_gevalimg", reply);
        picker()->pickImage(photo());
        app.settle();
    }
    std::vector<std::string> photosOf(std::size_t goods) {
        // at() throws for a goods index past the order's goods.
        return screen->dataArray.at(goods)->evaluationImageURLArray;
    }
    void post() {
        // Scrolls far enough down for the post button at the bottom to be on screen.
        app.swipe(40, 300, 0, 3000);
        ASSERT_TRUE(app.tap("发表评价"));
    }

    std::shared_ptr<platform::ViewController> list;
    std::shared_ptr<KHEvaluateViewController> screen;
};

TEST_F(KHEvaluateTest, PostsTheStarsTheTextAndThePhotosOfEachGoods) {
    openEvaluation();
    EXPECT_TRUE(app.isShowing(KHEvaluateTableViewCell::kPlaceholder));
    // Stars are counted across all cells, so index 2 is the third star of the first goods: score
    // 3.
    ASSERT_TRUE(app.tapImage("evaluationYES", 2));  // the third star of the first goods
    ASSERT_TRUE(app.typeInto(0, "很好用"));
    addPhoto(0, uploaded(1));
    addPhoto(0, uploaded(2));
    EXPECT_EQ(photosOf(0), (std::vector<std::string>{photoAddress(1), photoAddress(2)}));
    app.writePicture(::testing::TempDir() + "evaluation.png");

    auto upload = app.store().lastRequest("member_order/up_gevalimg");
    ASSERT_TRUE(upload);
    // Store and user come first, then two imgFile parts with the same JPEG bytes: one with no file
    // name and one named iconImg.png.
    ASSERT_EQ(upload->parts.size(), 4u);
    EXPECT_EQ(upload->parts[0].name, "store_id");
    EXPECT_EQ(upload->parts[0].data, "1");
    EXPECT_EQ(upload->parts[1].name, "userid");
    EXPECT_EQ(upload->parts[1].data, "1024");
    EXPECT_EQ(upload->parts[2].name, "imgFile");
    EXPECT_EQ(upload->parts[2].fileName, "");
    EXPECT_EQ(upload->parts[3].name, "imgFile");
    EXPECT_EQ(upload->parts[3].fileName, "iconImg.png");
    EXPECT_EQ(upload->parts[3].contentType, "imgFile");
    EXPECT_EQ(upload->parts[2].data, upload->parts[3].data);
    EXPECT_EQ(upload->parts[3].data.substr(0, 2), "\xFF\xD8");  // a JPEG
    // The upload is expected to be the photo compressed at quality 0.1.
    EXPECT_EQ(upload->parts[3].data, platform::jpegRepresentation(photo(), 0.1));

    post();
    auto sent = app.store().lastRequest("member_order/evaluate_add");
    ASSERT_TRUE(sent);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& [key, value] : sent->form) fields.emplace_back(key, value);
    // Fields keep their insertion order. The untouched second goods keeps the default score 5 with
    // an empty comment and no images, and image addresses are joined with |.
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{
                          {"order_id", "5001"},
                          {"userid", "1024"},
                          {"store_id", "1"},
                          {"goods[101][score]", "3"},
                          {"goods[101][comment]", "很好用"},
                          {"goods[101][imgs]", photoAddress(1) + "|" + photoAddress(2)},
                          {"goods[102][score]", "5"},
                          {"goods[102][comment]", ""},
                          {"goods[102][imgs]", ""}}));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"发表成功"});
    // Posting returns to the list beneath the evaluation.
    EXPECT_EQ(app.topViewController(), list);
}

TEST_F(KHEvaluateTest, TextBeingTypedReachesItsRecordBeforeAStarReloadsTheRows) {
    openEvaluation();
    ASSERT_TRUE(app.typeInto(0, "宝宝很喜欢"));
    // Index 3 is the fourth star of the first goods, score 4. The reload must not lose the text
    // still being edited.
    ASSERT_TRUE(app.tapImage("evaluationYES", 3));
    EXPECT_EQ(screen->dataArray[0]->evaluationDesc, "宝宝很喜欢");
    EXPECT_EQ(screen->dataArray[0]->evaluationNum, "4");
    EXPECT_TRUE(app.isShowing("宝宝很喜欢"));
    // Pressing return also ends editing and keeps no line break.
    ASSERT_TRUE(app.typeInto(0, "好"));
    ASSERT_TRUE(app.keys("\n"));
    EXPECT_EQ(screen->dataArray[0]->evaluationDesc, "好");
}

TEST_F(KHEvaluateTest, TypedTextShowsInTheTextColourAndThePlaceholderInGrey) {
    openEvaluation();
    // Scrolls the goods' row into view before reading its cell, because rows off screen have no
    // cell.
    auto box = [&](long goods) {
        const auto path = platform::IndexPath::forRow(0, goods);
        screen->tabView->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::None);
        screen->tabView->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<KHEvaluateTableViewCell>(screen->tabView->cellForRowAtIndexPath(path));
        return cell ? cell->textView : nullptr;
    };
    ASSERT_TRUE(box(0) && box(1));
    EXPECT_EQ(box(0)->text(), KHEvaluateTableViewCell::kPlaceholder);
    EXPECT_EQ(box(0)->textColor(), platform::Color::gray());
    ASSERT_TRUE(app.typeInto(0, "很好用"));
    EXPECT_EQ(box(0)->textColor(), platform::Color::black());  // while typing
    ASSERT_TRUE(app.tapImage("evaluationYES", 3));             // a star reloads the rows
    EXPECT_EQ(box(0)->text(), "很好用");
    EXPECT_EQ(box(0)->textColor(), platform::Color::black());
    EXPECT_EQ(box(1)->text(), KHEvaluateTableViewCell::kPlaceholder);
    EXPECT_EQ(box(1)->textColor(), platform::Color::gray());
}

TEST_F(KHEvaluateTest, TheViewerDeletesPhotosAndClosesWithTheLast) {
    openEvaluation({"101"});
    addPhoto(0, uploaded(1));
    addPhoto(0, uploaded(2));
    // Tapping a photo opens the viewer with all the photos of that goods.
    ASSERT_TRUE(app.tapImage(photoAddress(2)));
    EXPECT_FALSE(screen->collectionView->isHidden());
    EXPECT_EQ(screen->collectionDataArray.size(), 2u);
    app.writePicture(::testing::TempDir() + "evaluation-viewer.png");

    ASSERT_TRUE(app.tap("删除"));
    EXPECT_FALSE(screen->collectionView->isHidden());
    // Deleting keeps the viewer open while photos remain.
    EXPECT_EQ(photosOf(0), std::vector<std::string>{photoAddress(2)});
    ASSERT_TRUE(app.tap("删除"));
    // The last deletion hides the viewer.
    EXPECT_TRUE(screen->collectionView->isHidden());
    EXPECT_TRUE(photosOf(0).empty());

    post();
    EXPECT_EQ(app.store().lastRequest("member_order/evaluate_add")->field("goods[101][imgs]"), "");
    EXPECT_EQ(app.store().requestCount("member_order/up_gevalimg"),
              2u);  // nothing is sent for a deletion
}

TEST_F(KHEvaluateTest, FivePhotosLeaveNoAddTile) {
    openEvaluation({"101"});
    for (int n = 1; n <= 5; ++n) addPhoto(0, uploaded(n));
    EXPECT_EQ(photosOf(0).size(), 5u);
    // At five photos the add tile is gone, so the tap finds no image.
    EXPECT_FALSE(app.tapImage("addResumeImage", 0));
    // A page tapped outside its button closes the viewer.
    ASSERT_TRUE(app.tapImage(photoAddress(3)));
    ASSERT_TRUE(app.press(100, 300));
    EXPECT_TRUE(screen->collectionView->isHidden());
}

TEST_F(KHEvaluateTest, UploadRepliesWithoutAnAddressAddNoPhotoAndSayNothing) {
    // Covers a refusal, no listData, an empty array, an empty address and a missing gevalimg key.
    // All are expected to be dropped quietly, unlike a refused post.
    const std::vector<Json> replies{
        {{"repCode", "01"}, {"repMsg", "上传失败"}},
        {{"repCode", "00"}, {"repMsg", ""}},
        {{"repCode", "00"}, {"repMsg", ""}, {"listData", Json::array()}},
        {{"repCode", "00"}, {"repMsg", ""}, {"listData", {{"gevalimg", ""}}}},
        {{"repCode", "00"}, {"repMsg", ""}, {"listData", {{"other", "x"}}}},
    };
    openEvaluation({"101"});
    for (const auto& reply : replies) {
        addPhoto(0, reply);
        EXPECT_TRUE(photosOf(0).empty()) << reply.dump();
        EXPECT_FALSE(app.alert()) << reply.dump();
        EXPECT_TRUE(app.hints().empty()) << reply.dump();
    }
}

TEST_F(KHEvaluateTest, APictureThatIsNoImageLeavesThePickerOpenAndNoCameraShowsTheHint) {
    openEvaluation({"101"});
    ASSERT_TRUE(app.tapImage("addResumeImage", 0));
    ASSERT_TRUE(app.tap("从手机相册"));
    // A missing file is not an image: the command reports an error and the picker stays open.
    EXPECT_EQ(app.command("photo /nonexistent.png").rfind("error", 0), 0u);
    EXPECT_TRUE(picker());
    ASSERT_EQ(app.command("photo cancel").rfind("ok", 0), 0u);
    EXPECT_FALSE(picker());

    // With the camera off, choosing to take a photo shows the hint and opens no picker.
    platform::Camera::shared().setAvailable(false);
    ASSERT_TRUE(app.tapImage("addResumeImage", 0));
    ASSERT_TRUE(app.tap("拍照"));
    EXPECT_FALSE(picker());
    EXPECT_EQ(app.hints(), std::vector<std::string>{"当前设备不支持拍照"});
    EXPECT_EQ(app.store().requestCount("member_order/up_gevalimg"), 0u);
}

TEST_F(KHEvaluateTest, ARefusedOrFailedPostKeepsEverything) {
    openEvaluation({"101"});
    // Index 1 is the second star, score 2, which must survive both failures below.
    ASSERT_TRUE(app.tapImage("evaluationYES", 1));
    app.store().reply("member_order/evaluate_add", {{"repCode", "01"}, {"repMsg", "该订单已评价"}});
    post();
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "该订单已评价");
    app.tapAlertButton(0);
    EXPECT_EQ(app.topViewController(), screen);

    // After the alert, a dropped connection gives the network hint instead.
    app.store().fault("member_order/evaluate_add", Fault::closeConnection());
    ASSERT_TRUE(app.tap("发表评价"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(screen->dataArray[0]->evaluationNum, "2");
    EXPECT_EQ(app.topViewController(), screen);
}

TEST_F(KHEvaluateTest, CommentsAndRepeatedGoodsBecomeTheFieldsADictionaryWouldHold) {
    // Goods 7 appears twice. Fields are written as into a dictionary, so the later 7 overwrites
    // the earlier one's values, while its keys stay where 7 first appeared.
    auto evaluation = KHEvaluateViewController::create(order({"7", "8", "7"}));
    evaluation->dataArray[0]->evaluationNum = "1";
    evaluation->dataArray[0]->evaluationDesc = "先买的";
    // A comment of only blanks is sent as empty.
    evaluation->dataArray[1]->evaluationDesc = " \n ";
    evaluation->dataArray[2]->evaluationDesc = "后买的";
    evaluation->dataArray[2]->evaluationImageURLArray = {"a", "b", "c"};
    // The first 7's score of 1 is replaced by the later 7's default score of 5.
    EXPECT_EQ(evaluation->evaluationFields().items(),
              (std::vector<std::pair<std::string, std::string>>{{"goods[7][score]", "5"},
                                                                {"goods[7][comment]", "后买的"},
                                                                {"goods[7][imgs]", "a|b|c"},
                                                                {"goods[8][score]", "5"},
                                                                {"goods[8][comment]", ""},
                                                                {"goods[8][imgs]", ""}}));
    // Placeholder text counts as no comment.
    evaluation->dataArray[1]->evaluationDesc = KHEvaluateTableViewCell::kPlaceholder;
    EXPECT_EQ(*evaluation->evaluationFields().find("goods[8][comment]"), "");
}

TEST_F(KHEvaluateTest, OverADetailOpenedFromAPushMessageThePostReturnsToTheDetail) {
    ASSERT_TRUE(app.launch());
    auto detail = std::make_shared<platform::ViewController>();
    // Presents a navigation controller over the tab bar, as a detail opened from a push message
    // would be; the evaluation is pushed onto it.
    auto nav = std::make_shared<platform::NavigationController>(detail);
    app.topViewController()->presentViewController(nav, false);
    app.settle();
    screen = KHEvaluateViewController::create(order({"101"}));
    nav->pushViewController(screen, false);
    app.settle();
    post();
    EXPECT_EQ(app.hints(), std::vector<std::string>{"发表成功"});
    // Posting pops back to the detail, the controller below the evaluation.
    EXPECT_EQ(app.topViewController(), detail);
}

}  // namespace
