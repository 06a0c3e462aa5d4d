#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/BabyConstellationViewController.h"
#include "account/BabyGenderViewController.h"
#include "account/BirthdayPicker.h"
#include "foundation/QV_ViewController.h"
#include "platform/kits/ImagePickerController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

// "个人资料": the member's avatar, nickname and sex and the baby's birthday,
// relationship, star sign and gender. Loaded once; every change is saved at
// once (the member's group or the baby's group, with all values held). A new
// avatar is taken or chosen, reduced to 100 x 100 and uploaded as JPEG.
// An empty held value ("" here) is none: its row shows the placeholder and
// its field stays out of the updates.
class KNPersonInfoController : public QV_ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public platform::ActionSheetDelegate,
                               public platform::ImagePickerControllerDelegate,
                               public BabyConstellationVCDelegate,
                               public BabyGenderVCDelegate {
public:
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<KNPersonInfoController> create();
    std::string className() const override { return "KNPersonInfoController"; }

    std::shared_ptr<platform::TableView> tableView;
    std::vector<std::vector<std::string>> dataArr;
    std::vector<std::vector<std::string>> dataArr1;
    std::shared_ptr<platform::ImageView> iconImg;
    std::string nickNameURL;
    std::string nickName;
    std::string sex;
    std::string sexNumber;
    std::string babyBirthday;
    std::string babyRelationship;
    std::string babyConstellation;
    std::string babyGender;
    std::shared_ptr<platform::Label> babyBirthdayLabel, babyRelationshipLabel, babyConstellationLabel,
        babyGenderLabel;

    std::shared_ptr<platform::DatePicker> selectDate() { return picker().selectDate(); }
    std::shared_ptr<platform::Toolbar> toolBar() { return picker().toolBar(); }

    // The shown text of a sex code: "1" 男, "2" 女, anything else 保密.
    static std::string sexText(const std::string& code);
    // Fits the image whole and centred into a transparent W x H picture at
    // scale 1; no image gives none.
    static platform::Image thumbnailWithImageWithoutScale(const platform::Image& image, platform::Size size);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void setupTableView();
    void tableArrayFromNetwork();

    void iconImgIBAction();
    void actionSheetWillShow();
    void openCamera();
    void openAlbum();
    void uploadFile(const platform::Image& image);
    void saveDidClick();
    void saveBabyInfoDidClick();
    void docancel();
    void doclear();
    void done();

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    void clickedButtonAtIndex(platform::ActionSheet& actionSheet, long buttonIndex) override;
    void didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                       const platform::ImagePickerMediaInfo& info) override;

    bool selectedBabyConstellation(const Json& row) override;
    bool selectedBabyGender(const Json& row) override;

protected:
    KNPersonInfoController();

private:
    BirthdayPicker& picker();
    void presentPicker(platform::ImagePickerSourceType source);
    void askText(const std::string& message, std::function<void(const std::string& text)> entered);
    void reloadRow(long section, long row);
    std::unique_ptr<BirthdayPicker> picker_;
    // The picture last uploaded: shown until the avatar's address brings it.
    platform::Image uploaded_;
};
