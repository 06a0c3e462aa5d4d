/*
 * Tests for the profile screen, driven through a scripted app. A canned reply to the member lookup
 * loads the screen. Taps, alert-text commands and clock advances then make the edits. Each test
 * checks the table's detail texts and the fields of the requests the store recorded. The helper
 * `profile` merges overrides into a complete default record, so each case changes only the keys it
 * names. Two picture helpers make a solid bitmap and read one pixel's alpha, which shows where a
 * photo lands inside the square thumbnail.
 */
#include "MemberAccountFixture.h"

#include "account/BabyConstellationViewController.h"
#include "account/KNPersonInfoController.h"
#include "account/KNSexController.h"
#include "platform/kits/Camera.h"
#include "platform/kits/ImagePickerController.h"
#include "platform/ui/BitmapContext.h"
#include "platform/ui/PictureCoding.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::Image;

// Builds a lookup reply with repCode "00", which these tests treat as success. For example,
// profile({{"baby_birthday", ""}}) keeps the other six default keys and blanks only the birthday.
Json profile(Json changes = Json::object()) {
    Json data = {{"member_truename", "小禾妈妈"}, {"member_avatar", "http://127.0.0.1:1/avatar/1024.png"},
                 {"member_sex", "2"},            {"baby_birthday", "2024-03-05"},
                 {"baby_parents", "妈妈"},        {"baby_sex", "1"},
                 {"baby_star", "双鱼星座"}};
    // An override replaces a default of the same key, and a key absent from the defaults is added.
    for (auto& [key, value] : changes.items()) data[key] = value;
    return {{"repCode", "00"}, {"listData", data}};
}

// A picture of one opaque colour.
Image photo(int width, int height) {
    platform::BitmapContext context(width, height);
    // The fill rectangle covers the whole context, so every pixel is opaque; a transparent pixel
    // in a thumbnail therefore lies outside the photo.
    context.fill(platform::Color::rgb(250, 120, 170), {0, 0, static_cast<double>(width), static_cast<double>(height)});
    return context.image();
}

std::uint8_t alphaAt(const Image& image, int x, int y) {
    // Pixels are row-major ARGB words, so (x, y) sits at y * width + x and the top byte is alpha.
    // For example, (50, 23) in a 100-wide bitmap is index 2350. The caller keeps x and y inside
    // the bitmap.
    return static_cast<std::uint8_t>(image.bitmap()->argb[static_cast<std::size_t>(y * image.bitmap()->width + x)] >> 24);
}

class PersonInfoTest : public MemberAccountTest {
protected:
    // The reply is registered before the screen is created, so the first load finds it.
    std::shared_ptr<KNPersonInfoController> openProfile(Json reply = profile()) {
        app.store().reply("member_index/member", std::move(reply));
        return open(KNPersonInfoController::create());
    }
    // Lays the UI out first so the cell reflects the latest reload. A missing cell or label yields
    // "?", which fails the comparison instead of crashing.
    std::string detail(long section, long row) {
        app.ui().layout();
        auto cell = screen->tableView->cellForRowAtIndexPath({section, row});
        return cell && cell->detailTextLabel() ? cell->detailTextLabel()->text() : "?";
    }
    // The avatar view as the table shows it now (each reload makes a new one).
    std::shared_ptr<platform::ImageView> avatar() {
        app.ui().layout();
        return screen->iconImg;
    }
    std::shared_ptr<platform::ImagePickerController> picker() {
        // Null when nothing, or something other than a picker, is presented; tests use this to see
        // that the picker has been dismissed.
        return std::dynamic_pointer_cast<platform::ImagePickerController>(screen->presentedViewController());
    }
    std::shared_ptr<KNPersonInfoController> screen;
};

// Row map used throughout: section 0 rows 1-2 hold the nickname and member sex, and section 1 rows
// 0-3 hold birthday, parents, star sign and baby sex. Code "2" shows 女 and "1" shows 男.
TEST_F(PersonInfoTest, TheProfileLoadsOnceAndShowsItsValues) {
    screen = openProfile();
    EXPECT_EQ(sent("member_index/member"), (support::Fields{{"store_id", "7"}, {"userid", "1024"}}));
    EXPECT_FALSE(app.hud());
    EXPECT_EQ(detail(0, 1), "小禾妈妈");
    EXPECT_EQ(detail(0, 2), "女");
    EXPECT_EQ(detail(1, 0), "2024-03-05");
    EXPECT_EQ(detail(1, 1), "妈妈");
    EXPECT_EQ(detail(1, 2), "双鱼星座");
    EXPECT_EQ(detail(1, 3), "男");
    EXPECT_TRUE(app.isShowing("------------  宝宝资料  ------------"));
    EXPECT_EQ(avatar()->requestedURL(), "http://127.0.0.1:1/avatar/1024.png");
}

TEST_F(PersonInfoTest, UnknownSexCodesShowSecretAndAreSentAsThree) {
    // Zero, empty and the out-of-range nine all fall to the secret label. Saving only the nickname
    // still sends member_sex "3" for them.
    for (const char* code : {"0", "", "9"}) {
        SCOPED_TRACE(code);
        screen = openProfile(profile({{"member_sex", code}, {"baby_sex", code}}));
        EXPECT_EQ(detail(0, 2), "保密");
        EXPECT_EQ(detail(1, 3), "保密");
        ASSERT_TRUE(app.tap("小禾妈妈"));
        // rfind(prefix, 0) == 0 is a starts-with test on the command's answer.
        ASSERT_TRUE(app.command("alert-text 禾妈").rfind("ok", 0) == 0);
        app.store().reply("member_index/up_member", {{"repCode", "00"}});
        ASSERT_TRUE(app.tapAlertButton(1));
        EXPECT_EQ(sent("member_index/up_member"),
                  (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"member_truename", "禾妈"}, {"member_sex", "3"}}));
        EXPECT_EQ(app.hints(), std::vector<std::string>{"修改成功"});
        // Lets the success hint expire before going back, so each round opens a fresh screen with
        // an empty hint list.
        ASSERT_TRUE(app.advance(3));
        ASSERT_TRUE(app.back());
    }
}

TEST_F(PersonInfoTest, AFailedLoadLeavesPlaceholdersAndTheUpdateLeavesOutWhatIsNotHeld) {
    // With the lookup failing, the screen keeps its placeholders and the bundled "user" picture.
    app.store().fault("member_index/member", support::Fault::httpStatus(500));
    screen = openProfile();
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_FALSE(app.hud());
    EXPECT_EQ(detail(0, 1), "请输入昵称");
    EXPECT_EQ(detail(0, 2), "请选择性别");
    EXPECT_EQ(avatar()->image(), Image::named("user"));

    ASSERT_TRUE(app.tap("请输入昵称"));
    ASSERT_TRUE(app.command("alert-text 禾妈").rfind("ok", 0) == 0);
    ASSERT_TRUE(app.tapAlertButton(1));
    // No sex was loaded, so the update carries the nickname without member_sex.
    EXPECT_EQ(sent("member_index/up_member"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"member_truename", "禾妈"}}));

    // An empty entry drops the nickname and sends nothing.
    ASSERT_TRUE(app.tap("禾妈"));
    // The quotes carry two spaces through the command. A blank entry clears the nickname locally,
    // and the request count stays at one.
    ASSERT_TRUE(app.command("alert-text \"  \"").rfind("ok", 0) == 0);
    ASSERT_TRUE(app.tapAlertButton(1));
    EXPECT_EQ(app.store().requestCount("member_index/up_member"), 1u);
    EXPECT_EQ(detail(0, 1), "请输入昵称");

    // A star sign without a birthday: the baby update carries what is held.
    ASSERT_TRUE(app.tap("请选择宝宝星座"));
    // Choosing a sign pops back to the profile at once. The baby update then sends the sign alone,
    // because no birthday, parents or baby sex were loaded.
    ASSERT_TRUE(app.tap("射手星座"));
    EXPECT_EQ(app.topViewController(), screen);
    EXPECT_EQ(sent("member_index/up_baby_relationship"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"baby_star", "射手星座"}}));
    EXPECT_EQ(detail(1, 2), "射手星座");
}

TEST_F(PersonInfoTest, TheSexListSavesTheMemberGroup) {
    screen = openProfile();
    // The member-sex row, showing 女, pushes the sex list. Picking 男 pops back and sends code "1"
    // with the held nickname.
    ASSERT_TRUE(app.tap("女"));
    ASSERT_TRUE(app.top<KNSexController>());
    ASSERT_TRUE(app.tap("男"));
    EXPECT_EQ(app.topViewController(), screen);
    EXPECT_EQ(detail(0, 2), "男");
    EXPECT_EQ(sent("member_index/up_member"),
              (support::Fields{{"store_id", "7"}, {"userid", "1024"}, {"member_truename", "小禾妈妈"}, {"member_sex", "1"}}));
}

TEST_F(PersonInfoTest, TheBirthdayWheelSavesTheChosenDay) {
    screen = openProfile(profile({{"baby_birthday", ""}}));
    // Before the wheel is open the date command fails. Afterwards 2025-02-29 is rejected as a day
    // that does not exist.
    EXPECT_TRUE(app.command("date 2024-03-05").rfind("error", 0) == 0);
    ASSERT_TRUE(app.tap("请选择宝宝生日"));
    ASSERT_TRUE(app.command("date 2025-02-29").rfind("error", 0) == 0);
    ASSERT_TRUE(app.command("date 2023-11-30").rfind("ok", 0) == 0);
    // Tapping 清空 keeps the wheel open and sends nothing; only 完成 commits the choice.
    ASSERT_TRUE(app.tap("清空"));
    EXPECT_TRUE(app.isShowing("完成"));
    EXPECT_EQ(app.store().requestCount("member_index/up_baby_relationship"), 0u);
    ASSERT_TRUE(app.tap("完成"));
    EXPECT_FALSE(app.isShowing("完成"));
    EXPECT_EQ(detail(1, 0), "2023-11-30");
    // The commit sends the whole baby record: the chosen day plus the parents, sex and sign
    // already held.
    EXPECT_EQ(sent("member_index/up_baby_relationship"), (support::Fields{{"store_id", "7"},
                                                                         {"userid", "1024"},
                                                                         {"baby_birthday", "2023-11-30"},
                                                                         {"baby_parents", "妈妈"},
                                                                         {"baby_sex", "1"},
                                                                         {"baby_star", "双鱼星座"}}));
    ASSERT_TRUE(app.tap("2023-11-30"));
    // Reopening the wheel and cancelling closes it with the saved day unchanged.
    ASSERT_TRUE(app.tap("取消"));
    EXPECT_FALSE(app.isShowing("完成"));
    EXPECT_EQ(detail(1, 0), "2023-11-30");
}

TEST_F(PersonInfoTest, ThePictureIsFittedWholeIntoTheSquare) {
    struct Case {
        // Fitting scales by the longer side. A 400 x 200 picture becomes 100 x 50, centred with
        // 25-row strips above and below, so (50, 10) is transparent. A 200 x 400 picture leaves
        // 25-column strips, so (10, 50) is. A square fills everything.
        int w, h;
        int x, y;  // a pixel outside the picture (transparent), or -1
    };
    for (const Case& c : {Case{400, 200, 50, 10}, Case{200, 400, 10, 50}, Case{300, 300, -1, -1}}) {
        SCOPED_TRACE(c.w);
        const Image reduced = KNPersonInfoController::thumbnailWithImageWithoutScale(photo(c.w, c.h), {100, 100});
        ASSERT_TRUE(reduced.bitmap());
        EXPECT_EQ(reduced.bitmap()->width, 100);
        EXPECT_EQ(reduced.bitmap()->height, 100);
        EXPECT_EQ(alphaAt(reduced, 50, 50), 255);
        if (c.x >= 0) EXPECT_EQ(alphaAt(reduced, c.x, c.y), 0);
        else EXPECT_EQ(alphaAt(reduced, 1, 1), 255);
    }
    // The strips outside a 400 x 200 picture: rows 0-24 and 75-99.
    const Image wide = KNPersonInfoController::thumbnailWithImageWithoutScale(photo(400, 200), {100, 100});
    // Rows 23/26 and 73/76 sit just either side of the edges at 25 and 75, clear of any blended
    // boundary row.
    EXPECT_EQ(alphaAt(wide, 50, 23), 0);
    EXPECT_EQ(alphaAt(wide, 50, 26), 255);
    EXPECT_EQ(alphaAt(wide, 50, 73), 255);
    EXPECT_EQ(alphaAt(wide, 50, 76), 0);
    // An empty source image gives an empty result.
    EXPECT_FALSE(KNPersonInfoController::thumbnailWithImageWithoutScale(Image(), {100, 100}));
}

TEST_F(PersonInfoTest, AChosenPhotoGoesUpTwiceAsOneJpegAndStaysAfterAReload) {
    screen = openProfile();
    ASSERT_TRUE(tapView(avatar()));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->buttons, (std::vector<std::string>{"拍照", "从手机相册", "取消"}));
    ASSERT_TRUE(app.tap("从手机相册"));
    ASSERT_TRUE(picker());
    EXPECT_TRUE(picker()->allowsEditing);
    EXPECT_EQ(picker()->sourceType, platform::ImagePickerSourceType::PhotoLibrary);

    // The upload reply's listData is the new avatar address that a later reload must use.
    app.store().reply("member_index/upheadimg", {{"repCode", "00"}, {"listData", "http://127.0.0.1:1/avatar/new.png"}});
    picker()->pickImage(photo(400, 200));
    app.settle();
    EXPECT_FALSE(picker());
    auto upload = app.store().lastRequest("member_index/upheadimg");
    ASSERT_TRUE(upload);
    // The expected parts are store_id, then userid, then the same JPEG bytes twice under imgFile:
    // once plain, and once as the file iconImg.png with content type imgFile.
    ASSERT_EQ(upload->parts.size(), 4u);
    EXPECT_EQ(upload->parts[0].name, "store_id");
    EXPECT_EQ(upload->parts[1].name, "userid");
    const auto& plain = upload->parts[2];
    const auto& file = upload->parts[3];
    EXPECT_EQ(plain.name, "imgFile");
    EXPECT_EQ(plain.fileName, "");
    EXPECT_EQ(file.name, "imgFile");
    EXPECT_EQ(file.fileName, "iconImg.png");
    EXPECT_EQ(file.contentType, "imgFile");
    EXPECT_EQ(plain.data, file.data);
    const Image sentPicture = platform::imageWithData(file.data);
    ASSERT_TRUE(sentPicture.bitmap());
    EXPECT_EQ(sentPicture.size(), (platform::Size{100, 100}));
    // No alpha in JPEG: the strips above and below the photo are black.
    EXPECT_EQ(sentPicture.bitmap()->argb[5 * 100 + 50] & 0xFFFFFFu, 0u);
    EXPECT_EQ(app.hints(), std::vector<std::string>{"上传成功"});
    EXPECT_TRUE(avatar()->image().bitmap());

    // A reload rebuilds the avatar from the shop's new address, never the old one.
    ASSERT_TRUE(app.tap("2024-03-05"));
    ASSERT_TRUE(app.tap("完成"));
    EXPECT_EQ(avatar()->requestedURL(), "http://127.0.0.1:1/avatar/new.png");
    EXPECT_TRUE(avatar()->image().bitmap());
}

TEST_F(PersonInfoTest, NoPictureNoUpload) {
    screen = openProfile();
    // Cancelled, not an image, no camera.
    ASSERT_TRUE(tapView(avatar()));
    ASSERT_TRUE(app.tap("从手机相册"));
    // A path that cannot be read is rejected while the picker stays up; only cancel dismisses it.
    ASSERT_TRUE(app.command("photo /nonexistent.png").rfind("error", 0) == 0);
    EXPECT_TRUE(picker());
    ASSERT_TRUE(app.command("photo cancel").rfind("ok", 0) == 0);
    EXPECT_FALSE(picker());

    ASSERT_TRUE(tapView(avatar()));
    ASSERT_TRUE(app.tap("拍照"));
    ASSERT_TRUE(picker());
    EXPECT_EQ(picker()->sourceType, platform::ImagePickerSourceType::Camera);
    platform::ImagePickerMediaInfo movie;
    movie.mediaType = platform::kUTTypeMovie;
    // A movie chosen from the camera picker dismisses the picker without an upload.
    picker()->pickMedia(movie);
    app.settle();
    EXPECT_FALSE(picker());

    // Camera::shared is process-wide, so availability is restored before the test ends.
    platform::Camera::shared().setAvailable(false);
    ASSERT_TRUE(tapView(avatar()));
    ASSERT_TRUE(app.tap("拍照"));
    EXPECT_FALSE(picker());
    EXPECT_EQ(app.hints(), std::vector<std::string>{"当前设备不支持拍照"});
    platform::Camera::shared().setAvailable(true);
    EXPECT_EQ(app.store().requestCount("member_index/upheadimg"), 0u);
}

TEST_F(PersonInfoTest, AGuestChangesTheScreenButSendsNothing) {
    screen = openProfile();
    // Userid "0" counts as a guest: the choice shows on screen, no request goes out, and a login
    // prompt appears.
    app.setDefault("userid", "0");
    ASSERT_TRUE(app.tap("双鱼星座"));
    ASSERT_TRUE(app.tap("白羊星座"));
    EXPECT_EQ(detail(1, 2), "白羊星座");
    EXPECT_EQ(app.store().requestCount("member_index/up_baby_relationship"), 0u);
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
}

}  // namespace
