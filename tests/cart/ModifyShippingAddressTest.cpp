/*
 * Drives the shipping-address form through a simulated app: adding and editing from the member
 * centre and from the settlement, the hints for missing values, failed saves, the login check, and
 * the three-level region picker fed by area_list replies. The fixture queues one area_list reply
 * per picker level. Its helpers tap a button on an address card, walk the picker by always taking
 * the first row, type into fields found by their placeholder, and read back the area_id each level
 * sent. The expected requests carry the fixture's stored member, userid 1024 and store 1.
 */
#include "AddressFixture.h"

#include "cart/ModifyShippingAddressViewController.h"
#include "cart/QVAddressAreaViewController.h"
#include "cart/QVAddressProvViewController.h"
#include "cart/QVJumpChooseTableViewCell.h"
#include "cart/ShippingAddressCell.h"
#include "foundation/Session.h"
#include "foundation/UIColor_KNColor.h"
#include "platform/core/NotificationCenter.h"

namespace {

using support::Fault;
using support::Fields;

// Builds an area_list reply: repCode "00" plus listData entries with area_id, area_name and
// area_type 1. Ids are Json so tests can send either strings or numbers.
Json regions(std::initializer_list<std::pair<Json, const char*>> entries) {
    Json list = Json::array();
    for (const auto& [id, name] : entries) list.push_back({{"area_id", id}, {"area_name", name}, {"area_type", 1}});
    return {{"repCode", "00"}, {"listData", list}};
}

class AddressFormTest : public AddressTest {
protected:
    AddressFormTest() {
        // One reply per level, consumed in order: two provinces, then one city, then two
        // districts. Taking the first row at each level therefore gives 广东 广州 天河 with ids 44, 4401
        // and 440106. Tests that need other regions replace the sequence.
        app.store().replySequence("member_address/area_list",
                                  {regions({{"44", "广东"}, {"33", "浙江"}}), regions({{"4401", "广州"}}),
                                   regions({{"440106", "天河"}, {"440104", "越秀"}})});
    }

    std::shared_ptr<ModifyShippingAddressViewController> form() {
        return app.top<ModifyShippingAddressViewController>();
    }
    // Taps the button of the list's card in `section`.
    bool tapCardButton(const std::shared_ptr<ShippingAddressViewController>& list, long section,
                       std::shared_ptr<QVImageAndLabelButton> ShippingAddressCell::*button) {
        // Laying the table out first makes it build its cells, so the lookup finds the card. Each
        // card sits alone in its own section at row 0.
        list->tableView->layoutIfNeeded();
        auto cell =
            std::dynamic_pointer_cast<ShippingAddressCell>(list->tableView->cellForRowAtIndexPath({section, 0}));
        // Returns false instead of asserting, so the caller's ASSERT_TRUE reports the failure.
        if (!cell) return false;
        // settle runs even when the tap failed, because it is evaluated before ok is checked.
        bool ok = static_cast<bool>(app.ui().tapView((*cell).*button));
        return app.settle() && ok;
    }
    // Opens the picker from the region row showing `row0` and taps the first entry of each level.
    void chooseFirstRegion(const std::string& row0 = "请选择收货城市") {
        // The default is the placeholder a form shows when it has no region. An address being
        // edited shows its area_info here instead, so callers pass that text.
        ASSERT_TRUE(app.tap(row0));
        ASSERT_EQ(app.topScreen(), "QVAddressProvViewController");
        // Each selection pushes the next level. After the first district is chosen the picker
        // closes back to the form, which callers check themselves.
        for (const char* level : {"QVAddressProvViewController", "QVAddressCityViewController", "QVAddressAreaViewController"}) {
            ASSERT_EQ(app.topScreen(), level);
            ASSERT_TRUE(app.selectRow(0, 0));
        }
    }
    void fillIn(const std::string& street, const std::string& name, const std::string& phone) {
        ASSERT_TRUE(app.type("请输入具体收货地址", street));
        ASSERT_TRUE(app.type("请输入姓名", name));
        ASSERT_TRUE(app.type("请输入手机号", phone));
    }
    // Records the area_id of each area_list request in order. The first level sends "0"; each
    // later level sends the id picked one level up.
    std::vector<std::string> areaIdsSent() {
        std::vector<std::string> ids;
        for (auto& r : app.store().requestsFor("member_address/area_list")) ids.push_back(*r.field("area_id"));
        return ids;
    }
};

// Records every address the form hands to its delegate, so a test can count the saves and compare
// the objects.
class FormDelegateProbe : public ModifyShippingAddressViewControllerDelegate {
public:
    void modifyCommunityClick(const std::shared_ptr<AddressVo>& address) override { saved.push_back(address); }
    std::vector<std::shared_ptr<AddressVo>> saved;
};

TEST_F(AddressFormTest, AddingFromTheMemberCentreAsksForEachValueThenSavesAndReturnsToTheList) {
    openFromMemberCentre();
    ASSERT_TRUE(app.tap("新增地址"));
    ASSERT_EQ(app.topScreen(), "ModifyShippingAddressViewController");
    EXPECT_EQ(form()->navigationItem().title(), "收货地址");
    EXPECT_TRUE(app.isShowing("确认新增地址"));

    ASSERT_TRUE(app.tap("确认新增地址"));
    // The region is checked before any other field, so this hint is the only one shown.
    EXPECT_EQ(app.hints(), std::vector<std::string>{"请选择收货城市"});
    // Advancing three seconds before the next check, so that check sees only the hint raised after
    // it.
    app.advance(3);
    // Quotes, an ampersand and an emoji check that the street goes into the request unchanged.
    const std::string street = "中山路 \"1\" & 2 号 😀";
    fillIn(street, "小禾", "13800138000");
    ASSERT_TRUE(app.tap("确认新增地址"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"请选择收货城市"});
    app.advance(3);
    EXPECT_EQ(app.store().requestCount("member_address/address_add"), 0u);

    chooseFirstRegion();
    // "0" asks for the provinces; 44 and 4401 are the province and city picked above.
    EXPECT_EQ(areaIdsSent(), (std::vector<std::string>{"0", "44", "4401"}));
    // The field names must be sent in exactly this order.
    EXPECT_EQ(app.store().lastRequest("member_address/area_list")->fieldNames(),
              (std::vector<std::string>{"area_id", "userid", "store_id"}));
    ASSERT_EQ(app.topScreen(), "ModifyShippingAddressViewController");
    EXPECT_TRUE(app.isShowing("广东 广州 天河"));

    // A successful add must trigger exactly one reload of the list.
    const auto listLoads = app.store().requestCount("member_address/address_list");
    ASSERT_TRUE(app.tap("确认新增地址"));
    EXPECT_EQ(sent("member_address/address_add"), (Fields{{"userid", "1024"},
                                                          {"true_name", "小禾"},
                                                          {"mob_phone", "13800138000"},
                                                          {"address", street},
                                                          {"prov_id", "44"},
                                                          {"city_id", "4401"},
                                                          {"area_id", "440106"},
                                                          {"store_id", "1"},
                                                          {"area_info", "广东 广州 天河"}}));
    // stack(3) is the member tab's navigation stack, so the form has been popped and only the list
    // remains.
    EXPECT_EQ(stack(3), (std::vector<std::string>{"KNMineController", "ShippingAddressViewController"}));
    EXPECT_EQ(app.store().requestCount("member_address/address_list"), listLoads + 1);
}

TEST_F(AddressFormTest, AddingInTheSettlementsFlowTellsTheDelegateAndReturnsToTheList) {
    openFromSettlement();
    ASSERT_TRUE(app.tap("新增地址"));
    auto probe = std::make_shared<FormDelegateProbe>();
    auto added = form();
    added->delegate = probe;
    fillIn("中山路 1 号", "小禾", "13800138000");
    chooseFirstRegion();
    ASSERT_TRUE(app.tap("确认新增地址"));
    ASSERT_EQ(probe->saved.size(), 1u);
    // This compares pointers: the delegate receives the form's own AddressVo object, not a copy.
    EXPECT_EQ(probe->saved[0], added->addressVo);
    EXPECT_EQ(stack(2), (std::vector<std::string>{"KNShopCarController", "SettlementStandIn",
                                                  "ShippingAddressViewController"}));
}

// The name is typed and confirm is tapped without leaving the field, and the request still carries
// the new name. Each flow is checked against its own tab's stack.
TEST_F(AddressFormTest, EditingSavesTheFieldStillBeingTypedAndReturnsToTheSecondScreen) {
    struct Flow {
        bool fromSettlement;
        std::vector<std::string> after;
    } flows[] = {{true, {"KNShopCarController", "SettlementStandIn"}},
                 {false, {"KNMineController", "ShippingAddressViewController"}}};
    for (const auto& flow : flows) {
        auto list = flow.fromSettlement ? openFromSettlement() : openFromMemberCentre();
        ASSERT_TRUE(tapCardButton(list, 0, &ShippingAddressCell::editorButton));
        EXPECT_TRUE(app.isShowing("确认修改地址"));
        EXPECT_TRUE(app.isShowing("小禾妈妈"));
        ASSERT_TRUE(app.type("请输入姓名", "小禾爸爸"));
        ASSERT_TRUE(app.tap("确认修改地址"));
        EXPECT_EQ(sent("member_address/address_edit"), (Fields{{"userid", "1024"},
                                                               {"address_id", "21"},
                                                               {"true_name", "小禾爸爸"},
                                                               {"mob_phone", "13800132100"},
                                                               {"address", "天河路 385 号"},
                                                               {"prov_id", "44"},
                                                               {"city_id", "4401"},
                                                               {"area_id", "440106"},
                                                               {"store_id", "1"},
                                                               {"area_info", "广东 广州 天河"}}));
        // The cart is tab 2 and the member centre is tab 3.
        const long tab = flow.fromSettlement ? 2 : 3;
        EXPECT_EQ(stack(tab), flow.after);
        // The form edited the list's own address.
        EXPECT_EQ(list->tableArray.empty() ? "" : *list->tableArray[0]->nickName, flow.fromSettlement ? "小禾爸爸" : "小禾妈妈");
        // Pops back to the tab's root so the next flow starts from a clean stack.
        tabNav(tab)->popToRootViewControllerAnimated(false);
        app.settle();
    }
}

// Fields are checked in the order region, street, name, phone. Missing values include nullopt, the
// text "(null)", whitespace only and "<null>". In the fourth case both name and phone are missing,
// yet only the name hint appears, which proves the order.
TEST_F(AddressFormTest, MissingValuesAreHintedInOrderAndNothingIsSent) {
    struct Case {
        AddressVo::Text area, street, name, phone;
        const char* hint;
    } cases[] = {
        {std::nullopt, "街", "名", "1", "请选择收货城市"},
        {"(null)", "街", "名", "1", "请选择收货城市"},
        {"广东 广州 天河", "  \n", "名", "1", "请输入具体收货地址"},
        {"广东 广州 天河", "街", "<null>", "", "请输入姓名"},
        {"广东 广州 天河", "街", "名", " ", "请输入手机号"},
    };
    openFromMemberCentre();
    ASSERT_TRUE(app.tap("新增地址"));
    for (const auto& c : cases) {
        // The values are written straight into the form's AddressVo, bypassing the text fields.
        auto& a = *form()->addressVo;
        a.area_info = c.area;
        a.shippingAddress = c.street;
        a.nickName = c.name;
        a.phoneNumber = c.phone;
        // Calls the confirm action directly, as a tap on the button would.
        form()->buttonDidClick();
        app.settle();
        EXPECT_EQ(app.hints(), std::vector<std::string>{c.hint}) << c.hint;
        app.advance(3);
    }
    EXPECT_EQ(app.store().requestCount("member_address/address_add"), 0u);
}

TEST_F(AddressFormTest, AFailedSaveKeepsTheFormAndItsValues) {
    openFromMemberCentre();
    ASSERT_TRUE(app.tap("新增地址"));
    fillIn("中山路 1 号", "小禾", "13800138000");
    chooseFirstRegion();
    // Code "03" is a refusal, and its repMsg becomes the alert text.
    app.store().reply("member_address/address_add", {{"repCode", "03"}, {"repMsg", "地址已满"}});
    ASSERT_TRUE(app.tap("确认新增地址"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "地址已满");
    app.tapAlertButton(0);
    // The connection is closed once, for the next add request only, which shows the network hint.
    app.store().fault("member_address/address_add", Fault::closeConnection(), 1);
    ASSERT_TRUE(app.tap("确认新增地址"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"网络状况较差，加载失败，建议刷新试试"});
    EXPECT_EQ(app.topScreen(), "ModifyShippingAddressViewController");
    // Every typed value and the chosen region are still on screen after both failures.
    for (const char* value : {"中山路 1 号", "小禾", "13800138000", "广东 广州 天河"}) EXPECT_TRUE(app.isShowing(value));
}

TEST_F(AddressFormTest, AGuestIsAskedToLogInBeforeSaving) {
    openFromMemberCentre();
    ASSERT_TRUE(app.tap("新增地址"));
    // Userid "0" turns the member into a guest after the form is already open.
    Session::setUserid("0");
    ASSERT_TRUE(app.tap("确认新增地址"));
    ASSERT_TRUE(app.alert());
    EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
    // The login alert replaces any validation hint.
    EXPECT_TRUE(app.hints().empty());
}

TEST_F(AddressFormTest, AnAddressWithoutRegionShowsThePlaceholderAndNeedsARegion) {
    Json row = twoAddresses()[0];
    // With area_info removed from the reply, the form must show the placeholder and not the text
    // "(null)".
    row.erase("area_info");
    app.store().reply("member_address/address_list", {{"repCode", "00"}, {"listData", Json::array({row})}});
    auto list = openFromMemberCentre();
    ASSERT_TRUE(tapCardButton(list, 0, &ShippingAddressCell::editorButton));
    EXPECT_TRUE(app.isShowing("请选择收货城市"));
    EXPECT_FALSE(app.isShowing("(null)"));
    ASSERT_TRUE(app.tap("确认修改地址"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"请选择收货城市"});
    EXPECT_EQ(app.store().requestCount("member_address/address_edit"), 0u);
}

// The edited address's province, 44, is in the second row, so section 1 is marked with the theme
// colour and the "selected" image. After the first row is tapped and the user comes back, the mark
// follows that tapped row.
TEST_F(AddressFormTest, ThePickerMarksTheAddresssProvinceAndKeepsTheTappedRowOnReturn) {
    // The server may send ids as numbers: 44 marks the province "44".
    app.store().replySequence("member_address/area_list",
                              {regions({{33, "浙江"}, {44, "广东"}}), regions({{4401, "广州"}})});
    auto list = openFromMemberCentre();
    ASSERT_TRUE(tapCardButton(list, 0, &ShippingAddressCell::editorButton));
    ASSERT_TRUE(app.tap("广东 广州 天河"));
    auto province = app.top<QVAddressProvViewController>();
    ASSERT_TRUE(province);
    EXPECT_EQ(province->navigationItem().title(), "省");
    // Each province is its own section at row 0.
    auto row = [&](long section) {
        province->tableView->layoutIfNeeded();
        return std::dynamic_pointer_cast<QVJumpChooseTableViewCell>(
            province->tableView->cellForRowAtIndexPath({section, 0}));
    };
    EXPECT_EQ(row(1)->typeLabel->textColor(), UIColor_KNColor::themeColor());
    EXPECT_EQ(row(1)->selectView->image().name(), "selected");
    EXPECT_TRUE(row(0)->selectView->image().isNull());
    EXPECT_EQ(row(0)->typeLabel->textColor(), platform::Color::black());

    ASSERT_TRUE(app.selectRow(0, 0));
    EXPECT_EQ(app.topScreen(), "QVAddressCityViewController");
    ASSERT_TRUE(app.back());
    EXPECT_EQ(row(0)->typeLabel->textColor(), UIColor_KNColor::themeColor());
    EXPECT_TRUE(row(1)->selectView->image().isNull());
    // Two requests, for the provinces and for the city level: coming back does not fetch the
    // provinces again.
    EXPECT_EQ(app.store().requestCount("member_address/area_list"), 2u);

    // Backing out of the picker leaves the form as it was.
    ASSERT_TRUE(app.back());
    EXPECT_EQ(app.topScreen(), "ModifyShippingAddressViewController");
    // The list's own address keeps its region and province id after the picker is abandoned.
    EXPECT_EQ(list->tableArray[0]->area_info, "广东 广州 天河");
    EXPECT_EQ(list->tableArray[0]->prov_id, "44");
}

TEST_F(AddressFormTest, ANewAddressOpensTheProvincesWithNothingMarked) {
    openFromMemberCentre();
    ASSERT_TRUE(app.tap("新增地址"));
    ASSERT_TRUE(app.tap("请选择收货城市"));
    auto province = app.top<QVAddressProvViewController>();
    ASSERT_TRUE(province);
    // string stays unset when the form has no region, so no province gets marked.
    EXPECT_FALSE(province->string);
    province->tableView->layoutIfNeeded();
    for (auto& cell : province->tableView->visibleCells())
        EXPECT_TRUE(std::dynamic_pointer_cast<QVJumpChooseTableViewCell>(cell)->selectView->image().isNull());
}

TEST_F(AddressFormTest, TheDistrictsConfirmButtonOnlyAsksForAChoice) {
    openFromMemberCentre();
    ASSERT_TRUE(app.tap("新增地址"));
    ASSERT_TRUE(app.tap("请选择收货城市"));
    ASSERT_TRUE(app.selectRow(0, 0));
    ASSERT_TRUE(app.selectRow(0, 0));
    ASSERT_EQ(app.topScreen(), "QVAddressAreaViewController");
    EXPECT_EQ(app.topViewController()->navigationItem().title(), "选择区域");
    // Clears earlier posts, so only notifications from this tap are counted.
    platform::NotificationCenter::defaultCenter().clearPosted();
    ASSERT_TRUE(app.tap("确定"));
    EXPECT_EQ(app.hints(), std::vector<std::string>{"请您选择地区"});
    EXPECT_EQ(app.topScreen(), "QVAddressAreaViewController");
    const auto& posted = platform::NotificationCenter::defaultCenter().postedNames();
    // Confirming without choosing a district must not post the chosen-area notification.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), std::string(kAddressAreaChosenNotification)), 0);
}

// Covers a refusal, whose repMsg is alerted and which leaves no rows; an empty listData; a missing
// listData; and non-object entries, which are skipped so that only 浙江 remains.
TEST_F(AddressFormTest, ALevelShowsWhatTheServerSent) {
    struct Case {
        Json reply;
        std::vector<std::string> rows;
        std::optional<std::string> alert;
    } cases[] = {
        {{{"repCode", "03"}, {"repMsg", "地区读取失败"}}, {}, "地区读取失败"},
        {{{"repCode", "00"}, {"listData", Json::array()}}, {}, std::nullopt},
        {{{"repCode", "00"}}, {}, std::nullopt},
        {{{"repCode", "00"}, {"listData", Json::array({"广东", 3, Json{{"area_id", "33"}, {"area_name", "浙江"}}})}},
         {"浙江"},
         std::nullopt},
    };
    openFromMemberCentre();
    ASSERT_TRUE(app.tap("新增地址"));
    for (const auto& c : cases) {
        app.store().reply("member_address/area_list", c.reply);
        ASSERT_TRUE(app.tap("请选择收货城市"));
        auto province = app.top<QVAddressProvViewController>();
        ASSERT_TRUE(province);
        std::vector<std::string> names;
        for (auto& entry : province->dataSource) names.push_back(textAt(entry, "area_name"));
        EXPECT_EQ(names, c.rows) << c.reply.dump();
        EXPECT_EQ(app.alert() ? std::optional<std::string>(app.alert()->message) : std::nullopt, c.alert);
        // Dismisses the alert so back() reaches the picker's navigation.
        if (app.alert()) app.tapAlertButton(0);
        ASSERT_TRUE(app.back());
    }
}

// Two forms are open on different tabs. The cart tab's new-address form opens the picker and
// chooses the second province, 浙江, then the first city and the first district. Only that form must
// take the region.
TEST_F(AddressFormTest, OnlyTheFormThatOpenedThePickerTakesTheRegion) {
    // A form editing address 21 on the member tab...
    auto list = openFromMemberCentre();
    ASSERT_TRUE(tapCardButton(list, 0, &ShippingAddressCell::editorButton));
    auto editing = form();
    // ...and a new address on the cart tab, whose picker chooses 浙江.
    app.store().replySequence("member_address/area_list",
                              {regions({{"44", "广东"}, {"33", "浙江"}}), regions({{"3301", "杭州"}}),
                               regions({{"330106", "西湖"}})});
    openFromSettlement();
    ASSERT_TRUE(app.tap("新增地址"));
    auto adding = form();
    ASSERT_TRUE(app.tap("请选择收货城市"));
    ASSERT_TRUE(app.selectRow(1, 0));
    ASSERT_TRUE(app.selectRow(0, 0));
    ASSERT_TRUE(app.selectRow(0, 0));
    // The picker closes back to the form that opened it, not to the other tab's form.
    EXPECT_EQ(app.topViewController(), adding);
    EXPECT_EQ(adding->addressVo->area_info, "浙江 杭州 西湖");
    EXPECT_EQ(adding->addressVo->area_id, "330106");
    EXPECT_EQ(editing->addressVo->area_info, "广东 广州 天河");
    EXPECT_EQ(editing->addressVo->area_id, "440106");
}

}  // namespace
