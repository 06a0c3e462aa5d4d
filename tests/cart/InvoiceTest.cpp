/*
 * Tests the invoice form and the bill cells on top of AddressTest's scripted member. The fixture
 * adds replies for the content list and for saving an invoice. openForm pushes a plain screen and
 * then the form on the cart tab, with InvoiceProbe as delegate, so a test sees each saved model
 * and whether the form was still on top when it came. Tests tap type buttons, rows and save, then
 * check the recorded fields, alerts, hints, the probe and the top screen. The last test builds the
 * settlement's bill cells in a bare table and checks their layout.
 */
#include "AddressFixture.h"

#include "cart/KHInvoceTableViewCell.h"
#include "cart/KHInvoceViewController.h"
#include "cart/KNBillCell.h"
#include "cart/KNBillCompanyCell.h"
#include "cart/KNBillContentBtn.h"
#include "cart/KNBillContentCell.h"
#include "cart/KNShopCarBillCell.h"
#include "foundation/UIColor_KNColor.h"
#include "platform/ui/Screen.h"

namespace {

using support::Fault;
using support::Fields;

// Takes the saved invoice and notes whether the form was still on screen then.
class InvoiceProbe : public KHInvoceViewControllerDeleagete {
public:
    void invoceTypeInvoce(const std::shared_ptr<KHInvoceModel>& model) override {
        models.push_back(model);
        // The top screen is read during the callback, so the test can tell whether the delegate
        // hears before the form is popped.
        formStillShown = nav && nav->topViewController()->className() == "KHInvoceViewController";
    }
    std::vector<std::shared_ptr<KHInvoceModel>> models;
    std::shared_ptr<platform::NavigationController> nav;
    bool formStillShown = false;
};

class InvoiceTest : public AddressTest {
protected:
    InvoiceTest() {
        // The list mixes two strings with the number 7, and the form shows 7 as text.
        app.store().reply("member_invoice/invoice_content_list",
                          {{"repCode", "00"}, {"listData", Json::array({"明细", "母婴用品", 7})}});
        // inv_id 9 arrives as a number and reaches the model as the string "9".
        app.store().reply("member_invoice/invoice_add",
                          {{"repCode", "00"},
                           {"listData", {{"inv_id", 9}, {"inv_state", "3"}, {"inv_title", "个人"}, {"inv_content", "明细"}}}});
    }
    std::shared_ptr<KHInvoceViewController> openForm() {
        showTab(2);
        auto nav = tabNav(2);
        // The plain screen under the form is where the form pops back to after a save.
        nav->pushViewController(std::make_shared<QV_ViewController>(), false);
        auto form = KHInvoceViewController::create();
        // The probe gets the navigation controller before any save, so it can read the top screen
        // during the callback.
        probe->nav = nav;
        form->deleagete = probe;
        nav->pushViewController(form, false);
        app.settle();
        return form;
    }
    std::shared_ptr<InvoiceProbe> probe = std::make_shared<InvoiceProbe>();
};

TEST_F(InvoiceTest, TheFormListsTheContentsAndShowsItsTitleAndTypes) {
    auto form = openForm();
    // sent keeps the fields in the order sent, so this also checks that userid comes before
    // store_id.
    EXPECT_EQ(sent("member_invoice/invoice_content_list"), (Fields{{"userid", "1024"}, {"store_id", "1"}}));
    EXPECT_EQ(form->navigationItem().title(), "发票信息");
    for (const char* text : {"发票类型", "纸质发票", "电子发票", "增值税发票", "发票抬头", "个人", "   发票内容", "明细",
                             "母婴用品", "7"})
        EXPECT_TRUE(app.isShowing(text)) << text;
}

TEST_F(InvoiceTest, EachTypeSendsItsCodeWithTheDefaultTitleAndNoContent) {
    // The codes do not follow the button order: the second button sends 3 and the third sends 2.
    const std::pair<const char*, const char*> types[] = {{"纸质发票", "1"}, {"电子发票", "3"}, {"增值税发票", "2"}};
    for (const auto& [button, code] : types) {
        openForm();
        ASSERT_TRUE(app.tap(button));
        ASSERT_TRUE(app.tap("确定"));
        // With nothing typed, the title goes out as the form's default, and inv_content is left
        // out altogether.
        EXPECT_EQ(sent("member_invoice/invoice_add"),
                  (Fields{{"inv_state", code}, {"userid", "1024"}, {"store_id", "1"}, {"inv_title", "个人"}}))
            << button;
        // Popping to root between rounds makes each round open a new form.
        tabNav(2)->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(InvoiceTest, TheChosenRowAndTypedTitleAreSentAndTheDelegateHearsBeforeTheFormCloses) {
    auto form = openForm();
    ASSERT_TRUE(app.tap("电子发票"));
    // Of two tapped rows only the last stays chosen, and that is the one sent.
    ASSERT_TRUE(app.tap("母婴用品"));
    ASSERT_TRUE(app.tap("明细"));
    // The title field has no placeholder to find it by; it is still being edited when saved.
    ASSERT_TRUE(form->textField->replaceText("禾岚 & \"宝贝\""));
    ASSERT_TRUE(app.tap("确定"));
    // The typed title goes out with its ampersand and quotes unchanged.
    EXPECT_EQ(sent("member_invoice/invoice_add"), (Fields{{"inv_state", "3"},
                                                         {"userid", "1024"},
                                                         {"store_id", "1"},
                                                         {"inv_title", "禾岚 & \"宝贝\""},
                                                         {"inv_content", "明细"}}));
    ASSERT_EQ(probe->models.size(), 1u);
    EXPECT_TRUE(probe->formStillShown);
    EXPECT_EQ(probe->models[0]->inv_id, "9");
    EXPECT_EQ(probe->models[0]->typeInvoce, "3");
    EXPECT_EQ(probe->models[0]->invoceContent, "明细");
    // After the save the form is popped, leaving openForm's plain screen on top.
    EXPECT_EQ(app.topScreen(), "QV_ViewController");
}

TEST_F(InvoiceTest, TheMarkAndTheThemeColourGoToTheLastTap) {
    auto form = openForm();
    ASSERT_TRUE(app.tap("母婴用品"));
    ASSERT_TRUE(app.tap("明细"));
    form->tabView->layoutIfNeeded();
    std::vector<std::string> marks;
    // Rows 0 to 2 hold the three contents; only row 0, tapped last, carries the tick image.
    for (long row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<KHInvoceTableViewCell>(form->tabView->cellForRowAtIndexPath({0, row}));
        marks.push_back(cell->rightImage->image().name());
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"cart_y", "uncheck_icon", "uncheck_icon"}));

    ASSERT_TRUE(app.tap("纸质发票"));
    ASSERT_TRUE(app.tap("增值税发票"));
    EXPECT_EQ(form->redTag, KHInvoceViewController::kValueAddedTax);
    int themed = 0;
    // After two taps, only the last tapped button of the three carries the theme colour.
    for (const auto& button : {form->paperBtn, form->elcBtn, form->taxBtn})
        themed += button->backgroundColor() == UIColor_KNColor::themeColor() ? 1 : 0;
    EXPECT_EQ(themed, 1);
    EXPECT_EQ(form->taxBtn->currentTitleColor(), platform::Color::white());
    EXPECT_EQ(form->paperBtn->currentTitleColor(), platform::Color::white(0.4, 1));
}

TEST_F(InvoiceTest, SavingWithoutATypeOnlyAsksForIt) {
    openForm();
    ASSERT_TRUE(app.tap("确定"));
    // Without a type the save stops at a hint and sends nothing.
    EXPECT_EQ(app.hints(), std::vector<std::string>{"请选择发票类型"});
    EXPECT_EQ(app.store().requestCount("member_invoice/invoice_add"), 0u);
}

TEST_F(InvoiceTest, ASaveWithoutAnInvoiceOrRefusedKeepsTheFormAndTellsNobody) {
    // An empty object or array as listData, a refusal and a lost connection each keep the form on
    // top and never reach the probe. Only the refusal raises an alert, and only the lost
    // connection shows the network hint.
    struct Case {
        std::optional<Json> reply;
        std::optional<std::string> alert, hint;
    } cases[] = {
        {Json{{"repCode", "00"}, {"listData", Json::object()}}, std::nullopt, std::nullopt},
        {Json{{"repCode", "00"}, {"listData", Json::array({1})}}, std::nullopt, std::nullopt},
        {Json{{"repCode", "03"}, {"repMsg", "发票保存失败"}}, "发票保存失败", std::nullopt},
        {std::nullopt, std::nullopt, "网络状况较差，加载失败，建议刷新试试"},
    };
    openForm();
    ASSERT_TRUE(app.tap("纸质发票"));
    for (const auto& c : cases) {
        if (c.reply) app.store().reply("member_invoice/invoice_add", *c.reply);
        else app.store().fault("member_invoice/invoice_add", Fault::closeConnection(), 1);
        ASSERT_TRUE(app.tap("确定"));
        EXPECT_EQ(app.topScreen(), "KHInvoceViewController");
        EXPECT_EQ(app.alert() ? std::optional<std::string>(app.alert()->message) : std::nullopt, c.alert);
        if (app.alert()) app.tapAlertButton(0);
        if (c.hint) {
            EXPECT_EQ(app.hints(), std::vector<std::string>{*c.hint});
        }
        app.advance(3);
    }
    EXPECT_TRUE(probe->models.empty());
}

TEST_F(InvoiceTest, ARefusedOrEmptyContentListLeavesTheListEmpty) {
    // An empty list, an object instead of a list and a refusal all leave billContentArr empty, and
    // only the refusal shows its repMsg.
    struct Case {
        Json reply;
        std::optional<std::string> alert;
    } cases[] = {{{{"repCode", "00"}, {"listData", Json::array()}}, std::nullopt},
                 {{{"repCode", "00"}, {"listData", {{"a", "明细"}}}}, std::nullopt},
                 {{{"repCode", "99"}, {"repMsg", "没有发票内容"}}, "没有发票内容"}};
    for (const auto& c : cases) {
        app.store().reply("member_invoice/invoice_content_list", c.reply);
        auto form = openForm();
        EXPECT_TRUE(form->billContentArr.empty());
        EXPECT_EQ(app.alert() ? std::optional<std::string>(app.alert()->message) : std::nullopt, c.alert);
        if (app.alert()) app.tapAlertButton(0);
        tabNav(2)->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

TEST_F(InvoiceTest, TheBillRowsAreBuiltAsTheSettlementWouldShowThem) {
    const double W = platform::Screen::main().width();
    // The cells are built against a bare table of the screen's width, not inside the form.
    platform::TableView table({0, 0, W, 400});

    auto summary = KNShopCarBillCell::shopCarBillCellWithTableView(table);
    EXPECT_EQ(summary->accessoryType(), platform::TableViewCellAccessoryType::DisclosureIndicator);
    auto model = std::make_shared<KNShopCarBillModel>();
    model->billStyle = "纸质发票";
    model->billCompany = "个人";
    summary->setBillM(model);
    EXPECT_EQ(summary->nameLabel->text(), "发票信息");
    EXPECT_EQ(summary->billCompanyLabel->text(), "发票抬头:个人");
    EXPECT_EQ(summary->billContentLabel->text(), "发票内容:");
    // The title label sits at x 80 and y 25, 20 high and 0.7 of the width wide; the content label
    // sits 25 below it.
    EXPECT_EQ(summary->billCompanyLabel->frame(), platform::Rect(80, 25, 0.7 * W, 20));
    EXPECT_EQ(summary->billContentLabel->frame().y(), 50);

    auto types = KNBillCell::billCellWithTableView(table);
    EXPECT_EQ(types->reuseIdentifier(), "billCell");
    // Three equal buttons share the width less 80 for four 20-point gaps, so the third starts at
    // 20 + 2 × (bw + 20). At a width of 375, bw is 98.33 and the third starts at 256.67.
    const double bw = (W - 80) / 3;
    EXPECT_EQ(types->taxBtn->frame(), platform::Rect(20 + 2 * (bw + 20), 44, bw, 30));
    // The type buttons react to nothing and show no highlight.
    EXPECT_FALSE(types->paperBtn->hasTargets(platform::ControlEvent::TouchUpInside));
    // Highlighted and selected never stick on these buttons, yet selecting still sets the 249, 93,
    // 10 background.
    types->paperBtn->setHighlighted(true);
    EXPECT_FALSE(types->paperBtn->isHighlighted());
    types->paperBtn->setSelected(true);
    EXPECT_EQ(types->paperBtn->backgroundColor(), UIColor_KNColor::colorWithR(249, 93, 10));
    EXPECT_FALSE(types->paperBtn->isSelected());
    // Disabling the button also turns off its touch handling and greys its title.
    types->elcBtn->setEnabled(false);
    EXPECT_FALSE(types->elcBtn->isUserInteractionEnabled());
    EXPECT_EQ(types->elcBtn->currentTitleColor(), platform::Color::gray());

    EXPECT_EQ(KNBillCompanyCell::billCompanyWithTableView(table)->textField->placeholder(), "请输入您需要的发票抬头");
    EXPECT_EQ(KNBillContentCell::billContentWithTableView(table)->reuseIdentifier(), "billContentCell");

    // The mark's button is rounded to radius 10, half its 20 height, and the label fills the 75
    // points right of a 25-point inset.
    KNBillContentBtn mark({0, 0, 100, 20});
    EXPECT_EQ(mark.btn->layer().cornerRadius, 10);
    EXPECT_FALSE(mark.btn->isUserInteractionEnabled());
    EXPECT_EQ(mark.label->frame(), platform::Rect(25, 0, 75, 20));
}

}  // namespace
