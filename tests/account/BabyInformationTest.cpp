/*
 * Tests of the baby information form that registration opens, and of the choice lists it uses.
 * Fields are checked in a fixed order, and the save stops at the first empty one. Each field opens
 * its own picker: a date wheel, a text alert, or a pushed list that reports back through a
 * delegate. A reply of "00" closes the form. Any other reply shows its message and keeps the form.
 * The Taken delegate records each row it is given, so one test can check several lists.
 */
#include "MemberAccountFixture.h"

#include "account/BabyConstellationViewController.h"
#include "account/BabyGenderViewController.h"
#include "account/BabyInformationViewController.h"
#include "account/BabyRelationshipViewController.h"
#include "account/KNSexController.h"
#include "foundation/QV_CallMethod.h"

namespace {

using Json = nlohmann::ordered_json;

// The form as registration presents it over the signed-in tab bar.
class BabyInformationTest : public MemberAccountTest {
protected:
    void SetUp() override {
        MemberAccountTest::SetUp();
        // The form comes from the shared call, not from open(), so SetUp finds it as the top
        // screen after settling.
        QV_CallMethod::saveBabyInformation();
        app.settle();
        form = app.top<BabyInformationViewController>();
        ASSERT_TRUE(form);
    }
    bool formShown() { return app.topScreen() == "BabyInformationViewController"; }
    std::shared_ptr<BabyInformationViewController> form;
};

TEST_F(BabyInformationTest, TheFirstEmptyFieldStopsTheSave) {
    struct Case {
        const char *birthday, *relationship, *star, *gender, *hint;
    };
    // The order is birthday, relationship, star, gender. Blank spaces and "(null)" count as empty,
    // which is why "   " and "(null)" each stop the save.
    for (const Case& c : {Case{"", "", "", "", "宝宝生日不能为空"}, Case{"2024-01-01", "   ", "", "", "与宝宝关系不能为空"},
                          Case{"2024-01-01", "妈妈", "(null)", "", "宝宝星座不能为空"},
                          Case{"2024-01-01", "妈妈", "双子星座", "", "宝宝性别不能为空"}}) {
        SCOPED_TRACE(c.hint);
        form->textFieldBirthday->setText(c.birthday);
        form->textFieldRelationship->setText(c.relationship);
        form->textFieldConstellation->setText(c.star);
        form->textFieldGender->setText(c.gender);
        ASSERT_TRUE(app.tap("保存信息"));
        EXPECT_EQ(app.hints(), std::vector<std::string>{c.hint});
        ASSERT_TRUE(app.advance(3));
    }
    EXPECT_EQ(app.store().requestCount("member_index/up_baby_relationship"), 0u);
    EXPECT_TRUE(formShown());
}

TEST_F(BabyInformationTest, TheFieldsOpenTheirChoicesAndTheSaveSendsSixFields) {
    ASSERT_TRUE(app.tap("请选择宝宝生日"));
    // Tapping the birthday field shows the date wheel instead of a keyboard.
    EXPECT_FALSE(form->textFieldBirthday->isFirstResponder());
    // The wheel offers no day after the form was made.
    ASSERT_TRUE(app.command("date 2099-01-01").rfind("ok", 0) == 0);
    // A date far in the future is held back to the wheel's maximum.
    EXPECT_LE(form->selectDate()->date(), *form->selectDate()->maximumDate());
    ASSERT_TRUE(app.command("date 2023-06-21").rfind("ok", 0) == 0);
    ASSERT_TRUE(app.tap("完成"));
    EXPECT_EQ(form->textFieldBirthday->text(), "2023-06-21");

    ASSERT_TRUE(app.tap("请选择与宝宝的关系"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请输入您与宝宝的关系");
    // The relationship is typed into the alert's text field, and button 1 accepts it.
    ASSERT_TRUE(app.command("alert-text 妈妈").rfind("ok", 0) == 0);
    ASSERT_TRUE(app.tapAlertButton(1));
    EXPECT_EQ(form->textFieldRelationship->text(), "妈妈");

    ASSERT_TRUE(app.tap("请选择宝宝的星座"));
    ASSERT_TRUE(app.top<BabyConstellationViewController>());
    ASSERT_TRUE(app.tap("双子星座"));
    ASSERT_TRUE(app.tap("请选择宝宝的性别"));
    ASSERT_TRUE(app.top<BabyGenderViewController>());
    ASSERT_TRUE(app.tap("女"));
    // Each list hands back its whole row. The save later takes baby_sex from genderid but
    // baby_star from the title.
    EXPECT_EQ(form->GenderDic, (Json{{"title", "女"}, {"genderid", "2"}}));
    EXPECT_EQ(form->ConstellationDic, (Json{{"title", "双子星座"}, {"constellationid", "6"}}));

    app.store().reply("member_index/up_baby_relationship", {{"repCode", "00"}, {"repMsg", "ok"}});
    ASSERT_TRUE(app.tap("保存信息"));
    EXPECT_EQ(app.store().lastRequest("member_index/up_baby_relationship")->form,
              (support::Fields{{"store_id", "7"},
                               {"userid", "1024"},
                               {"baby_birthday", "2023-06-21"},
                               {"baby_parents", "妈妈"},
                               {"baby_sex", "2"},
                               {"baby_star", "双子星座"}}));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"保存成功"});
    EXPECT_FALSE(formShown());
    EXPECT_EQ(app.topScreen(), "KNMineController");
}

TEST_F(BabyInformationTest, SkippingSendsNothingAndARefusalKeepsTheForm) {
    form->textFieldBirthday->setText("2024-01-01");
    form->textFieldRelationship->setText("妈妈");
    form->textFieldConstellation->setText("双子星座");
    form->textFieldGender->setText("男");
    // A repCode of "03" shows its message in an alert and keeps the form with its values.
    app.store().reply("member_index/up_baby_relationship", {{"repCode", "03"}, {"repMsg", "请重新登录"}});
    ASSERT_TRUE(app.tap("保存信息"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "请重新登录");
    closeAlert();
    EXPECT_TRUE(formShown());

    // "确定" on an empty alert empties the relationship.
    ASSERT_TRUE(app.tap("妈妈"));
    ASSERT_TRUE(app.tapAlertButton(1));
    EXPECT_EQ(form->textFieldRelationship->text(), "");

    const auto before = accountRequests();
    // Skipping closes the form without sending the filled values.
    ASSERT_TRUE(app.tap("跳过此步"));
    EXPECT_FALSE(formShown());
    EXPECT_EQ(accountRequests(), before);
}

class ChoiceListTest : public MemberAccountTest {};

// Says yes to every gender and constellation row and keeps them in order. It overrides no
// relationship method, so the relationship list never adds to rows.
struct Taken : BabyGenderVCDelegate, BabyConstellationVCDelegate, BabyRelationshipVCDelegate {
    std::vector<Json> rows;
    bool selectedBabyGender(const Json& row) override { return take(row); }
    bool selectedBabyConstellation(const Json& row) override { return take(row); }
    bool take(const Json& row) {
        rows.push_back(row);
        return true;
    }
};

TEST_F(ChoiceListTest, TheSexListHandsBackItsCodeAndAlwaysPops) {
    // Section 0 hands back 1 and section 2 hands back 3. The list pops after each choice.
    for (long section : {0L, 2L}) {
        auto list = open(KNSexController::create());
        long code = 0;
        list->sexBlock = [&code](long chosen) { code = chosen; };
        ASSERT_TRUE(app.selectRow(section, 0));
        EXPECT_EQ(code, section + 1);
        EXPECT_EQ(app.topScreen(), "KNMineController");
    }
    // With no sexBlock set, choosing "男" still pops the list.
    open(KNSexController::create());
    ASSERT_TRUE(app.tap("男"));
    EXPECT_EQ(app.topScreen(), "KNMineController");
}

TEST_F(ChoiceListTest, TheDelegateListsHandBackTheRowOrStay) {
    auto taken = std::make_shared<Taken>();
    auto gender = open(BabyGenderViewController::create());
    EXPECT_EQ(gender->navigationItem().title(), "性别");
    gender->delegate = taken;
    ASSERT_TRUE(app.tap("女"));
    auto stars = open(BabyConstellationViewController::create());
    stars->delegate = taken;
    // Constellations are one per section: section 11 is 射手星座, with id "12".
    ASSERT_TRUE(app.selectRow(11, 0));
    EXPECT_EQ(taken->rows, (std::vector<Json>{{{"title", "女"}, {"genderid", "2"}},
                                              {{"title", "射手星座"}, {"constellationid", "12"}}}));
    EXPECT_EQ(app.topScreen(), "KNMineController");

    // Without a delegate that takes it, only the back item closes a list.
    auto relation = open(BabyRelationshipViewController::create());
    relation->delegate = taken;
    ASSERT_TRUE(app.tap("母亲"));
    EXPECT_EQ(app.topViewController(), relation);
    ASSERT_TRUE(app.back());
    auto lonely = open(BabyGenderViewController::create());
    ASSERT_TRUE(app.tap("保密"));
    EXPECT_EQ(app.topViewController(), lonely);
    ASSERT_TRUE(app.back());
    // Only the gender and constellation rows were recorded. Neither the relationship tap nor the
    // delegate-less gender tap added one.
    EXPECT_EQ(taken->rows.size(), 2u);
}

}  // namespace
