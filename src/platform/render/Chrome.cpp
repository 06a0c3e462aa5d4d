/*
 * Paints the phone's own layers over the app with cairo: a status bar across the top, a letter or
 * digit keyboard anchored to the screen's bottom, and either a centred alert or a bottom-anchored
 * action sheet over a dim wash. The public painters pick a private one: paintAlertPanel by the
 * panel's dynamic type, paintKeyboard by keyboard type. Text is measured with the shared measurer
 * and drawn through the shared text painter, and shapes go through the paint helpers. No state
 * survives a call; every layout is worked out again from the panel's titles, fields and the space
 * left above `bottom`.
 */
#include "platform/render/Chrome.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Shapes.h"
#include "platform/render/TextPainter.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/AlertView.h"

namespace platform {

namespace {

// Grey level 0 at alpha 0.4, washed over the whole screen before any panel is drawn.
const Color kDim = Color::white(0, 0.4);
const Color kPanel = Color::white(0.97, 1);
const Color kPanelLine = Color::rgb(219, 219, 223);
const Color kDestructive = Color::rgb(255, 59, 48);

TextPainter& text() {
    return TextPainter::shared();
}

// One line truncates at the tail. Any other count wraps at words, including 0, which the alert
// passes for its title and message.
TextStyle styleOf(const Font& font, const Color& color,
                  TextAlignment alignment = TextAlignment::Center, int lines = 1) {
    TextStyle s;
    s.font = font;
    s.color = color;
    s.alignment = alignment;
    s.lines = lines;
    s.lineBreak = lines == 1 ? LineBreakMode::TruncateTail : LineBreakMode::WordWrap;
    return s;
}

// Empty text measures 0, so callers can test the height to skip a label together with its spacing.
double textHeight(const std::string& s, const Font& font, double width) {
    if (s.empty()) return 0;
    return TextMeasurer::shared().boundingSize(s, font, Size{width, 0}).height;
}

// ---- alerts ----------------------------------------------------------------

constexpr double kAlertWidth = 270;
constexpr double kAlertButtonHeight = 44;

// Lays the alert out top to bottom: 19pt padding, title, a 4pt gap, message, then the text fields
// (12pt lead-in, each field 30pt with 4pt between) and 19pt padding, with the button block below.
// The panel's height is capped by the space between 20pt below the screen top and 20pt above
// `bottom`, and the panel is centred vertically in that span.
void paintAlert(cairo_t* cr, AlertPanel& panel, const Rect& screen, double bottom) {
    const Font titleFont = Font::boldSystemFont(17);
    const Font messageFont = Font::systemFont(13);
    // 16pt margins on each side, so text wraps at 238pt.
    const double textWidth = kAlertWidth - 32;
    auto fields = panel.textFields();
    auto titles = panel.buttonTitles();
    long cancel = panel.cancelButtonIndex();

    // Two buttons sit side by side, cancel on the left; more stack with the
    // cancel button last.
    std::vector<long> order;
    // The cancel index is left out here and put back below. An index outside the titles, such as
    // -1, is never skipped, so the buttons keep their written order.
    for (long i = 0; i < static_cast<long>(titles.size()); ++i)
        if (i != cancel) order.push_back(i);
    // Only exactly two titles sit side by side. Three titles stack to 3 × 44 = 132pt.
    bool sideBySide = titles.size() == 2;
    if (cancel >= 0 && cancel < static_cast<long>(titles.size())) {
        if (sideBySide)
            order.insert(order.begin(), cancel);
        else
            order.push_back(cancel);
    }
    double buttonsHeight = titles.empty() ? 0
                           : sideBySide   ? kAlertButtonHeight
                                          : kAlertButtonHeight * static_cast<double>(titles.size());

    double titleH = textHeight(panel.title(), titleFont, textWidth);
    double messageH = textHeight(panel.message(), messageFont, textWidth);
    // Two fields take 12 + 60 + 4 = 76pt. The empty check also keeps `size() - 1` from wrapping
    // around.
    double fieldsH = fields.empty() ? 0
                                    : 12 + 30 * static_cast<double>(fields.size()) +
                                          4 * static_cast<double>(fields.size() - 1);
    // 20pt is kept clear above and below. Clamping at 0 keeps the height non-negative when
    // `bottom` lies close to the top.
    double room = std::max(0.0, bottom - screen.y() - 40);
    // The 4pt title-to-message gap counts only when both are present.
    double contentH =
        19 + titleH + (messageH > 0 ? (titleH > 0 ? 4 : 0) + messageH : 0) + fieldsH + 19;
    // For example, room 300 with content 280 and buttons 88 gives height 300. The 68pt excess
    // comes out of the message alone, so a 100pt message is drawn 32pt high. The title, fields and
    // buttons keep their heights.
    double height = std::min(room, contentH + buttonsHeight);
    // A long message gives way first.
    messageH = std::max(0.0, messageH - std::max(0.0, contentH + buttonsHeight - height));

    // Horizontally centred on the screen; vertically centred between the screen top and `bottom`.
    Rect box(screen.midX() - kAlertWidth / 2, screen.y() + (bottom - screen.y() - height) / 2,
             kAlertWidth, height);
    paint::fillRect(cr, box, kPanel, 7);

    // The drawing cursor follows the same order as the sum in contentH.
    double y = box.y() + 19;
    if (titleH > 0) {
        text().draw(cr, panel.title(), nullptr,
                    styleOf(titleFont, Color::black(), TextAlignment::Center, 0),
                    Rect(box.x() + 16, y, textWidth, titleH));
        y += titleH + 4;
    }
    if (messageH > 0) {
        text().draw(cr, panel.message(), nullptr,
                    styleOf(messageFont, Color::black(), TextAlignment::Center, 0),
                    Rect(box.x() + 16, y, textWidth, messageH));
        y += messageH;
    }
    if (!fields.empty()) y += 12;
    for (const auto& field : fields) {
        Rect fr(box.x() + 16, y, textWidth, 30);
        paint::fillRect(cr, fr, Color::white());
        paint::strokeInside(cr, fr, Color::rgb(200, 200, 200), paint::pixelWidth(cr));
        Rect inner(fr.x() + 6, fr.y(), fr.width() - 12, fr.height());
        TextStyle fs = styleOf(Font::systemFont(13), Color::black(), TextAlignment::Left);
        // Secure entry shows one "●" for each element splitCharacters returns, rather than one per
        // byte of the text.
        if (!field->text().empty()) {
            std::string shown = field->text();
            if (field->isSecureTextEntry()) {
                shown.clear();
                for (std::size_t i = 0, n = splitCharacters(field->text()).size(); i < n; ++i)
                    shown += "●";
            }
            text().draw(cr, shown, nullptr, fs, inner);
        } else {
            // The placeholder is drawn in light grey, and only while the field is empty.
            fs.color = Color::rgb(199, 199, 205);
            text().draw(cr, field->placeholder(), nullptr, fs, inner);
        }
        // 34 = a 30pt field plus the 4pt gap, as counted in fieldsH.
        y += 34;
    }

    // The buttons are anchored to the box's bottom edge, so a shortened message does not move
    // them.
    double by = box.maxY() - buttonsHeight;
    for (std::size_t k = 0; k < order.size(); ++k) {
        long index = order[k];
        // Side by side, k picks the left or right 135pt half. Stacked, k picks the row.
        Rect br = sideBySide ? Rect(box.x() + kAlertWidth / 2 * static_cast<double>(k), by,
                                    kAlertWidth / 2, kAlertButtonHeight)
                             : Rect(box.x(), by + kAlertButtonHeight * static_cast<double>(k),
                                    kAlertWidth, kAlertButtonHeight);
        // Each button gets a separator along its top edge, offset by one device pixel so the line
        // falls inside it.
        paint::hairlineH(cr, br.x(), br.maxX(), br.y() + paint::pixelWidth(cr), kPanelLine);
        // The vertical divider is drawn only between the two side-by-side buttons.
        if (sideBySide && k == 1) paint::hairlineV(cr, br.x(), br.y(), br.maxY(), kPanelLine);
        // Disabled buttons use light grey instead of the system blue.
        Color color = panel.isButtonEnabled(index) ? Color::systemBlue() : Color::white(0.6, 1);
        Font font = index == cancel ? Font::boldSystemFont(17) : Font::systemFont(17);
        text().draw(cr, titles[static_cast<std::size_t>(index)], nullptr, styleOf(font, color),
                    Rect(br.x() + 8, br.y(), br.width() - 16, br.height()));
    }
}

// ---- action sheets ---------------------------------------------------------

constexpr double kSheetMargin = 10;
constexpr double kSheetButtonHeight = 57;

// Builds the sheet up from `bottom`: a 10pt margin, the cancel button in its own white rounded
// block with 8pt above it, then one rounded group holding the optional title and the other buttons
// in index order.
void paintSheet(cairo_t* cr, ActionSheet& sheet, const Rect& screen, double bottom) {
    auto titles = sheet.buttonTitles();
    long cancel = sheet.cancelButtonIndex();
    long destructive = sheet.destructiveButtonIndex();
    double width = screen.width() - 2 * kSheetMargin;
    const Font titleFont = Font::systemFont(13);
    // The title block adds 28pt of padding to the wrapped height, measured 30pt narrower for 15pt
    // side margins.
    double titleH =
        sheet.title().empty() ? 0 : textHeight(sheet.title(), titleFont, width - 30) + 28;

    std::vector<long> main;
    for (long i = 0; i < static_cast<long>(titles.size()); ++i)
        if (i != cancel) main.push_back(i);
    bool hasCancel = cancel >= 0 && cancel < static_cast<long>(titles.size());

    double cancelH = hasCancel ? kSheetButtonHeight + 8 : 0;
    double mainH = titleH + kSheetButtonHeight * static_cast<double>(main.size());
    // For example, bottom 568 with a cancel button, a title 16pt tall (titleH 44) and two other
    // buttons gives mainH = 44 + 114 = 158, so y = 568 − 10 − 65 − 158 = 335.
    double y = bottom - kSheetMargin - cancelH - mainH;
    double x = screen.x() + kSheetMargin;

    // The destructive index is drawn red whatever its weight. Only the cancel button is bold.
    auto button = [&](long index, const Rect& r, bool bold) {
        Color color = index == destructive ? kDestructive : Color::systemBlue();
        Font font = bold ? Font::boldSystemFont(20) : Font::systemFont(20);
        text().draw(cr, titles[static_cast<std::size_t>(index)], nullptr, styleOf(font, color),
                    Rect(r.x() + 10, r.y(), r.width() - 20, r.height()));
    };

    // mainH is zero only when there is no title and cancel is the only button; then no group is
    // drawn.
    if (mainH > 0) {
        Rect group(x, y, width, mainH);
        paint::fillRect(cr, group, kPanel, 12);
        if (titleH > 0)
            text().draw(cr, sheet.title(), nullptr,
                        styleOf(titleFont, Color::rgb(143, 143, 143), TextAlignment::Center, 0),
                        Rect(x + 15, y, width - 30, titleH));
        double by = y + titleH;
        for (std::size_t k = 0; k < main.size(); ++k, by += kSheetButtonHeight) {
            // A separator goes between rows and under the title. None goes above the first row
            // when there is no title.
            if (k > 0 || titleH > 0)
                paint::hairlineH(cr, x, x + width, by + paint::pixelWidth(cr), kPanelLine);
            button(main[k], Rect(x, by, width, kSheetButtonHeight), false);
        }
    }
    if (hasCancel) {
        Rect r(x, bottom - kSheetMargin - kSheetButtonHeight, width, kSheetButtonHeight);
        paint::fillRect(cr, r, Color::white(), 12);
        button(cancel, r, true);
    }
}

// ---- keyboard --------------------------------------------------------------

std::string returnKeyTitle(ReturnKeyType type) {
    // Google, Yahoo and Search share one label. Default, and any value not listed, falls through
    // to the label after the switch.
    switch (type) {
        case ReturnKeyType::Go:
            return "前往";
        case ReturnKeyType::Google:
        case ReturnKeyType::Yahoo:
        case ReturnKeyType::Search:
            return "搜索";
        case ReturnKeyType::Join:
            return "加入";
        case ReturnKeyType::Next:
            return "下一项";
        case ReturnKeyType::Route:
            return "路线";
        case ReturnKeyType::Send:
            return "发送";
        case ReturnKeyType::Done:
            return "完成";
        case ReturnKeyType::EmergencyCall:
            return "紧急呼叫";
        case ReturnKeyType::Default:
            break;
    }
    return "换行";
}

// A grey copy 1pt lower shows under the key face as its shadow. Both use 5pt corners.
void key(cairo_t* cr, const Rect& r, const std::string& label, bool dark, double size = 20) {
    paint::fillRect(cr, Rect(r.x(), r.y() + 1, r.width(), r.height()), Color::rgb(136, 138, 142),
                    5);
    paint::fillRect(cr, r, dark ? Color::rgb(172, 179, 188) : Color::white(), 5);
    text().draw(cr, label, nullptr, styleOf(Font::systemFont(size), Color::black()), r);
}

// Lays out three centred letter rows and a bottom row. Key width comes from the ten-key top row:
// on a 320pt keyboard, (320 − 6 − 54) / 10 = 26pt. The shorter rows are centred with the same
// width and gap.
void paintLetters(cairo_t* cr, const Rect& kb, const std::string& returnTitle) {
    static const char* kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    double gap = 6, side = 3;
    double keyW = (kb.width() - 2 * side - 9 * gap) / 10;
    double keyH = 42, rowGap = 12;
    double y = kb.y() + 10;
    // After the third row y has advanced three times: 10 + 3 × 54 = 172. The bottom row therefore
    // spans 172–214 of the 216pt keyboard.
    for (int row = 0; row < 3; ++row, y += keyH + rowGap) {
        std::string letters = kRows[row];
        double n = static_cast<double>(letters.size());
        double x = kb.midX() - (n * keyW + (n - 1) * gap) / 2;
        // The third row adds shift and delete keys 1.3 keys wide, pinned to the edges.
        if (row == 2) {
            key(cr, Rect(kb.x() + side, y, keyW * 1.3, keyH), "⇧", true, 18);
            key(cr, Rect(kb.maxX() - side - keyW * 1.3, y, keyW * 1.3, keyH), "⌫", true, 18);
        }
        for (char c : letters) {
            key(cr, Rect(x, y, keyW, keyH), std::string(1, c), false);
            x += keyW + gap;
        }
    }
    // Two 1.25-key modifier keys on the left and a 2.3-key return on the right; space takes what
    // is left. With 26pt keys: x = 80, return 59.8, space 320 − 3 − 59.8 − 6 − 80 = 171.2.
    double small = keyW * 1.25;
    double x = kb.x() + side;
    key(cr, Rect(x, y, small, keyH), "123", true, 15);
    x += small + gap;
    key(cr, Rect(x, y, small, keyH), "中", true, 15);
    x += small + gap;
    double returnW = keyW * 2.3;
    double spaceW = kb.maxX() - side - returnW - gap - x;
    key(cr, Rect(x, y, spaceW, keyH), "空格", false, 15);
    key(cr, Rect(kb.maxX() - side - returnW, y, returnW, keyH), returnTitle, true, 15);
}

// A 3 × 4 grid with no gaps. Cell 9 is blank, or "." for a decimal pad, and cells 9 and 11 are
// shaded darker.
void paintDigits(cairo_t* cr, const Rect& kb, bool decimal) {
    static const char* kLabels[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "⌫"};
    const Color line = Color::rgb(188, 188, 188);
    double w = kb.width() / 3, h = kb.height() / 4;
    for (int i = 0; i < 12; ++i) {
        std::string label = kLabels[i];
        if (i == 9 && decimal) label = ".";
        Rect r(kb.x() + w * (i % 3), kb.y() + h * (i / 3), w, h);
        bool dark = i == 9 || i == 11;
        paint::fillRect(cr, r, dark ? Color::rgb(209, 212, 217) : Color::white());
        text().draw(cr, label, nullptr, styleOf(Font::systemFont(24), Color::black()), r);
    }
    // A hairline runs along the top of each of the four rows, and two vertical lines split the
    // columns.
    for (int row = 0; row < 4; ++row)
        paint::hairlineH(cr, kb.x(), kb.maxX(), kb.y() + h * row + paint::pixelWidth(cr), line);
    for (int col = 1; col < 3; ++col)
        paint::hairlineV(cr, kb.x() + w * col, kb.y(), kb.maxY(), line);
}

}  // namespace

// Draws five signal dots, a carrier label, a centred time, and a battery with its percentage on
// the right, all in one ink colour.
void paintStatusBar(cairo_t* cr, double width, bool lightContent) {
    Color ink = lightContent ? Color::white() : Color::black();
    Rect bar(0, 0, width, kStatusBarHeight);
    // Dot centres are at 9.5, 16, 22.5, 29 and 35.5.
    for (int i = 0; i < 5; ++i) paint::fillCircle(cr, Point{9.5 + 6.5 * i, 10}, 2.75, ink);
    text().draw(cr, "中国移动", nullptr, styleOf(Font::systemFont(12), ink, TextAlignment::Left),
                Rect(44, 0, 80, kStatusBarHeight));
    text().draw(cr, "9:41", nullptr, styleOf(Font::boldSystemFont(12), ink), bar);
    // The battery, nearly full.
    Rect battery(width - 6 - 25, 5, 22.5, 10.5);
    paint::strokeInside(cr, battery, ink, 1, 2.5);
    // The fill is inset 2pt inside the 1pt outline.
    paint::fillRect(
        cr, Rect(battery.x() + 2, battery.y() + 2, battery.width() - 4, battery.height() - 4), ink,
        1);
    paint::fillRect(cr, Rect(battery.maxX() + 0.5, battery.midY() - 2, 1.5, 4), ink, 0.75);
    // Right-aligned in a 60pt box that ends 4pt left of the battery.
    text().draw(cr, "100%", nullptr, styleOf(Font::systemFont(12), ink, TextAlignment::Right),
                Rect(battery.x() - 64, 0, 60, kStatusBarHeight));
}

// The keyboard spans the screen's width and its bottom 216pt. The number and phone pads share one
// layout, and every other keyboard type draws letters.
void paintKeyboard(cairo_t* cr, const Rect& screen, KeyboardType type, ReturnKeyType returnKey) {
    Rect kb(screen.x(), screen.maxY() - kKeyboardHeight, screen.width(), kKeyboardHeight);
    paint::fillRect(cr, kb, Color::rgb(209, 212, 217));
    switch (type) {
        case KeyboardType::NumberPad:
        case KeyboardType::PhonePad:
            paintDigits(cr, kb, false);
            break;
        case KeyboardType::DecimalPad:
            paintDigits(cr, kb, true);
            break;
        default:
            paintLetters(cr, kb, returnKeyTitle(returnKey));
            break;
    }
}

// The whole screen is dimmed before the panel. A panel that is an ActionSheet is drawn as a sheet,
// and any other as an alert.
void paintAlertPanel(cairo_t* cr, AlertPanel& panel, const Rect& screen, double bottom) {
    paint::fillRect(cr, screen, kDim);
    if (auto* sheet = dynamic_cast<ActionSheet*>(&panel))
        paintSheet(cr, *sheet, screen, bottom);
    else
        paintAlert(cr, panel, screen, bottom);
}

}  // namespace platform
