/*
 * Draws each kind of view's own content onto a Cairo context, in the view's content coordinates.
 * paintContentBelow runs before the renderer draws the sub-views. It first draws any text the view
 * was given to draw itself, then picks one painter by the view's dynamic type. Only the navigation
 * bar's back button answers a non-zero shift for the sub-views. paintContentAbove runs after the
 * sub-views and only adds a table's separator lines. Every text goes through the shared
 * TextPainter, each painter filling a TextStyle with font, colour, alignment, line count, wrapping
 * and placement.
 */
#include "platform/render/ViewContent.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ImageArt.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextPainter.h"
#include "platform/text/DateFormat.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Pickers.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/web/WebView.h"

namespace platform {

namespace {

const Color kPlaceholderGrey = Color::rgb(199, 199, 205);
const Color kSwitchGreen = Color::rgb(76, 217, 100);
const Color kBarLine = Color::white(0, 0.3);
const Color kSelectedRow = Color::rgb(217, 217, 217);
const Color kChevronGrey = Color::rgb(199, 199, 204);
// Points the back button's sub-views are moved right so its title clears the arrow paintButton
// strokes.
constexpr double kBackArrowRoom = 14;

// Short name for the shared painter; every text in this file is set through this one instance.
TextPainter& text() {
    return TextPainter::shared();
}

// Strokes an open chevron whose point is at tip: both arms reach w back along x and together span
// h along y. dir +1 points right with the arms to the left of the tip, and −1 points left.
// Example: tip (10,20), w 9, h 18, dir −1 gives arm ends at (19,11) and (19,29). Save and restore
// keep the colour, width, caps and joins from leaking into later drawing.
void strokeChevron(cairo_t* cr, Point tip, double w, double h, double dir, const Color& color,
                   double lineWidth) {
    cairo_save(cr);
    paint::setColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, tip.x - dir * w, tip.y - h / 2);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, tip.x - dir * w, tip.y + h / 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Nothing is drawn when the plain text is empty, whatever attributed text the label holds.
void paintLabel(cairo_t* cr, Label& label) {
    if (label.text().empty()) return;
    TextStyle style;
    style.font = label.font();
    // The highlighted colour is used only while highlighted and only when one is set; otherwise
    // the normal text colour.
    style.color = label.isHighlighted() && label.highlightedTextColor()
                      ? *label.highlightedTextColor()
                      : label.textColor();
    // A disabled label keeps its colour at 45% of its alpha, so an opaque colour drops to 0.45.
    if (!label.isEnabled()) style.color = style.color.withAlpha(style.color.a * 0.45);
    style.alignment = label.textAlignment();
    style.lines = label.numberOfLines();
    style.lineBreak = label.lineBreakMode();
    // As on the phone, a label shrinks its text only down to a minimum scale
    // it was given: with none (0) the text keeps its size and is cut.
    style.shrinkToFit = label.adjustsFontSizeToFitWidth() && label.minimumScaleFactor() > 0;
    style.minimumScale = label.minimumScaleFactor();
    // A label draws into its own layer, so nothing shows outside its frame
    // (a label not sized yet shows nothing). The CJK face runs a little taller
    // than the phone's, so the top and bottom get a point or two of slack.
    Rect b = label.bounds();
    if (b.width() <= 0 || b.height() <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, b.x(), b.y() - 2, b.width(), b.height() + 4);
    cairo_clip(cr);
    const auto& attributed = label.attributedText();
    // Attributed text, when set, is passed by pointer next to the plain text; without it the
    // painter gets nullptr.
    text().draw(cr, label.text(), attributed ? &*attributed : nullptr, style, b);
    cairo_restore(cr);
}

// The tint an image view's icon takes: the tab bar tints its item images in
// the title's colour, and system buttons tint their images.
std::optional<Color> iconTint(ImageView& view) {
    // Only the direct superview is checked, and only when this image view is that parent's own
    // image view; any other image view gets no tint (nullopt).
    View* parent = view.superviewPointer();
    if (auto* tab = dynamic_cast<TabBarButton*>(parent); tab && tab->imageView().get() == &view)
        return tab->titleLabel()->textColor();
    if (auto* button = dynamic_cast<Button*>(parent);
        button && button->buttonType() == ButtonType::System && button->imageView().get() == &view)
        return button->isEnabled() ? button->tintColor() : Color::white(0.8, 1);
    return std::nullopt;
}

// The tint found by iconTint, if any, goes to drawImage along with the current image, bounds and
// content mode.
void paintImageView(cairo_t* cr, ImageView& view) {
    drawImage(cr, view.currentImage(), view.bounds(), view.contentMode(), iconTint(view));
}

// Stretches the background image over the bounds. Title and image are sub-views the renderer draws
// afterwards. The return value is the sub-views' shift: (kBackArrowRoom, 0) only for the
// navigation bar's own back button, so its title sits right of the arrow, and (0,0) for every
// other button.
Point paintButton(cairo_t* cr, Button& button) {
    drawImage(cr, button.currentBackgroundImage(), button.bounds(), ContentMode::ScaleToFill);
    auto* bar = dynamic_cast<NavigationBar*>(button.superviewPointer());
    if (bar && bar->backButton().get() == &button) {
        // The system back button: an arrow before the previous screen's title.
        Rect b = button.bounds();
        // Left-pointing chevron (dir −1), 9 wide and 18 tall, tip 1.5 points inside the left edge,
        // in the title's current colour.
        strokeChevron(cr, Point{b.x() + 1.5, b.midY()}, 9, 18, -1, button.currentTitleColor(), 2.6);
        return Point{kBackArrowRoom, 0};
    }
    return Point{};
}

// Whether a view-mode setting shows for the given editing state; any mode not listed here gives
// false.
bool modeShows(TextFieldViewMode mode, bool editing) {
    switch (mode) {
        case TextFieldViewMode::Always:
            return true;
        case TextFieldViewMode::WhileEditing:
            return editing;
        case TextFieldViewMode::UnlessEditing:
            return !editing;
        default:
            return false;
    }
}

// The text box starts as the bounds less the border inset. It then narrows for visible side views
// and for the clear button. Text or placeholder, and while editing the caret, are placed in that
// box.
void paintTextField(cairo_t* cr, TextField& field) {
    Rect b = field.bounds();
    double inset = 0;
    // Each bordered style leaves 7 points of inset on both sides; None leaves 0.
    switch (field.borderStyle()) {
        case TextBorderStyle::RoundedRect:
            // A rounded field with a clear background gets a white fill behind its 5-point-radius
            // border.
            if (field.backgroundColor().isClear()) paint::fillRect(cr, b, Color::white(), 5);
            paint::strokeInside(cr, b, Color::rgb(204, 204, 204), paint::pixelWidth(cr), 5);
            inset = 7;
            break;
        case TextBorderStyle::Line:
            paint::strokeInside(cr, b, Color::black(), 1);
            inset = 7;
            break;
        case TextBorderStyle::Bezel:
            paint::strokeInside(cr, b, Color::gray(), 1);
            inset = 7;
            break;
        case TextBorderStyle::None:
            break;
    }
    bool editing = field.isEditing();
    double left = b.x() + inset, right = b.maxX() - inset;
    // A visible left view moves the text start to the view's right edge in place of the inset, and
    // a visible right view moves the end to its left edge; both are measured from b.x().
    if (const auto& lv = field.leftView(); lv && !lv->isHidden()) left = b.x() + lv->frame().maxX();
    if (const auto& rv = field.rightView(); rv && !rv->isHidden()) right = b.x() + rv->frame().x();
    // The clear button shows only when there is text and its mode shows for the current editing
    // state.
    if (!field.text().empty() && modeShows(field.clearButtonMode(), editing)) {
        // The clear button: a grey disc with a white cross.
        Point c{right - 10, b.midY()};
        paint::fillCircle(cr, c, 7, Color::rgb(178, 178, 178));
        cairo_save(cr);
        paint::setColor(cr, Color::white());
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, c.x - 2.8, c.y - 2.8);
        cairo_line_to(cr, c.x + 2.8, c.y + 2.8);
        cairo_move_to(cr, c.x + 2.8, c.y - 2.8);
        cairo_line_to(cr, c.x - 2.8, c.y + 2.8);
        cairo_stroke(cr);
        cairo_restore(cr);
        // The clear button takes 22 points off the right of the text box.
        right -= 22;
    }
    // Width is clamped at 0 when side views and clear button leave no room between left and right.
    Rect box(left, b.y(), std::max(0.0, right - left), b.height());
    cairo_save(cr);
    cairo_rectangle(cr, b.x(), b.y() - 2, b.width(), b.height() + 4);
    cairo_clip(cr);

    TextStyle style;
    style.font = field.font();
    style.alignment = field.textAlignment();
    style.lines = 1;
    // While typing the end of a long text stays in sight.
    style.lineBreak = editing ? LineBreakMode::TruncateHead : LineBreakMode::TruncateTail;
    std::string shown;
    if (!field.text().empty()) {
        style.color = field.textColor();
        if (field.isSecureTextEntry()) {
            // One dot per character as splitCharacters counts them, not per byte, so a multi-byte
            // character still shows as a single dot.
            for (std::size_t i = 0, n = splitCharacters(field.text()).size(); i < n; ++i)
                shown += "●";
        } else {
            shown = field.text();
        }
        text().draw(cr, shown, nullptr, style, box);
    } else if (!field.placeholder().empty()) {
        style.color = kPlaceholderGrey;
        const auto& attributed = field.attributedPlaceholder();
        text().draw(cr, field.placeholder(), attributed ? &*attributed : nullptr, style, box);
    }
    // The caret follows the text's one-line width, capped at the box width. Centred text puts it
    // half that width right of the middle, and right-aligned text puts it at the box end. Example:
    // box x 7, a left-aligned text 40 wide → x 47, and the 2-point bar is drawn from 48. With only
    // a placeholder, shown is empty, so the caret sits at the box start.
    if (editing) {
        double width =
            shown.empty() ? 0 : std::min(box.width(), text().lineSize(shown, style.font).width);
        double x = box.x() + width;
        if (style.alignment == TextAlignment::Center) x = box.midX() + width / 2;
        if (style.alignment == TextAlignment::Right) x = box.maxX();
        // Caret height is 90% of the font's line height, centred on the field's vertical middle.
        double h = TextMeasurer::shared().lineHeight(style.font) * 0.9;
        paint::fillRect(cr, Rect(x + 1, b.midY() - h / 2, 2, h), field.tintColor(), 1);
    }
    cairo_restore(cr);
}

void paintTextView(cairo_t* cr, TextView& view) {
    if (view.text().empty()) return;
    Rect b = view.bounds();
    EdgeInsets in = view.textContainerInset();
    // The text container keeps a small padding at both ends of each line.
    constexpr double kPadding = 5;
    Rect box(in.left + kPadding, in.top,
             std::max(0.0, b.width() - in.left - in.right - 2 * kPadding), 0);
    TextStyle style;
    style.font = view.effectiveFont();
    style.color = view.textColor();
    style.alignment = view.textAlignment();
    style.lines = 0;
    style.lineBreak = LineBreakMode::WordWrap;
    style.placement = TextPlacement::Top;
    const auto& attributed = view.attributedText();
    text().draw(cr, view.text(), attributed ? &*attributed : nullptr, style, box);
}

void paintSwitch(cairo_t* cr, Switch& sw) {
    // The track has the fixed Switch::kWidth by kHeight size at the view's origin, not the bounds'
    // size, with a pill radius of half its height.
    Rect track(0, 0, Switch::kWidth, Switch::kHeight);
    double r = track.height() / 2;
    if (sw.isOn()) {
        // On fills the track with the switch's on tint, or the default green when none is set.
        paint::fillRect(cr, track, sw.onTintColor().value_or(kSwitchGreen), r);
    } else {
        paint::fillRect(cr, track, Color::white(), r);
        Color tint = sw.tintColor();
        // The default systemBlue tint is swapped for a light grey edge; any other tint strokes the
        // edge itself.
        Color edge = tint == Color::systemBlue() ? Color::rgb(229, 229, 229) : tint;
        paint::strokeInside(cr, track, edge, 1.5, r);
    }
    // The thumb centre sits r in from the right end when on, or from the left end when off. A
    // faint disc of radius r−1.5, 1.5 points lower, is drawn first as its shadow, then the thumb
    // at radius r−2.
    Point c{sw.isOn() ? track.maxX() - r : r, r};
    paint::fillCircle(cr, Point{c.x, c.y + 1.5}, r - 1.5, Color::white(0, 0.15));
    paint::fillCircle(cr, c, r - 2, sw.thumbTintColor().value_or(Color::white()));
}

void paintPageControl(cairo_t* cr, PageControl& pc) {
    long n = pc.numberOfPages();
    // No pages, or a single page with hidesForSinglePage set, draws nothing.
    if (n <= 0 || (n == 1 && pc.hidesForSinglePage())) return;
    Rect b = pc.bounds();
    double total = pc.sizeForNumberOfPages(n).width;
    // Dots are 16 points apart, centred as a row of the width the control reports for n pages, and
    // the first centre is one radius (3.5) in from that row's left. Example: midX 100 and a
    // reported width of 39 for 3 pages give centres at 84, 100 and 116.
    double x = b.midX() - total / 2 + 3.5;
    for (long i = 0; i < n; ++i, x += 16) {
        const Color& c = i == pc.currentPage() ? pc.currentPageIndicatorTintColor()
                                               : pc.pageIndicatorTintColor();
        paint::fillCircle(cr, Point{x, b.midY()}, 3.5, c);
    }
}

void paintSpinner(cairo_t* cr, ActivityIndicatorView& spinner) {
    Rect b = spinner.bounds();
    double r = std::min(b.width(), b.height()) / 2;
    if (r <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, b.midX(), b.midY());
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.16);
    for (int i = 0; i < 12; ++i) {
        double a = -M_PI / 2 + i * M_PI / 6;
        paint::setColor(cr, spinner.color(), 0.25 + 0.75 * (i / 11.0));
        cairo_move_to(cr, std::cos(a) * r * 0.5, std::sin(a) * r * 0.5);
        cairo_line_to(cr, std::cos(a) * r * 0.92, std::sin(a) * r * 0.92);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void paintNavigationBar(cairo_t* cr, NavigationBar& bar) {
    Rect b = bar.bounds();
    // The bar's look reaches up under the status bar, as on the phone.
    Rect area = b;
    // The fill reaches up under the status bar only when the bar's frame in the window starts at
    // the status-bar height, within half a point. Example: a 44-tall bar there is filled from
    // −kStatusBarHeight to 44. A background image, when set, replaces the tint fill.
    if (std::fabs(bar.frameInWindow().y() - NavigationBar::kStatusBarHeight) < 0.5)
        area = Rect(b.x(), b.y() - NavigationBar::kStatusBarHeight, b.width(),
                    b.height() + NavigationBar::kStatusBarHeight);
    Image background = bar.backgroundImage();
    if (!background.isNull())
        drawImage(cr, background, area, ContentMode::ScaleToFill);
    else
        paint::fillRect(cr, area, bar.barTintColor());
    // The hairline sits one device pixel below the bar's bottom edge.
    paint::hairlineH(cr, b.x(), b.maxX(), b.maxY() + paint::pixelWidth(cr), kBarLine);
}

void paintTabBar(cairo_t* cr, TabBar& bar) {
    Rect b = bar.bounds();
    if (!bar.backgroundImage().isNull())
        drawImage(cr, bar.backgroundImage(), b, ContentMode::ScaleToFill);
    else
        paint::fillRect(cr, b, bar.barTintColor());
    // The tab bar's hairline sits one device pixel below its top edge; a background image, when
    // set, replaces the tint fill.
    paint::hairlineH(cr, b.x(), b.maxX(), b.y() + paint::pixelWidth(cr), kBarLine);
}

// A selected or highlighted row gets the grey fill only when the cell has no
// selectedBackgroundView.
bool rowLooksSelected(bool selected, bool highlighted, bool hasSelectedView) {
    return (selected || highlighted) && !hasSelectedView;
}

void paintCell(cairo_t* cr, TableViewCell& cell) {
    Rect b = cell.bounds();
    if (cell.selectionStyle() != TableViewCellSelectionStyle::None &&
        rowLooksSelected(cell.isSelected(), cell.isHighlighted(),
                         cell.selectedBackgroundView() != nullptr))
        paint::fillRect(cr, b, kSelectedRow);
    // A custom accessory view replaces the drawn accessory, so only the selection fill above is
    // drawn.
    if (cell.accessoryView()) return;
    // Each drawn accessory is placed from this line, 15 points inside the right edge.
    double x = b.maxX() - 15;
    switch (cell.accessoryType()) {
        case TableViewCellAccessoryType::DisclosureIndicator:
            // Disclosure is a right-pointing grey chevron 6.5 wide and 13 tall.
            strokeChevron(cr, Point{x - 1, b.midY()}, 6.5, 13, 1, kChevronGrey, 2);
            break;
        case TableViewCellAccessoryType::Checkmark: {
            cairo_save(cr);
            paint::setColor(cr, cell.tintColor());
            cairo_set_line_width(cr, 2);
            // The checkmark is a two-stroke tick in the cell's tint, ending at x.
            cairo_move_to(cr, x - 14, b.midY());
            cairo_line_to(cr, x - 9, b.midY() + 5);
            cairo_line_to(cr, x, b.midY() - 6);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        }
        case TableViewCellAccessoryType::DetailButton:
        // Both detail types draw the same thing: a ring of radius 10.5 centred 11 points left of
        // x, with an "i" centred in a 20-point square over it, and no chevron.
        case TableViewCellAccessoryType::DetailDisclosureButton: {
            Point c{x - 11, b.midY()};
            cairo_save(cr);
            paint::setColor(cr, cell.tintColor());
            cairo_set_line_width(cr, 1);
            cairo_arc(cr, c.x, c.y, 10.5, 0, 2 * M_PI);
            cairo_stroke(cr);
            cairo_restore(cr);
            TextStyle style;
            style.font = Font::systemFont(14);
            style.color = cell.tintColor();
            style.alignment = TextAlignment::Center;
            text().draw(cr, "i", nullptr, style, Rect(c.x - 10, c.y - 10, 20, 20));
            break;
        }
        case TableViewCellAccessoryType::None:
            break;
    }
}

// The table's separator lines. A cell that keeps the default inset follows
// the table's; plain tables without a footer view show empty rows' lines
// below the last row, as on the phone.
void paintSeparators(cairo_t* cr, TableView& table) {
    if (table.separatorStyle() == TableViewCellSeparatorStyle::None) return;
    const Color& color = table.separatorColor();
    // A cell whose separator inset equals this value (15 on the left) counts as keeping the
    // default and takes the table's inset.
    const EdgeInsets kDefault{0, 15, 0, 0};
    bool grouped = table.style() == TableViewStyle::Grouped;
    Rect b = table.bounds();
    for (const auto& cell : table.visibleCells()) {
        if (!cell || cell->isHidden()) continue;
        Rect f = cell->frame();
        EdgeInsets in =
            cell->separatorInset() == kDefault ? table.separatorInset() : cell->separatorInset();
        bool last = false;
        // In grouped tables the section's last row draws its line across the full cell width, and
        // the first row gets an extra line one device pixel below its top.
        if (grouped) {
            if (auto ip = table.indexPathForCell(*cell)) {
                last = ip->row + 1 >= table.numberOfRowsInSection(ip->section);
                if (ip->row == 0)
                    paint::hairlineH(cr, f.x(), f.maxX(), f.y() + paint::pixelWidth(cr), color);
            }
        }
        // Example: a cell from 0 to 320 with a 15-point left inset draws its line from 15 to 320;
        // the last row of a grouped section draws it from 0 to 320.
        double x0 = last ? f.x() : f.x() + in.left, x1 = last ? f.maxX() : f.maxX() - in.right;
        paint::hairlineH(cr, x0, x1, f.maxY(), color);
    }
    // Filler lines start one row height past the content's end, or past the header view or 0 when
    // no cell is visible. They repeat a row height apart until one row past the bounds' bottom,
    // skipping those above the top. Example: content 88 high, rows 44, bounds 0 to 200 → lines at
    // 132, 176 and 220. A rowHeight above 1 keeps the loop's step positive.
    if (!grouped && !table.tableFooterView() && table.rowHeight() > 1) {
        double y = table.contentSize().height;
        bool anyRows = !table.visibleCells().empty();
        if (!anyRows) y = table.tableHeaderView() ? table.tableHeaderView()->frame().maxY() : 0;
        EdgeInsets in = table.separatorInset();
        for (y += table.rowHeight(); y <= b.maxY() + table.rowHeight(); y += table.rowHeight()) {
            if (y < b.y()) continue;
            paint::hairlineH(cr, b.x() + in.left, b.maxX() - in.right, y, color);
        }
    }
}

void paintRefresh(cairo_t* cr, RefreshControl& control) {
    // Empty bounds draw nothing. The caption is chosen by the control's state and by whether it is
    // a header or a footer.
    if (isEmptyRect(control.bounds())) return;
    const char* caption = nullptr;
    bool header = control.kind() == RefreshControl::Kind::Header;
    switch (control.state()) {
        case RefreshControl::State::Idle:
            caption = header ? "下拉可以刷新" : "点击或上拉加载更多";
            break;
        case RefreshControl::State::Refreshing:
            caption = header ? "正在刷新数据中..." : "正在加载更多的数据...";
            break;
        case RefreshControl::State::NoMoreData:
            caption = header ? "下拉可以刷新" : "已经全部加载完毕";
            break;
    }
    TextStyle style;
    style.font = Font::boldSystemFont(14);
    style.color = Color::rgb(90, 90, 90);
    style.alignment = TextAlignment::Center;
    // The caption is drawn in bold 14, grey and centred over the whole bounds.
    text().draw(cr, caption, nullptr, style, control.bounds());
}

// Shows only the picked value as one centred line in a 36-point band at the vertical middle,
// between two grey hairlines. The pattern is chosen by mode, and Time and CountDownTimer both use
// "HH:mm".
void paintDatePicker(cairo_t* cr, DatePicker& picker) {
    Rect b = picker.bounds();
    const char* pattern = "yyyy年M月d日 HH:mm";
    switch (picker.datePickerMode()) {
        case DatePickerMode::Date:
            pattern = "yyyy年M月d日";
            break;
        case DatePickerMode::Time:
        case DatePickerMode::CountDownTimer:
            pattern = "HH:mm";
            break;
        case DatePickerMode::DateAndTime:
            break;
    }
    Rect band(b.x(), b.midY() - 18, b.width(), 36);
    paint::hairlineH(cr, b.x(), b.maxX(), band.y(), Color::rgb(200, 200, 200));
    paint::hairlineH(cr, b.x(), b.maxX(), band.maxY(), Color::rgb(200, 200, 200));
    TextStyle style;
    style.font = Font::systemFont(21);
    style.alignment = TextAlignment::Center;
    text().draw(cr, DateFormat::format(picker.date(), pattern), nullptr, style, band);
}

// Each component gets an equal column, e.g. 320 wide with 2 components → 160 each, inset 4 points
// per side. The band lines are drawn even when there are no components.
void paintPicker(cairo_t* cr, PickerView& picker) {
    Rect b = picker.bounds();
    long n = picker.numberOfComponents();
    Rect band(b.x(), b.midY() - 18, b.width(), 36);
    paint::hairlineH(cr, b.x(), b.maxX(), band.y(), Color::rgb(200, 200, 200));
    paint::hairlineH(cr, b.x(), b.maxX(), band.maxY(), Color::rgb(200, 200, 200));
    if (n <= 0) return;
    double w = b.width() / static_cast<double>(n);
    for (long c = 0; c < n; ++c) {
        long selected = picker.selectedRowInComponent(c);
        TextStyle style;
        style.font = Font::systemFont(19);
        style.alignment = TextAlignment::Center;
        // The selected row in the band, its neighbours greyed above and below.
        for (long d = -2; d <= 2; ++d) {
            long row = selected + d;
            if (selected < 0 || row < 0 || row >= picker.numberOfRowsInComponent(c)) continue;
            style.color = d == 0 ? Color::black() : Color::white(0, 0.35);
            // Each row is 36 tall, stacked d rows above or below the band, with d from −2 to 2.
            Rect cellBox(b.x() + w * static_cast<double>(c) + 4,
                         band.y() + 36 * static_cast<double>(d), w - 8, 36);
            text().draw(cr, picker.titleForRow(row, c), nullptr, style, cellBox);
        }
    }
}

// A page shows as its visible text on white, scrolled with the page. Only
// the start of a long page is set: enough for several screens.
void paintWebView(cairo_t* cr, WebView& web) {
    // With no URL loaded nothing is drawn, not even the white page.
    if (web.currentURL().empty()) return;
    Rect b = web.bounds();
    paint::fillRect(cr, b, Color::white());
    if (web.text().empty()) return;
    constexpr std::size_t kMaxBytes = 12000;
    std::string shown = web.text();
    if (shown.size() > kMaxBytes) {
        std::size_t cut = kMaxBytes;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
        shown.resize(cut);
    }
    // The scroll view's content offset is subtracted from the text origin so the page moves up as
    // it scrolls; the clip to the bounds hides what leaves them.
    Point offset = web.scrollView()->contentOffset();
    constexpr double kMargin = 8;
    cairo_save(cr);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    cairo_clip(cr);
    TextStyle style;
    style.font = Font::systemFont(14);
    style.lines = 0;
    style.lineBreak = LineBreakMode::WordWrap;
    style.placement = TextPlacement::Top;
    text().draw(cr, shown, nullptr, style,
                Rect(b.x() + kMargin - offset.x, b.y() + kMargin - offset.y,
                     std::max(0.0, b.width() - 2 * kMargin), 0));
    cairo_restore(cr);
}

}  // namespace

// A view's own drawing of a text, in its font, top-left in its rectangle.
void paintDrawnText(cairo_t* cr, const View& view) {
    // Missing or empty drawn text draws nothing. The font falls back to the 17-point system font,
    // and the text is word-wrapped from the top of its rectangle.
    auto drawn = view.drawnText();
    if (!drawn || drawn->text.empty()) return;
    TextStyle style;
    style.font = drawn->font.value_or(Font::systemFont(17));
    style.color = drawn->color;
    style.lines = 0;
    style.lineBreak = LineBreakMode::WordWrap;
    style.placement = TextPlacement::Top;
    text().draw(cr, drawn->text, nullptr, style, drawn->rect);
}

// The dynamic_cast chain takes the first match, so a type that derives from one listed earlier
// never reaches its own branch. Only the Button branch returns its shift; every other path answers
// (0,0). A progress HUD draws only its optional dimming fill here.
Point paintContentBelow(cairo_t* cr, View& view) {
    paintDrawnText(cr, view);
    if (auto* label = dynamic_cast<Label*>(&view)) {
        paintLabel(cr, *label);
    } else if (auto* image = dynamic_cast<ImageView*>(&view)) {
        paintImageView(cr, *image);
    } else if (auto* button = dynamic_cast<Button*>(&view)) {
        return paintButton(cr, *button);
    } else if (auto* field = dynamic_cast<TextField*>(&view)) {
        paintTextField(cr, *field);
    } else if (auto* textView = dynamic_cast<TextView*>(&view)) {
        paintTextView(cr, *textView);
    } else if (auto* sw = dynamic_cast<Switch*>(&view)) {
        paintSwitch(cr, *sw);
    } else if (auto* pc = dynamic_cast<PageControl*>(&view)) {
        paintPageControl(cr, *pc);
    } else if (auto* spinner = dynamic_cast<ActivityIndicatorView*>(&view)) {
        paintSpinner(cr, *spinner);
    } else if (auto* nav = dynamic_cast<NavigationBar*>(&view)) {
        paintNavigationBar(cr, *nav);
    } else if (auto* tabs = dynamic_cast<TabBar*>(&view)) {
        paintTabBar(cr, *tabs);
    } else if (auto* cell = dynamic_cast<TableViewCell*>(&view)) {
        paintCell(cr, *cell);
    } else if (auto* refresh = dynamic_cast<RefreshControl*>(&view)) {
        paintRefresh(cr, *refresh);
    } else if (auto* hud = dynamic_cast<ProgressHUD*>(&view)) {
        if (hud->dimBackground()) paint::fillRect(cr, hud->bounds(), Color::white(0, 0.4));
    } else if (auto* datePicker = dynamic_cast<DatePicker*>(&view)) {
        paintDatePicker(cr, *datePicker);
    } else if (auto* picker = dynamic_cast<PickerView*>(&view)) {
        paintPicker(cr, *picker);
    } else if (auto* web = dynamic_cast<WebView*>(&view)) {
        paintWebView(cr, *web);
    }
    return Point{};
}

// Only tables draw anything after their sub-views: the separators, over the cells.
void paintContentAbove(cairo_t* cr, View& view) {
    if (auto* table = dynamic_cast<TableView*>(&view)) {
        paintSeparators(cr, *table);
    }
}

}  // namespace platform
