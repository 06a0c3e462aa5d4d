#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "account/BabyConstellationViewController.h"
#include "account/BabyGenderViewController.h"
#include "account/BabyRelationshipViewController.h"
#include "account/BirthdayPicker.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

// "宝宝资料", presented once after a registration: the baby's birthday, the
// member's relationship to the baby, its star sign and gender, all required.
// The fields never take the keyboard: a tap opens the wheel, an alert or a
// choice list. "跳过此步" closes the form and sends nothing.
class BabyInformationViewController : public QV_ViewController,
                                      public platform::TextFieldDelegate,
                                      public BabyRelationshipVCDelegate,
                                      public BabyConstellationVCDelegate,
                                      public BabyGenderVCDelegate {
public:
    using Json = nlohmann::ordered_json;
    static constexpr long kBirthdayTag = 10, kRelationshipTag = 20, kConstellationTag = 30, kGenderTag = 40;

    static std::shared_ptr<BabyInformationViewController> create();
    std::string className() const override { return "BabyInformationViewController"; }

    std::shared_ptr<platform::TextField> textFieldBirthday;
    std::shared_ptr<platform::TextField> textFieldRelationship;
    std::shared_ptr<platform::TextField> textFieldConstellation;
    std::shared_ptr<platform::TextField> textFieldGender;
    // The rows last chosen in the lists; empty at first.
    Json RelationshipDic = Json::object();
    Json ConstellationDic = Json::object();
    Json GenderDic = Json::object();

    std::shared_ptr<platform::DatePicker> selectDate() { return picker().selectDate(); }
    std::shared_ptr<platform::Toolbar> toolBar() { return picker().toolBar(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void loadStatusView();
    // "跳过此步".
    void rightBarButtonItem();
    void buttonPressedKeybordHidden();
    void buttonPressedClickStatus(platform::Button& sender);
    void docancel();
    void doclear();
    void done();

    bool selectedBabyRelationship(const Json& row) override;
    bool selectedBabyConstellation(const Json& row) override;
    bool selectedBabyGender(const Json& row) override;

    bool textFieldShouldBeginEditing(platform::TextField& textField) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;

protected:
    BabyInformationViewController() = default;

private:
    BirthdayPicker& picker();
    std::unique_ptr<BirthdayPicker> picker_;
    // The latest day the wheel offers: the moment the form was made.
    double createdAt_ = 0;
};
