/*
 * A form for the baby's details, with four rows whose fields never start editing. Each tap opens a
 * chooser instead: a birthday picker, an alert with text entry for the relationship, or a pushed
 * list for the star sign or gender. The lists report back through the selected… delegate methods.
 * Save checks that all four fields are filled, then sends up_baby_relationship through
 * sendAccountSubmit, and on success shows a hint and dismisses.
 */
#include "account/BabyInformationViewController.h"

#include "account/AccountForm.h"
#include "foundation/KNAlertView.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "foundation/Value.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

std::shared_ptr<BabyInformationViewController> BabyInformationViewController::create() {
    auto form = std::shared_ptr<BabyInformationViewController>(new BabyInformationViewController());
    // The creation time is kept only to hand to the BirthdayPicker when it is first built.
    form->createdAt_ = RunLoop::main().clock().now();
    return form;
}

// Built lazily on first use. Its actions hold the form weakly, so the picker never keeps the form
// alive, and an action after the form is gone does nothing.
BirthdayPicker& BabyInformationViewController::picker() {
    if (!picker_) {
        std::weak_ptr<BabyInformationViewController> weak = sharedAs<BabyInformationViewController>();
        auto call = [weak](void (BabyInformationViewController::*method)()) {
            return [weak, method] {
                if (auto form = weak.lock()) (form.get()->*method)();
            };
        };
        picker_ = std::make_unique<BirthdayPicker>(
            view(),
            BirthdayPicker::Actions{call(&BabyInformationViewController::docancel),
                                    call(&BabyInformationViewController::doclear),
                                    call(&BabyInformationViewController::done)},
            createdAt_);
    }
    return *picker_;
}

void BabyInformationViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    loadStatusView();
}

void BabyInformationViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void BabyInformationViewController::setupNav() {
    navigationItem().setTitle("宝宝资料");
    // With the back button hidden, "跳过此步" (which dismisses) or a successful save is the only way
    // out.
    navigationItem().setHidesBackButton(true);
    navigationItem().setRightBarButtonItem(UIBarButtonItem_Extension::itemBigWithTitle(
        "跳过此步", this, &BabyInformationViewController::rightBarButtonItem));
}

void BabyInformationViewController::rightBarButtonItem() { dismissViewControllerAnimated(true); }

void BabyInformationViewController::loadStatusView() {
    auto tap = std::make_shared<TapGestureRecognizer>(this, &BabyInformationViewController::buttonPressedKeybordHidden);
    // Taps still reach the fields and the button while this recogniser also ends editing.
    tap->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tap);

    const double w = view()->frame().width();
    struct Card {
        double y;
        const char* label;
        const char* placeholder;
        long tag;
        std::shared_ptr<TextField>* field;
    };
    // The cards are 50 pt tall with 10-pt gaps (y 10, 70, 130, 190). The last one ends at 240, and
    // the save button sits below it at 280.
    const Card cards[] = {{10, "宝宝生日", "请选择宝宝生日", kBirthdayTag, &textFieldBirthday},
                          {70, "与宝宝关系", "请选择与宝宝的关系", kRelationshipTag, &textFieldRelationship},
                          {130, "宝宝星座", "请选择宝宝的星座", kConstellationTag, &textFieldConstellation},
                          {190, "宝宝性别", "请选择宝宝的性别", kGenderTag, &textFieldGender}};
    const Color line = Color::rgb(233, 233, 233);
    for (const auto& c : cards) {
        auto card = std::make_shared<View>(Rect(10, c.y, w - 20, 50));
        card->setBackgroundColor(Color::white());
        card->layer().borderWidth = 1;
        card->layer().borderColor = line;
        card->layer().cornerRadius = 5;
        card->setClipsToBounds(true);
        view()->addSubview(card);
        auto label = std::make_shared<Label>(Rect(10, 0, 80, 50));
        label->setText(c.label);
        label->setTextColor(Color::black());
        label->setFont(Font::systemFont(14));
        card->addSubview(label);
        auto divider = std::make_shared<View>(Rect(90, 10, 1, 30));
        divider->setBackgroundColor(line);
        card->addSubview(divider);
        // The field fills the card from x 100 to its right edge.
        auto field = std::make_shared<TextField>(Rect(100, 0, card->frame().width() - 100, 50));
        field->setPlaceholder(c.placeholder);
        field->setTag(c.tag);
        field->setTextAlignment(TextAlignment::Left);
        field->setFont(Font::systemFont(14));
        field->setDelegate(sharedAs<TextFieldDelegate>());
        field->setReturnKeyType(ReturnKeyType::Done);
        card->addSubview(field);
        *c.field = field;
    }
    auto save = accountSubmitButton("保存信息", {10, 280, w - 20, 50});
    save->addTarget(this, &BabyInformationViewController::buttonPressedClickStatus, ControlEvent::TouchUpInside);
    view()->addSubview(save);
}

void BabyInformationViewController::buttonPressedKeybordHidden() {
    for (auto& field : {textFieldBirthday, textFieldRelationship, textFieldConstellation, textFieldGender})
        if (field) field->resignFirstResponder();
}

// Always answers false, so no keyboard opens; each tag opens its own chooser. docancel goes
// through picker(), so the first tap on any of the other rows builds the picker before hiding it.
// The star sign and gender lists open only when there is a navigation controller.
bool BabyInformationViewController::textFieldShouldBeginEditing(TextField& textField) {
    auto nav = navigationController();
    switch (textField.tag()) {
        case kBirthdayTag:
            picker().show();
            break;
        case kRelationshipTag: {
            docancel();
            auto alert = KNAlertView::showMessage("请输入您与宝宝的关系", std::string("提示"), std::string("取消"),
                                                  std::string("确定"), 2);
            // Both the alert and the form are held weakly, so neither is kept alive by the block;
            // a missing text field writes an empty string.
            std::weak_ptr<KNAlertView> weakAlert = alert;
            std::weak_ptr<BabyInformationViewController> weak = sharedAs<BabyInformationViewController>();
            alert->setAlertOtherBlock([weak, weakAlert] {
                auto form = weak.lock();
                auto shown = weakAlert.lock();
                if (!form || !shown) return;
                auto input = shown->textFieldAtIndex(0);
                form->textFieldRelationship->setText(input ? input->text() : "");
            });
            break;
        }
        case kConstellationTag:
            if (nav) {
                docancel();
                auto list = BabyConstellationViewController::create();
                list->delegate = sharedAs<BabyConstellationVCDelegate>();
                nav->pushViewController(list, true);
            }
            break;
        case kGenderTag:
            if (nav) {
                docancel();
                auto list = BabyGenderViewController::create();
                list->delegate = sharedAs<BabyGenderVCDelegate>();
                nav->pushViewController(list, true);
            }
            break;
        default:
            break;
    }
    return false;
}

bool BabyInformationViewController::textFieldShouldReturn(TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void BabyInformationViewController::docancel() { picker().hide(); }

// Empties the birthday field only; the picker stays open.
void BabyInformationViewController::doclear() { textFieldBirthday->setText(""); }

// Writes the picked day, sets the text to black and closes the picker.
void BabyInformationViewController::done() {
    textFieldBirthday->setText(picker().pickedDay());
    textFieldBirthday->setTextColor(Color::black());
    picker().hide();
}

// Nothing in this form opens a relationship list; the relationship row's alert writes only the
// text field and leaves RelationshipDic as it was.
bool BabyInformationViewController::selectedBabyRelationship(const Json& row) {
    RelationshipDic = row;
    textFieldRelationship->setText(textAt(row, "title"));
    return true;
}

bool BabyInformationViewController::selectedBabyConstellation(const Json& row) {
    ConstellationDic = row;
    textFieldConstellation->setText(textAt(row, "title"));
    return true;
}

// GenderDic is what the request later reads for baby_sex; answering true tells the list the choice
// was taken.
bool BabyInformationViewController::selectedBabyGender(const Json& row) {
    GenderDic = row;
    textFieldGender->setText(textAt(row, "title"));
    return true;
}

void BabyInformationViewController::buttonPressedClickStatus(Button& sender) {
    // Closes any editing before the checks.
    buttonPressedKeybordHidden();
    const std::pair<std::shared_ptr<TextField>, const char*> checks[] = {
        {textFieldBirthday, "宝宝生日不能为空"},
        {textFieldRelationship, "与宝宝关系不能为空"},
        {textFieldConstellation, "宝宝星座不能为空"},
        {textFieldGender, "宝宝性别不能为空"}};
    // The first empty field in this order gets its hint, and nothing is sent.
    for (const auto& [field, hint] : checks) {
        if (QV_CommonTool::isEmpty(field->text())) {
            showHint(hint);
            return;
        }
    }
    // Stays disabled until one of sendAccountSubmit's handlers turns it back on.
    sender.setUserInteractionEnabled(false);
    // The sex is sent as GenderDic's id rather than the field's text, so choosing "女" sends "2";
    // the other three values are the fields' text.
    const auto request = ShopRequest::storeApi("member_index", "up_baby_relationship")
                             .set("baby_birthday", textFieldBirthday->text())
                             .set("baby_parents", textFieldRelationship->text())
                             .set("baby_sex", textAt(GenderDic, "genderid"))
                             .set("baby_star", textFieldConstellation->text());
    auto self = sharedAs<BabyInformationViewController>();
    // The success block holds the form strongly, so the hint and the dismissal still run.
    sendAccountSubmit(request, sharedAs<ShopReplyScreen>(), std::static_pointer_cast<Button>(sender.shared_from_this()),
                      [self](const Json&) {
                          self->showHint("保存成功");
                          self->dismissViewControllerAnimated(true);
                      });
}
