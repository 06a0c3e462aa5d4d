#include "app/AppImages.h"

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

void declareAppImages() {
    using platform::Image;
    struct Entry {
        const char* name;
        double width, height;
    };
    static const Entry kImages[] = {
        {"back", 12, 21},          {"ios2_img1_04.png", 320, 64}, {"NavBar64", 320, 64},
        {"homePage", 25, 25},      {"promotion", 25, 25},         {"shopCart", 25, 25},
        {"my", 25, 25},            {"translucent", 80, 30},       {"HeadPortrait", 80, 80},
        {"scanning", 22, 22},      {"classification", 22, 22},    {"searchkuang", 15, 15},
        {"more", 22, 22},          {"more1", 22, 22},             {"qq", 30, 30},
        {"wx", 30, 30},            {"wb", 30, 30},                {"s_1", 22, 22},
        {"s_2", 22, 22},           {"Icon", 70, 70},              {"line.png", 220, 2},
        // The home tab: carousel placeholder, goods tiles, tab strip, menu and top button.
        {"placeholder", 320, 130}, {"sellOut", 100, 100},        {"gwc", 40, 40},
        {"similar1", 40, 40},      {"unSelectedButton", 75, 70},  {"selectedButton", 75, 70},
        {"topButton", 40, 40},     {"message", 25, 25},           {"bookmark", 25, 25},
        {"footprint", 25, 25},
        // The product page: favourite, share, cart, sheets, services and score stars.
        {"collect", 30, 30},       {"share_btn", 30, 30},         {"car", 25, 25},
        {"shutDown", 20, 20},      {"subtractButton", 30, 30},    {"addButton", 30, 30},
        {"serviceDescription", 15, 15}, {"evaluationY", 25, 25},  {"evaluationN", 25, 25},
        {"evaluationYES", 20, 20}, {"evaluationNO", 20, 20},
        // The registration form's agreement tick.
        {"agreement_YES", 20, 20}, {"agreement_NO", 20, 20},
        // The payment rows' check mark.
        {"cart_y", 20, 20},
        // The goods rows' delete button and the goods list's price sort arrows.
        {"del_03", 40, 40},        {"salaryNo", 10, 14},          {"salary", 10, 14},
        {"salary1", 10, 14},
        // Addresses and invoices: the cards, the form's rows, the region mark, the ticks.
        {"addressPortrait", 20, 20},   {"addressCity", 20, 20},       {"editor", 20, 20},
        {"delete", 20, 20},            {"person_message_01", 20, 20}, {"person_message_02", 20, 20},
        {"person_message_03", 20, 20}, {"person_message_04", 20, 20}, {"selected.png", 20, 20},
        {"uncheck_icon", 20, 20},
        // Account security's row arrow, the password rows' divider, the profile's empty avatar.
        {"arrow", 20, 20},         {"line_03.png", 1, 30},        {"user", 50, 50},
        // The settlement: address stripes and marks, the store mark, the delivery drop-down.
        {"line_bd_red", 320, 2},   {"info_me", 20, 20},           {"info_place", 20, 20},
        {"icon_shop", 20, 20},     {"down_btn", 90, 35},
        // Coupons: the card's divider and the used-up marks; points shortcuts; the prize mark.
        {"discount", 1, 60},       {"m_pic1_03.png", 60, 50},     {"m_pic2_03.png", 60, 50},
        {"m_pic3_03.png", 60, 50}, {"earnIntegral", 30, 30},      {"costIntegral", 30, 30},
        {"yilingqu.png", 40, 40},
        // The member tab: new-message button, order row, row icons, header background and
        // lines, order shortcuts; the message rows' picture placeholder.
        {"s_21", 22, 22},          {"s_3.png", 20, 20},           {"5", 22, 22},
        {"6", 22, 22},             {"7", 22, 22},                 {"8", 22, 22},
        {"9", 22, 22},             {"10", 22, 22},                {"11", 22, 22},
        {"12", 22, 22},            {"13", 22, 22},                {"myBackgroundImage", 375, 130},
        {"line_bd.png", 375, 2},   {"1.png", 30, 30},             {"2.png", 30, 30},
        {"3.png", 30, 30},         {"4.png", 30, 30},             {"x_01", 60, 60},
        // The evaluation's add tile.
        {"addResumeImage", 60, 60},
        // The flash sale's time slots: chosen and not.
        {"bd0", 125, 60},          {"bd1", 125, 60},
    };
    for (const auto& e : kImages) Image::declare(e.name, {e.width, e.height});
    // Full-screen pictures: the guide pages and the launch pictures, in points.
    const auto& screen = platform::Screen::main();
    for (const char* name : {"img1", "img2", "img3"}) Image::declare(name, {screen.width(), screen.height()});
    Image::declare("1242_2208", {414, 736});
    Image::declare("750_1334", {375, 667});
    Image::declare("640_1136", {320, 568});
    Image::declare("640_960", {320, 480});
    // The scanner's dimmed surround and its scan box.
    Image::declare("translucentTranslucent", {screen.width(), screen.height()});
    Image::declare("pick_bg", {220, 220});
}
