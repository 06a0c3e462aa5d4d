/*
 * Shows and edits a two-section profile table: the member's avatar, nickname and sex, then the
 * baby's birthday, relationship, star sign and gender. The profile is fetched once when the view
 * loads and fills the held strings that cellForRowAtIndexPath reads, while dataArr holds the
 * labels and dataArr1 the placeholders, both indexed by the same section and row. Each edit (a
 * text prompt, the sex list, the birthday picker or the star sign and gender lists) writes its
 * held string and then calls saveDidClick or saveBabyInfoDidClick, which send only the non-empty
 * values of their group. An avatar comes from the camera or album, is fitted into a square picture
 * and uploaded as JPEG, and the birthday picker is built lazily on first use.
 */
#include "account/KNPersonInfoController.h"

#include "account/KNSexController.h"
#include "foundation/KNAlertView.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/BitmapContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PictureCoding.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

namespace {

// Side in points of the square that a chosen avatar is fitted into before upload.
constexpr double kAvatarSide = 100;
// JPEG quality on the 0 to 1 scale used for the avatar upload; this low value trades detail for a
// small upload.
constexpr double kJpegQuality = 0.1;

bool none(const std::string& value) { return QV_CommonTool::isEmpty(value); }

// The held text of a reply value ("%@"); a value that reads as empty is none.
std::string held(const nlohmann::ordered_json& data, const char* key) {
    const std::string text = textAt(data, key);
    return none(text) ? std::string() : text;
}

// Inverse of sexText for its three shown texts. Any other text, such as a baby gender title that
// is none of them, gives "", so the caller leaves the sex field out of its request.
std::string sexCode(const std::string& text) {
    if (text == "男") return "1";
    if (text == "女") return "2";
    if (text == "保密") return "3";
    return {};
}

}  // namespace

std::shared_ptr<KNPersonInfoController> KNPersonInfoController::create() {
    return std::shared_ptr<KNPersonInfoController>(new KNPersonInfoController());
}

// Two sections of three and four rows. dataArr holds the row titles and dataArr1 the placeholder
// shown when a value is none. The avatar row's placeholder is empty because that row shows a
// picture instead.
KNPersonInfoController::KNPersonInfoController()
    : dataArr{{"我的头像", "我的昵称", "性别"}, {"宝宝生日", "与宝宝关系", "宝宝星座", "宝宝性别"}},
      dataArr1{{"", "请输入昵称", "请选择性别"}, {"请选择宝宝生日", "请输入您与宝宝的关系", "请选择宝宝星座", "请选择宝宝性别"}} {}

std::string KNPersonInfoController::sexText(const std::string& code) {
    if (code == "2") return "女";
    if (code == "1") return "男";
    return "保密";
}

Image KNPersonInfoController::thumbnailWithImageWithoutScale(const Image& image, Size size) {
    if (image.isNull()) return {};
    const double W = size.width, H = size.height;
    const double w = image.size().width, h = image.size().height;
    // A zero or negative size on either side would divide by zero below, so it also gives none.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return {};
    BitmapContext context(W, H);
    context.fill(Color::clear(), Rect(0, 0, W, H));
    // The side that is relatively longer fills the box, and transparent bands take the rest.
    // Example: a 200 x 100 image into 100 x 100 has W/H = 1, which is at most w/h = 2, so drawn =
    // 100 * 100 / 200 = 50 and the image fills Rect(0, 25, 100, 50).
    if (W / H <= w / h) {
        const double drawn = W * h / w;
        context.drawImage(image, Rect(0, (H - drawn) / 2, W, drawn));
    } else {
        const double drawn = H * w / h;
        context.drawImage(image, Rect((W - drawn) / 2, 0, drawn, H));
    }
    return context.image();
}

// The picker is built on the first call. Its toolbar actions hold the screen only weakly, so the
// picker, which the screen owns, does not keep the screen alive, and an action that arrives after
// the screen is gone does nothing.
BirthdayPicker& KNPersonInfoController::picker() {
    if (!picker_) {
        std::weak_ptr<KNPersonInfoController> weak = sharedAs<KNPersonInfoController>();
        // call turns a member function pointer into one of these weakly bound closures.
        auto call = [weak](void (KNPersonInfoController::*method)()) {
            return [weak, method] {
                if (auto screen = weak.lock()) (screen.get()->*method)();
            };
        };
        picker_ = std::make_unique<BirthdayPicker>(
            view(),
            BirthdayPicker::Actions{call(&KNPersonInfoController::docancel), call(&KNPersonInfoController::doclear),
                                    call(&KNPersonInfoController::done)},
            std::nullopt);
    }
    return *picker_;
}

void KNPersonInfoController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setupTableView();
    tableArrayFromNetwork();
}

void KNPersonInfoController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void KNPersonInfoController::setupNav() {
    navigationItem().setTitle("个人资料");
    setupBackItem();
}

void KNPersonInfoController::setupTableView() {
    const auto frame = view()->frame();
    tableView = std::make_shared<TableView>(Rect(0, 0, frame.width(), frame.height() - 64), TableViewStyle::Grouped);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    tableView->setDataSource(sharedAs<TableViewDataSource>());
    tableView->setDelegate(sharedAs<TableViewDelegate>());
    view()->addSubview(tableView);
}

void KNPersonInfoController::tableArrayFromNetwork() {
    StandardOptions options;
    options.handlesSessionEnd = false;
    options.keepScreenAlive = true;
    auto self = sharedAs<KNPersonInfoController>();
    // The success handler holds the screen strongly, so the screen lives until the reply arrives.
    sendStandard(ShopRequest::storeApi("member_index", "member"), self, options, {.success = [self](const Json& reply) {
                     const Json* data = Envelope::listData(reply);
                     // The table is reloaded even when the reply has no object data, so every row
                     // then shows its placeholder.
                     if (data && data->is_object() && !data->empty()) {
                         self->nickName = held(*data, "member_truename");
                         self->nickNameURL = held(*data, "member_avatar");
                         // sexText maps any code other than "1" or "2", a missing one included, to
                         // 保密, so sexNumber always becomes "1", "2" or "3". For example, "0" gives
                         // 保密 and then "3".
                         self->sex = sexText(textAt(*data, "member_sex"));
                         self->sexNumber = sexCode(self->sex);
                         self->babyBirthday = held(*data, "baby_birthday");
                         self->babyRelationship = held(*data, "baby_parents");
                         self->babyGender = sexText(textAt(*data, "baby_sex"));
                         self->babyConstellation = held(*data, "baby_star");
                     }
                     self->tableView->reloadData();
                 }});
}

long KNPersonInfoController::numberOfSectionsInTableView(TableView&) { return static_cast<long>(dataArr.size()); }

long KNPersonInfoController::numberOfRowsInSection(TableView&, long section) {
    return static_cast<long>(dataArr[static_cast<std::size_t>(section)].size());
}

std::optional<double> KNPersonInfoController::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    // Only the avatar row is taller (80 points) to fit its 50-point round picture.
    return indexPath.section == 0 && indexPath.row == 0 ? 80 : 44;
}

std::optional<double> KNPersonInfoController::heightForHeaderInSection(TableView&, long section) {
    // Section 0 gets a header of practically no height. Section 1 gets 50 points for the label
    // made in viewForHeaderInSection.
    return section == 0 ? 1e-15 : 50;
}

std::optional<double> KNPersonInfoController::heightForFooterInSection(TableView&, long) { return 1e-13; }

std::shared_ptr<View> KNPersonInfoController::viewForHeaderInSection(TableView&, long section) {
    if (section != 1) return nullptr;
    auto label = std::make_shared<Label>(Rect(0, 0, Screen::main().width(), 50));
    label->setBackgroundColor(Color::clear());
    label->setText("------------  宝宝资料  ------------");
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::systemFont(16));
    label->setTextColor(Color::gray());
    return label;
}

// A new cell is built on each call, with no reuse. Building the avatar row also replaces iconImg
// with a fresh view and tap recognizer every time.
std::shared_ptr<TableViewCell> KNPersonInfoController::cellForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "KNPersonInfoController");
    const auto s = static_cast<std::size_t>(indexPath.section), r = static_cast<std::size_t>(indexPath.row);
    cell->textLabel()->setText(dataArr[s][r]);
    cell->textLabel()->setFont(Font::systemFont(15));
    cell->detailTextLabel()->setFont(Font::systemFont(15));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    if (s == 0 && r == 0) {
        iconImg = std::make_shared<ImageView>(Rect(0, 0, 50, 50));
        iconImg->setBackgroundColor(Color::gray());
        iconImg->layer().cornerRadius = 25;
        iconImg->setClipsToBounds(true);
        iconImg->setUserInteractionEnabled(true);
        iconImg->addGestureRecognizer(
            std::make_shared<TapGestureRecognizer>(this, &KNPersonInfoController::iconImgIBAction));
        // Before any upload the bundled "user" image is shown. After one, the uploaded picture
        // stands in while nickNameURL loads.
        const Image shown = uploaded_ ? uploaded_ : Image::named("user");
        if (none(nickNameURL)) iconImg->setImage(shown);
        else setImageWithURL(iconImg, nickNameURL, shown);
        cell->setAccessoryView(iconImg);
        return cell;
    }
    // Pointers to the held values by section and row. The nulls are the avatar row, which already
    // returned above, and a fourth member row that the table never has.
    const std::string* values[2][4] = {{nullptr, &nickName, &sex, nullptr},
                                       {&babyBirthday, &babyRelationship, &babyConstellation, &babyGender}};
    const std::string& value = *values[s][r];
    cell->detailTextLabel()->setText(none(value) ? dataArr1[s][r] : value);
    if (s == 1) {
        // The baby rows' detail labels are kept so that the selection handlers can set their text
        // directly without reloading the table.
        std::shared_ptr<Label>* labels[] = {&babyBirthdayLabel, &babyRelationshipLabel, &babyConstellationLabel,
                                            &babyGenderLabel};
        *labels[r] = cell->detailTextLabel();
    }
    return cell;
}

void KNPersonInfoController::reloadRow(long section, long row) {
    tableView->reloadRowsAtIndexPaths({IndexPath{section, row}}, TableViewRowAnimation::None);
}

// Shows an alert with cancel and confirm buttons. Only confirm runs entered, passing the text of
// the alert's first text field, or "" when it has none. The alert is captured weakly so that its
// own block does not keep it alive.
void KNPersonInfoController::askText(const std::string& message, std::function<void(const std::string&)> entered) {
    auto alert = KNAlertView::showMessage(message, std::string("提示"), std::string("取消"), std::string("确定"), 2);
    std::weak_ptr<KNAlertView> weakAlert = alert;
    alert->setAlertOtherBlock([weakAlert, entered = std::move(entered)] {
        auto shown = weakAlert.lock();
        if (!shown) return;
        auto input = shown->textFieldAtIndex(0);
        if (input) input->resignFirstResponder();
        entered(input ? input->text() : std::string());
    });
}

void KNPersonInfoController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    std::weak_ptr<KNPersonInfoController> weak = sharedAs<KNPersonInfoController>();
    auto nav = navigationController();
    if (indexPath.section == 0) {
        if (indexPath.row == 0) {
            // Tapping anywhere on the avatar row acts like tapping the picture.
            iconImgIBAction();
        } else if (indexPath.row == 1) {
            askText("请您输入新的昵称", [weak](const std::string& text) {
                auto screen = weak.lock();
                if (!screen) return;
                // A blank entry clears the held nickname and only redraws the row. A non-empty one
                // is also saved.
                screen->nickName = none(text) ? std::string() : text;
                if (!none(text)) screen->saveDidClick();
                screen->reloadRow(0, 1);
            });
        } else if (indexPath.row == 2 && nav) {
            auto list = KNSexController::create();
            list->sexBlock = [weak](long code) {
                auto screen = weak.lock();
                if (!screen) return;
                screen->sexNumber = std::to_string(code);
                // sexNumber takes any code, but sex changes only for 1 to 3, which sexText maps
                // back to 男, 女 or 保密.
                if (code >= 1 && code <= 3) screen->sex = sexText(std::to_string(code));
                screen->reloadRow(0, 2);
                screen->saveDidClick();
            };
            nav->pushViewController(list, true);
        }
        return;
    }
    switch (indexPath.row) {
        case 0:
            picker().show();
            break;
        case 1:
            // docancel goes through picker(), so this also builds the birthday picker if it does
            // not exist yet, then hides it before the prompt.
            docancel();
            askText("请输入您与宝宝的关系", [weak](const std::string& text) {
                auto screen = weak.lock();
                if (!screen) return;
                screen->babyRelationship = none(text) ? std::string() : text;
                if (screen->babyRelationshipLabel)
                    screen->babyRelationshipLabel->setText(none(text) ? "请输入您与宝宝的关系" : text);
                if (!none(text)) screen->saveBabyInfoDidClick();
            });
            break;
        case 2:
        case 3:
            // Row 2 lists star signs and row 3 genders. Both come back through the delegate
            // methods below, and nothing is pushed without a navigation controller.
            docancel();
            if (nav) {
                if (indexPath.row == 2) {
                    auto list = BabyConstellationViewController::create();
                    list->delegate = sharedAs<BabyConstellationVCDelegate>();
                    nav->pushViewController(list, true);
                } else {
                    auto list = BabyGenderViewController::create();
                    list->delegate = sharedAs<BabyGenderVCDelegate>();
                    nav->pushViewController(list, true);
                }
            }
            break;
        default:
            break;
    }
}

// Takes the chosen row's "title" as the star sign, shows it in the kept label and saves the baby
// group at once. The same steps serve the gender below.
bool KNPersonInfoController::selectedBabyConstellation(const Json& row) {
    babyConstellation = textAt(row, "title");
    if (babyConstellationLabel) babyConstellationLabel->setText(babyConstellation);
    saveBabyInfoDidClick();
    return true;
}

bool KNPersonInfoController::selectedBabyGender(const Json& row) {
    babyGender = textAt(row, "title");
    if (babyGenderLabel) babyGenderLabel->setText(babyGender);
    saveBabyInfoDidClick();
    return true;
}

void KNPersonInfoController::docancel() { picker().hide(); }

// Clears the birthday locally only. Nothing is sent until another baby change saves the group.
void KNPersonInfoController::doclear() {
    babyBirthday.clear();
    tableView->reloadData();
}

// The table is reloaded before the picker hides so that the row shows the picked day. The save
// then sends that day along with the rest of the baby group.
void KNPersonInfoController::done() {
    babyBirthday = picker().pickedDay();
    tableView->reloadData();
    picker().hide();
    saveBabyInfoDidClick();
}

// Only a non-empty nickname and sex code are put in the request, so a cleared nickname is not
// sent. The hint shows only if the screen still exists when the reply arrives.
void KNPersonInfoController::saveDidClick() {
    auto request = ShopRequest::storeApi("member_index", "up_member");
    if (!none(nickName)) request.set("member_truename", nickName);
    if (!none(sexNumber)) request.set("member_sex", sexNumber);
    StandardOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = false;
    std::weak_ptr<KNPersonInfoController> weak = sharedAs<KNPersonInfoController>();
    sendStandard(request, sharedAs<ReplyScreen>(), options, {.success = [weak](const Json&) {
                     if (auto screen = weak.lock()) screen->showHint("修改成功");
                 }});
}

void KNPersonInfoController::saveBabyInfoDidClick() {
    auto request = ShopRequest::storeApi("member_index", "up_baby_relationship");
    if (!none(babyBirthday)) request.set("baby_birthday", babyBirthday);
    if (!none(babyRelationship)) request.set("baby_parents", babyRelationship);
    // babyGender is sent as its code. A gender title other than 男, 女 or 保密 gives no code, and the
    // field is left out.
    if (const std::string code = sexCode(babyGender); !code.empty()) request.set("baby_sex", code);
    if (!none(babyConstellation)) request.set("baby_star", babyConstellation);
    StandardOptions options;
    options.loginGate = true;
    options.handlesSessionEnd = false;
    std::weak_ptr<KNPersonInfoController> weak = sharedAs<KNPersonInfoController>();
    sendStandard(request, sharedAs<ReplyScreen>(), options, {.success = [weak](const Json&) {
                     if (auto screen = weak.lock()) screen->showHint("修改成功");
                 }});
}

void KNPersonInfoController::iconImgIBAction() { actionSheetWillShow(); }

void KNPersonInfoController::actionSheetWillShow() {
    auto sheet = std::make_shared<ActionSheet>("", sharedAs<ActionSheetDelegate>(), std::string("取消"), std::nullopt,
                                               std::vector<std::string>{"拍照", "从手机相册"});
    sheet->showInView(view());
}

void KNPersonInfoController::clickedButtonAtIndex(ActionSheet& actionSheet, long buttonIndex) {
    // Checked first so that the cancel button is never taken for 0 or 1, whatever index the sheet
    // gives it.
    if (buttonIndex == actionSheet.cancelButtonIndex()) return;
    if (buttonIndex == 0) openCamera();
    else if (buttonIndex == 1) openAlbum();
}

void KNPersonInfoController::openCamera() {
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera)) {
        showHint("当前设备不支持拍照");
        return;
    }
    presentPicker(ImagePickerSourceType::Camera);
}

void KNPersonInfoController::openAlbum() { presentPicker(ImagePickerSourceType::PhotoLibrary); }

void KNPersonInfoController::presentPicker(ImagePickerSourceType source) {
    auto picker = ImagePickerController::create();
    picker->sourceType = source;
    picker->allowsEditing = true;
    picker->setDelegate(sharedAs<ImagePickerControllerDelegate>());
    presentViewController(picker, true);
}

void KNPersonInfoController::didFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                           const ImagePickerMediaInfo& info) {
    // Only still images are uploaded. The picker is dismissed in every case, including when the
    // image could not be reduced.
    if (info.mediaType == kUTTypeImage) {
        // With editing on, the user's cropped image is used.
        const Image& chosen = picker.allowsEditing ? info.editedImage : info.originalImage;
        const Image reduced = thumbnailWithImageWithoutScale(chosen, {kAvatarSide, kAvatarSide});
        if (reduced) uploadFile(reduced);
    }
    picker.dismissViewControllerAnimated(true);
}

// On success the picture is kept in uploaded_ and set straight into the current avatar view, so it
// shows at once without waiting for a download.
void KNPersonInfoController::uploadFile(const Image& image) {
    StandardOptions options;
    options.loading = "上传中...";
    options.loginGate = true;
    options.handlesSessionEnd = false;
    options.keepScreenAlive = true;
    auto self = sharedAs<KNPersonInfoController>();
    uploadStandard(ShopRequest::storeApi("member_index", "upheadimg"), jpegRepresentation(image, kJpegQuality), self, options,
                   {.success = [self, image](const Json& reply) {
                        self->uploaded_ = image;
                        if (self->iconImg) {
                            self->iconImg->setRequestedURL("");
                            self->iconImg->setImage(image);
                        }
                        // The shop's new address of the avatar, when it gives one.
                        if (const Json* data = Envelope::listData(reply); data && data->is_string()) {
                            const std::string url = data->get<std::string>();
                            // An empty or non-string reply keeps the old address. Later rebuilds
                            // of the row then still load it, with uploaded_ shown in the meantime.
                            if (!none(url)) self->nickNameURL = url;
                        }
                        self->showHint("上传成功");
                    }});
}
