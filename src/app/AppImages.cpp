#include "app/AppImages.h"

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace {

using platform::ArtShape;
using platform::Artwork;
using platform::Color;
using platform::Rect;

// The icon font scripts/setup installs; its characters are the icons below.
const char* kIconFont = "FontAwesome";

const Color kTheme = Color::rgb(251, 124, 175);
// Deeper pinks for pictures that carry white text.
const Color kDeepPink = Color::rgb(236, 88, 146);
const Color kDeeperPink = Color::rgb(214, 60, 120);
const Color kInk = Color::rgb(85, 85, 85);
const Color kPale = Color::rgb(180, 180, 180);
const Color kStar = Color::rgb(253, 184, 19);
const Color kStampRed = Color::rgb(226, 60, 60);

Artwork icon(const char* glyph, Color ink = kInk) {
    return Artwork::glyph(glyph, kIconFont, ink);
}

// An icon with a red dot: something new waits behind it.
Artwork withDot(Artwork art) {
    art.dot = true;
    return art;
}

// A white icon on a coloured disc.
Artwork onDisc(const char* glyph, Color disc) {
    Artwork art = icon(glyph, Color::white());
    art.paper = disc;
    return art;
}

// A round mark over a coupon or a prize saying what became of it.
Artwork seal(const char* text) {
    Artwork art = Artwork::stamp(text, kStampRed, Color::white(1, 0.85), kStampRed);
    art.angle = -18;
    art.scale = 0.22;
    return art;
}

// A round stamp with a caption or an icon, over goods pictures and lists.
Artwork roundStamp(const char* text, Color ink, Color face, Color rim, double scale, const char* font = "") {
    Artwork art = Artwork::stamp(text, ink, face, rim);
    art.font = font;
    art.scale = scale;
    return art;
}

Artwork placeholder() {
    Artwork art = Artwork::drawn(ArtShape::Placeholder, Color::rgb(200, 200, 200));
    art.paper = Color::rgb(238, 238, 238);
    return art;
}

// A full-screen picture in the shop's pink with a large icon and two lines.
Artwork screenPicture(const char* motif, const char* title, const char* subtitle) {
    Artwork art = Artwork::poster(kDeepPink, kDeeperPink, title);
    art.font = kIconFont;
    art.motif = motif;
    art.subtitle = subtitle;
    return art;
}

struct Entry {
    const char* name;
    double width, height;
    Artwork art;
};

// Every named picture of the app: its size in points and how it is drawn.
std::vector<Entry> appImages() {
    Artwork appIcon = Artwork::stamp("禾岚", Color::white(), kTheme, Color::clear());
    appIcon.corner = 0.22;
    Artwork header = Artwork::poster(kDeepPink, kDeeperPink, "");
    header.font = kIconFont;
    header.motif = "\uf004";
    Artwork slot = Artwork::drawn(ArtShape::RuledPanel, Color::rgb(221, 221, 221));
    slot.paper = Color::rgb(250, 250, 250);
    return {
        // Bars and the tab bar.
        {"back", 12, 21, Artwork::drawn(ArtShape::BackArrow, kInk)},
        {"ios2_img1_04.png", 320, 64, Artwork::fill(Color::white())},
        {"NavBar64", 320, 64, Artwork::fill(Color::white())},
        {"homePage", 25, 25, icon("\uf015")},
        {"promotion", 25, 25, icon("\uf14e")},
        {"shopCart", 25, 25, icon("\uf07a")},
        {"my", 25, 25, icon("\uf007")},
        // Half-dark and square to its very corners: the sheets stretch it over the
        // whole window; the advertisement's skip button rounds it itself.
        {"translucent", 80, 30, Artwork::fill(Color::rgb(0, 0, 0, 0.5))},
        {"HeadPortrait", 80, 80, placeholder()},
        // The list search header and the home tab's menu button.
        {"scanning", 22, 22, icon("\uf029")},
        {"classification", 22, 22, icon("\uf009")},
        {"searchkuang", 15, 15, icon("\uf002", Color::rgb(153, 153, 153))},
        {"more", 22, 22, icon("\uf141")},
        {"more1", 22, 22, withDot(icon("\uf141"))},
        // The log-in screen's QQ, WeChat and Weibo buttons, in their own colours.
        {"qq", 30, 30, icon("\uf1d6", Color::rgb(18, 183, 245))},
        {"wx", 30, 30, icon("\uf1d7", Color::rgb(9, 187, 7))},
        {"wb", 30, 30, icon("\uf18a", Color::rgb(230, 22, 45))},
        // The member tab's settings and messages buttons.
        {"s_1", 22, 22, icon("\uf013")},
        {"s_2", 22, 22, icon("\uf0e5")},
        {"Icon", 70, 70, appIcon},
        // The scanner's moving line.
        {"line.png", 220, 2, Artwork::fill(kTheme)},
        // The home tab: carousel placeholder, goods tiles, tab strip, menu and top button.
        {"placeholder", 320, 130, placeholder()},
        {"sellOut", 100, 100, roundStamp("售罄", Color::white(), Color::rgb(0, 0, 0, 0.5), Color::clear(), 0.26)},
        {"gwc", 40, 40, onDisc("\uf217", kTheme)},
        {"similar1", 40, 40, roundStamp("相似", kInk, Color::white(1, 0.92), Color::rgb(200, 200, 200), 0.26)},
        {"unSelectedButton", 75, 70, Artwork::empty()},
        // A tab strip's chosen tab lies on the shop's pink, deep enough for its white title.
        {"selectedButton", 75, 70, Artwork::fill(kDeepPink)},
        {"topButton", 40, 40,
         roundStamp("\uf062", kInk, Color::white(1, 0.92), Color::rgb(200, 200, 200), 0.4, kIconFont)},
        {"message", 25, 25, icon("\uf003")},
        {"bookmark", 25, 25, icon("\uf08a")},
        {"footprint", 25, 25, icon("\uf1b0")},
        // The product page: favourite, share, cart, sheets, services and score stars.
        {"collect", 30, 30, icon("\uf004", kTheme)},
        {"share_btn", 30, 30, icon("\uf1e0")},
        {"car", 25, 25, icon("\uf07a")},
        {"shutDown", 20, 20, icon("\uf05c", Color::rgb(153, 153, 153))},
        {"subtractButton", 30, 30, icon("\uf147", Color::rgb(153, 153, 153))},
        {"addButton", 30, 30, icon("\uf196", Color::rgb(153, 153, 153))},
        {"serviceDescription", 15, 15, icon("\uf058", kTheme)},
        {"evaluationY", 25, 25, icon("\uf005", kStar)},
        {"evaluationN", 25, 25, icon("\uf006", kStar)},
        {"evaluationYES", 20, 20, icon("\uf005", kStar)},
        {"evaluationNO", 20, 20, icon("\uf006", kStar)},
        // The registration form's agreement tick.
        {"agreement_YES", 20, 20, icon("\uf14a", kTheme)},
        {"agreement_NO", 20, 20, icon("\uf096", kPale)},
        // Ticks of the payment rows, the cart lines and the choosers.
        {"cart_y", 20, 20, icon("\uf058", kTheme)},
        // The goods rows' delete button and the goods list's price sort arrows
        // ("salary": cheapest first, "salary1": dearest first).
        {"del_03", 40, 40, icon("\uf057", Color::rgb(240, 70, 70))},
        {"salaryNo", 10, 14, Artwork::drawn(ArtShape::SortArrows, Color::rgb(153, 153, 153))},
        {"salary", 10, 14, Artwork::drawn(ArtShape::SortUp, kTheme)},
        {"salary1", 10, 14, Artwork::drawn(ArtShape::SortDown, kTheme)},
        // Addresses and invoices: the cards, the form's rows, the region mark, the ticks.
        {"addressPortrait", 20, 20, icon("\uf007")},
        {"addressCity", 20, 20, icon("\uf041")},
        {"editor", 20, 20, icon("\uf044")},
        {"delete", 20, 20, icon("\uf014")},
        {"person_message_01", 20, 20, icon("\uf041")},
        {"person_message_02", 20, 20, icon("\uf015")},
        {"person_message_03", 20, 20, icon("\uf007")},
        {"person_message_04", 20, 20, icon("\uf10b")},
        {"selected.png", 20, 20, icon("\uf058", kTheme)},
        {"uncheck_icon", 20, 20, icon("\uf10c", kPale)},
        // Account security's row arrow, the password rows' divider, the profile's empty avatar.
        {"arrow", 20, 20, icon("\uf105", kPale)},
        {"line_03.png", 1, 30, Artwork::fill(Color::rgb(221, 221, 221))},
        {"user", 50, 50, onDisc("\uf007", Color::rgb(210, 210, 210))},
        // The settlement: address stripe and marks, the store mark, the delivery drop-down.
        {"line_bd_red", 320, 2, Artwork::fill(Color::rgb(224, 3, 5))},
        {"info_me", 20, 20, icon("\uf007")},
        {"info_place", 20, 20, icon("\uf041")},
        {"icon_shop", 20, 20, icon("\uf290", kTheme)},
        {"down_btn", 90, 35, Artwork::drawn(ArtShape::DropDown, kInk)},
        // Coupons: the card's divider and the marks of an exchanged, a used and an
        // expired coupon; the points screen's white shortcuts; a received prize.
        {"discount", 1, 60, Artwork::drawn(ArtShape::DashedLine, Color::white(1, 0.8))},
        {"m_pic1_03.png", 60, 50, seal("已使用")},
        {"m_pic2_03.png", 60, 50, seal("已过期")},
        {"m_pic3_03.png", 60, 50, seal("已兑换")},
        {"earnIntegral", 30, 30, icon("\uf274", Color::white())},
        {"costIntegral", 30, 30, icon("\uf06b", Color::white())},
        {"yilingqu.png", 40, 40, seal("已领取")},
        // The member tab: messages with news, the order row, the rows (addresses, coupons,
        // security, service, complaint, sharing, help, invitation code and record), the
        // header's background and lines, the order shortcuts (to pay, to receive, to
        // review, refunds); the message rows' picture placeholder.
        {"s_21", 22, 22, withDot(icon("\uf0e5"))},
        {"s_3.png", 20, 20, icon("\uf022", kTheme)},
        {"5", 22, 22, icon("\uf041", kTheme)},
        {"6", 22, 22, icon("\uf145", kTheme)},
        {"7", 22, 22, icon("\uf132", kTheme)},
        {"8", 22, 22, icon("\uf025", kTheme)},
        {"9", 22, 22, icon("\uf0a1", kTheme)},
        {"10", 22, 22, icon("\uf1e0", kTheme)},
        {"11", 22, 22, icon("\uf059", kTheme)},
        {"12", 22, 22, icon("\uf029", kTheme)},
        {"13", 22, 22, icon("\uf0c0", kTheme)},
        // Deep enough for the white nickname and counters on it.
        {"myBackgroundImage", 375, 130, header},
        {"line_bd.png", 375, 2, Artwork::fill(Color::white(1, 0.35))},
        {"1.png", 30, 30, icon("\uf09d", kTheme)},
        {"2.png", 30, 30, icon("\uf0d1", kTheme)},
        {"3.png", 30, 30, icon("\uf27b", kTheme)},
        {"4.png", 30, 30, icon("\uf0e2", kTheme)},
        {"x_01", 60, 60, placeholder()},
        // The evaluation's add tile.
        {"addResumeImage", 60, 60, Artwork::drawn(ArtShape::AddTile, Color::rgb(170, 170, 170))},
        // The flash sale's time slots: the chosen one red, the others pale with a rule.
        {"bd0", 125, 60, Artwork::fill(Color::rgb(224, 3, 5))},
        {"bd1", 125, 60, slot},
        // The scanner's box.
        {"pick_bg", 220, 220, Artwork::drawn(ArtShape::ScanFrame, kTheme)},
    };
}

}  // namespace

void declareAppImages() {
    using platform::Image;
    for (const auto& e : appImages()) Image::declare(e.name, {e.width, e.height}, e.art);
    // Full-screen pictures: the guide pages, the launch pictures and the scanner's
    // dimmed surround, in points of this screen.
    const auto& screen = platform::Screen::main();
    const platform::Size full{screen.width(), screen.height()};
    Image::declare("img1", full, screenPicture("\uf1ae", "正品母婴 一站购齐", "奶粉 纸尿裤 辅食 洗护，妈妈放心选"));
    Image::declare("img2", full, screenPicture("\uf06c", "新鲜直达 宝宝安心", "当季鲜果时蔬，积分好礼天天有"));
    // The last page's enter area (the lower middle of the page) shows as a button.
    Artwork enter = screenPicture("\uf004", "禾岚宝贝", "妈妈放心的母婴店");
    enter.button = "立即进入";
    enter.buttonArea = Rect(0.25, 0.85, 0.5, 0.15);
    Image::declare("img3", full, enter);
    const Artwork launch = screenPicture("\uf004", "禾岚宝贝", "妈妈放心的母婴店");
    Image::declare("1242_2208", {414, 736}, launch);
    Image::declare("750_1334", {375, 667}, launch);
    Image::declare("640_1136", {320, 568}, launch);
    Image::declare("640_960", {320, 480}, launch);
    Image::declare("translucentTranslucent", full, Artwork::fill(Color::rgb(0, 0, 0, 0.5)));
}
