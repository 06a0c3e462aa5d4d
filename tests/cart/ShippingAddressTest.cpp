/*
 * Tests the shipping-address list opened either from the member centre or from the settlement,
 * with canned server replies. Each address becomes a card in its own table section. The tests
 * check that a card's height follows the measured street text, and that empty or malformed replies
 * leave the notice or skip rows. Choosing a card from the settlement sends
 * member_buy/changes_address and hands the address and reply to the settlement's delegate; from
 * the member centre, it only deselects. Setting the default, deleting, the login prompt for guests
 * and editing are covered too. The card helper lays out the table before reading a cell, and
 * tapOnCard taps a card's button as a person would.
 */
#include "AddressFixture.h"

#include "cart/ShippingAddressCell.h"
#include "foundation/Session.h"
#include "foundation/UIColor_KNColor.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"

namespace {

using platform::IndexPath;
using support::Fault;
using support::Fields;

std::shared_ptr<ShippingAddressCell> card(const std::shared_ptr<ShippingAddressViewController>& list, long section) {
    // Lays out the table first so the cell for the section exists before it is read.
    list->tableView->layoutIfNeeded();
    // Each card is row 0 of its own section; a cell of another type gives null.
    return std::dynamic_pointer_cast<ShippingAddressCell>(list->tableView->cellForRowAtIndexPath({section, 0}));
}

// Taps a button of the card in `section` as a person would.
bool tapOnCard(support::AppHarness& app, const std::shared_ptr<ShippingAddressViewController>& list, long section,
               std::shared_ptr<QVImageAndLabelButton> ShippingAddressCell::*button) {
    auto c = card(list, section);
    if (!c) return false;
    // The tap result is recorded first, so settle runs whatever the tap started even if it failed.
    bool ok = static_cast<bool>(app.ui().tapView((*c).*button));
    // True only when both the tap and the settling succeed.
    return app.settle() && ok;
}

TEST_F(AddressTest, TheListLoadsTheMembersAddressesAsCardsUnderTheNavigationBar) {
    auto list = openFromMemberCentre();
    EXPECT_EQ(sent("member_address/address_list"), (Fields{{"userid", "1024"}, {"store_id", "1"}}));
    EXPECT_EQ(list->navigationItem().title(), "我的收货地址");
    for (const char* text : {"小禾妈妈", "13800132100", "广东 广州 天河 天河路 385 号", "默认地址", "禾岚外婆",
                             "浙江 杭州 西湖 文三路 90 号", "设为默认", "新增地址"})
        EXPECT_TRUE(app.isShowing(text)) << text;
    EXPECT_FALSE(app.isShowing("暂时还没有收货地址"));
    EXPECT_FALSE(list->tabBarController()->isTabBarShown());

    auto first = card(list, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->addressVo()->communityId, "21");
    // The default card's button uses the theme colour and the cart_y image; the others are gray
    // with uncheck_icon.
    EXPECT_EQ(first->defaultButton->label()->textColor(), UIColor_KNColor::themeColor());
    EXPECT_EQ(first->defaultButton->imageV()->image().name(), "cart_y");
    EXPECT_EQ(card(list, 1)->defaultButton->imageV()->image().name(), "uncheck_icon");
    EXPECT_EQ(card(list, 1)->defaultButton->label()->textColor(), platform::Color::gray());
}

TEST_F(AddressTest, ACardIsAsTallAsItsWrappedStreet) {
    // Sixty characters with a suffix make a street long enough to wrap.
    const std::string street(60, 'x');
    app.store().reply("member_address/address_list",
                      {{"repCode", "00"},
                       {"listData", Json::array({address("5", "李", "广东 广州 天河", street + " 街道尽头的那一栋楼",
                                                         "1", "44", "4401", "440106"),
                                                 address("6", "", "广东 广州 天河", "", "0", "44", "4401", "440106")})}});
    auto list = openFromMemberCentre();
    const double W = platform::Screen::main().width();
    // The street is measured with the system font of size 13, at width W − 50 and a height bound
    // of 2000, as the card measures it.
    const double H = platform::TextMeasurer::shared()
                         .boundingSize(street + " 街道尽头的那一栋楼", platform::Font::systemFont(13), {W - 50, 2000})
                         .height;
    ASSERT_GT(H, 20);  // the street wraps
    auto tall = card(list, 0);
    // A card is 90 points plus the street's height: with H = 32 it would be 122.
    EXPECT_EQ(tall->cellHeight, 90 + H);
    EXPECT_EQ(list->tableView->rectForRowAtIndexPath({0, 0}).height(), 90 + H);
    EXPECT_EQ(tall->locationLabel->frame().height(), H);
    // The delete button sits 70 points from the right edge, 50 + H down, and measures 60 × 40.
    EXPECT_EQ(tall->deleteButton->frame(), platform::Rect(W - 70, 50 + H, 60, 40));
    const double N = platform::TextMeasurer::shared().singleLineSize("李", platform::Font::systemFont(13)).width;
    // The phone label starts after the name: 50 plus the name's single-line width.
    EXPECT_EQ(tall->phoneLabel->frame().x(), 50 + N);
    // No name and no street: nothing measured, the card keeps its 90 points.
    auto bare = card(list, 1);
    // With an empty name and street nothing is measured, so the height stays at 90 and the phone
    // starts at x = 50.
    EXPECT_EQ(bare->cellHeight, 90);
    EXPECT_EQ(bare->phoneLabel->frame().x(), 50);
}

TEST_F(AddressTest, WithoutAddressesTheListShowsItsNotice) {
    // An empty array, an object, a string and null all count as no addresses.
    const Json bodies[] = {Json::array(), Json::object(), "x", nullptr};
    for (const auto& body : bodies) {
        app.store().reply("member_address/address_list", {{"repCode", "00"}, {"listData", body}});
        auto list = openFromMemberCentre();
        EXPECT_TRUE(app.isShowing("暂时还没有收货地址")) << body.dump();
        EXPECT_TRUE(list->tableArray.empty());
        app.back();
    }
}

TEST_F(AddressTest, RowsThatAreNoDictionariesAreSkippedAndMissingKeysReadNull) {
    Json row = address("7", "王", "", "中山路 1 号", "0", "44", "4401", "440106");
    row.erase("area_info");
    app.store().reply("member_address/address_list",
                      {{"repCode", "00"}, {"listData", Json::array({1, "text", row, Json::array()})}});
    auto list = openFromMemberCentre();
    ASSERT_EQ(list->tableArray.size(), 1u);
    EXPECT_TRUE(app.isShowing("中山路 1 号")) << "the street alone, without a region before it";
    // A missing key reads as the text "(null)", yet the card shows the street alone.
    EXPECT_EQ(list->tableArray[0]->area_info, "(null)");
}

TEST_F(AddressTest, ARefusedLoadAlertsAndKeepsTheCards) {
    auto list = openFromMemberCentre();
    // Both refusal codes alert with the server's message and leave the two loaded cards as they
    // were.
    for (const char* code : {"03", "99"}) {
        app.store().reply("member_address/address_list", {{"repCode", code}, {"repMsg", "地址读取失败"}});
        list->tableArrayFromNetwork();
        app.settle();
        ASSERT_TRUE(app.alert()) << code;
        EXPECT_EQ(app.alert()->message, "地址读取失败");
        EXPECT_EQ(app.alert()->buttons, std::vector<std::string>{"确定"});
        app.tapAlertButton(0);
        EXPECT_EQ(list->tableArray.size(), 2u);
        EXPECT_TRUE(app.isShowing("小禾妈妈"));
    }
}

TEST_F(AddressTest, ChoosingACardForTheSettlementSendsItsRegionAndHandsItBack) {
    auto list = openFromSettlement("fh-9");
    ASSERT_TRUE(app.selectRow(1, 0));
    // The request carries the chosen card's area and city ids along with the freight hash the list
    // was opened with.
    EXPECT_EQ(sent("member_buy/changes_address"), (Fields{{"userid", "1024"},
                                                         {"freight_hash", "fh-9"},
                                                         {"store_id", "1"},
                                                         {"area_id", "330106"},
                                                         {"city_id", "3301"}}));
    ASSERT_EQ(settlement->chosen.size(), 1u);
    // The settlement receives the same address object that the list holds.
    EXPECT_EQ(settlement->chosen[0], list->tableArray[1]);
    EXPECT_EQ(settlement->dics[0]["allow_offpay"], "0");
    EXPECT_EQ(settlement->dics[0]["offpay_hash"], "op-1");
    // After the choice, the list is gone from the cart stack.
    EXPECT_EQ(stack(2), (std::vector<std::string>{"KNShopCarController", "SettlementStandIn"}));
}

TEST_F(AddressTest, AChoiceThatFailsKeepsTheListOpen) {
    // One case gets a refusal and expects its alert; the other gets a closed connection and
    // expects the network hint.
    struct Case {
        std::optional<Json> reply;
        std::optional<std::string> alert, hint;
    } cases[] = {{Json{{"repCode", "03"}, {"repMsg", "请重新登录"}}, "请重新登录", std::nullopt},
                 {std::nullopt, std::nullopt, "网络状况较差，加载失败，建议刷新试试"}};
    auto list = openFromSettlement();
    for (const auto& c : cases) {
        if (c.reply) app.store().reply("member_buy/changes_address", *c.reply);
        else app.store().fault("member_buy/changes_address", Fault::closeConnection(), 2);
        ASSERT_TRUE(app.selectRow(0, 0));
        EXPECT_EQ(app.topScreen(), "ShippingAddressViewController");
        EXPECT_TRUE(settlement->chosen.empty());
        if (c.alert) {
            ASSERT_TRUE(app.alert());
            EXPECT_EQ(app.alert()->message, *c.alert);
            app.tapAlertButton(0);
        }
        if (c.hint) {
            EXPECT_EQ(app.hints(), std::vector<std::string>{*c.hint});
        }
        // Either way, no progress indicator is left showing.
        EXPECT_FALSE(app.hud());
    }
}

TEST_F(AddressTest, AChoiceAnsweredAfterTheListClosedStillReachesTheSettlement) {
    auto list = openFromSettlement();
    // The tap starts the request; the list is popped and released before the reply is handled.
    list->tableView->tapRow({0, 0});
    tabNav(2)->popViewControllerAnimated(false);
    list.reset();
    // The reply still reaches the settlement after the list is gone.
    ASSERT_TRUE(app.settle());
    ASSERT_EQ(settlement->chosen.size(), 1u);
    EXPECT_EQ(settlement->chosen[0]->communityId, "21");
    EXPECT_EQ(stack(2), (std::vector<std::string>{"KNShopCarController", "SettlementStandIn"}));
}

TEST_F(AddressTest, WithoutADelegateAChoiceStillClosesTheList) {
    auto list = openFromSettlement();
    // Clearing the delegate still lets a choice close the list.
    list->delegate.reset();
    ASSERT_TRUE(app.selectRow(0, 0));
    EXPECT_EQ(app.topScreen(), "SettlementStandIn");
}

TEST_F(AddressTest, TappingACardOfTheMemberCentreOnlyDeselectsIt) {
    auto list = openFromMemberCentre();
    ASSERT_TRUE(app.selectRow(0, 0));
    // From the member centre, a tap sends no request, keeps the list on top and deselects the row.
    EXPECT_EQ(app.store().requestCount("member_buy/changes_address"), 0u);
    EXPECT_EQ(app.topScreen(), "ShippingAddressViewController");
    EXPECT_FALSE(list->tableView->indexPathForSelectedRow());
}

TEST_F(AddressTest, SettingTheDefaultMovesTheMarkWithoutReordering) {
    auto list = openFromMemberCentre();
    ASSERT_TRUE(app.tap("设为默认"));
    EXPECT_EQ(sent("member_address/address_set_default"),
              (Fields{{"userid", "1024"}, {"address_id", "22"}, {"store_id", "1"}}));
    // The order of the cards is kept; only the isDefault flags of the two addresses swap.
    EXPECT_EQ(list->tableArray[0]->communityId, "21");
    EXPECT_EQ(list->tableArray[0]->isDefault, "0");
    EXPECT_EQ(list->tableArray[1]->isDefault, "1");
    EXPECT_EQ(card(list, 0)->defaultButton->label()->text(), "设为默认");
    EXPECT_EQ(card(list, 1)->defaultButton->label()->text(), "默认地址");
    EXPECT_EQ(card(list, 1)->defaultButton->label()->textColor(), UIColor_KNColor::themeColor());
}

TEST_F(AddressTest, DeletingRemovesTheCardOfTheDeletedAddress) {
    auto list = openFromMemberCentre();
    // Deleting the first card sends its address_id, 21.
    ASSERT_TRUE(tapOnCard(app, list, 0, &ShippingAddressCell::deleteButton));
    EXPECT_EQ(sent("member_address/address_del"), (Fields{{"userid", "1024"}, {"address_id", "21"}, {"store_id", "1"}}));
    ASSERT_EQ(list->tableArray.size(), 1u);
    EXPECT_FALSE(app.isShowing("小禾妈妈"));

    // The list changed while the request ran: the deleted address goes, not the card at the old index.
    app.store().reply("member_address/address_list", {{"repCode", "00"}, {"listData", twoAddresses()}});
    list->tableArrayFromNetwork();
    app.settle();
    // Starts deleting the card at index 0 (address 21) and swaps the array before the reply is
    // handled.
    list->deleteButtonDidClick({0, 0});
    std::swap(list->tableArray[0], list->tableArray[1]);
    ASSERT_TRUE(app.settle());
    ASSERT_EQ(list->tableArray.size(), 1u);
    // Removal goes by address, so 21 is removed from its new index and 22 remains.
    EXPECT_EQ(list->tableArray[0]->communityId, "22");
}

TEST_F(AddressTest, DeletingTheLastCardLeavesNoNoticeUntilTheListIsShownAgain) {
    app.store().reply("member_address/address_list",
                      {{"repCode", "00"}, {"listData", Json::array({twoAddresses()[0]})}});
    auto list = openFromMemberCentre();
    ASSERT_TRUE(app.tap("删除"));
    EXPECT_TRUE(list->tableArray.empty());
    // The empty list shows no notice right after the delete.
    EXPECT_FALSE(app.isShowing("暂时还没有收货地址"));
    app.store().reply("member_address/address_list", {{"repCode", "00"}, {"listData", Json::array()}});
    ASSERT_TRUE(app.tap("新增地址"));
    ASSERT_TRUE(app.back());
    // The notice appears only once the list is shown again and reloads an empty reply.
    EXPECT_TRUE(app.isShowing("暂时还没有收货地址"));
}

TEST_F(AddressTest, AGuestIsAskedToLogInBeforeDefaultingOrDeleting) {
    openFromMemberCentre();
    Session::setUserid("0");
    for (const char* button : {"设为默认", "删除"}) {
        ASSERT_TRUE(app.tap(button));
        ASSERT_TRUE(app.alert()) << button;
        EXPECT_EQ(app.alert()->message, "你还没有登录，请问是否登录");
        app.tapAlertButton(0);
    }
    // Neither button sends its request for a guest.
    EXPECT_EQ(app.store().requestCount("member_address/address_set_default"), 0u);
    EXPECT_EQ(app.store().requestCount("member_address/address_del"), 0u);
}

TEST_F(AddressTest, EditingOpensTheFormOnTheListsOwnAddress) {
    auto list = openFromMemberCentre();
    ASSERT_TRUE(tapOnCard(app, list, 1, &ShippingAddressCell::editorButton));
    EXPECT_EQ(app.topScreen(), "ModifyShippingAddressViewController");
    // Editing marks the card's address with isFocus "1"; the form opens on it, showing its region.
    EXPECT_EQ(list->tableArray[1]->isFocus, "1");
    EXPECT_TRUE(app.isShowing("确认修改地址"));
    EXPECT_TRUE(app.isShowing("浙江 杭州 西湖"));
}

}  // namespace
