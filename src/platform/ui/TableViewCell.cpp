/*
 * Builds table row cells and section header/footer views and lays out their subviews. The cell
 * constructor nests an image view and a text label, plus a detail label in every style but
 * Default, inside a content view. The cell's layoutSubviews then places its subviews in a fixed
 * order: first the accessory and background, then the content view, then the image and labels by
 * style, with 15-point margins. The header/footer view fills its content view and insets its title
 * label.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

#include "platform/ui/SubviewSlot.h"

namespace platform {

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>()),
      textLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
    setBackgroundColor(Color::white());
    addSubview(contentView_);
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    textLabel_->setFont(Font::systemFont(17));
    // Only Value1, Value2 and Subtitle cells get a detail label. Default cells keep it null, and
    // layoutSubviews touches it only in the non-Default cases.
    if (style_ != TableViewCellStyle::Default) {
        detailTextLabel_ = std::make_shared<Label>();
        if (style_ == TableViewCellStyle::Subtitle) {
            detailTextLabel_->setFont(Font::systemFont(12));
        } else {
            detailTextLabel_->setFont(Font::systemFont(17));
            detailTextLabel_->setTextColor(Color::rgb(142, 142, 147));
        }
        // Only Value1 right-aligns its detail label. Value2 and Subtitle keep the label's own
        // alignment.
        if (style_ == TableViewCellStyle::Value1)
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
    }
}

void TableViewCell::setAccessoryView(const std::shared_ptr<View>& view) {
    replaceSubview(*this, accessoryView_, view, SubviewPlace::OnTop);
}

void TableViewCell::setBackgroundView(const std::shared_ptr<View>& view) {
    replaceSubview(*this, backgroundView_, view, SubviewPlace::Behind);
}

// The animated flag is unused here. Only the flag is stored, and nothing is redrawn.
void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
}

// Worked example: a cell 320 wide and 44 high with a 20x20 accessory view. The accessory takes
// 20+15 = 35, so its frame is x 285, y 12. The content view is 285 wide, and with no image the
// text starts at x 15 and is 285-15-15 = 255 wide.
void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    double accessory = 0;
    if (accessoryView_) {
        Size s = accessoryView_->frame().size;
        accessory = s.width + 15;
        accessoryView_->setFrame(
            Rect(b.width() - 15 - s.width, (b.height() - s.height) / 2, s.width, s.height));
    } else if (accessoryType_ != TableViewCellAccessoryType::None) {
        accessory = kAccessoryWidth;
    }
    if (backgroundView_) backgroundView_->setFrame(Rect(0, 0, b.width(), b.height()));
    // The width is clamped at 0 so a cell narrower than its accessory gets no negative content
    // width.
    contentView_->setFrame(Rect(0, 0, std::max(0.0, b.width() - accessory), b.height()));

    double w = contentView_->frame().width();
    double h = b.height();
    double x = 15;
    // With a 30-wide image, the text starts at 15+30+15 = 60 instead of 15.
    if (!imageView_->image().isNull()) {
        Size s = imageView_->image().size();
        imageView_->setFrame(Rect(15, (h - s.height) / 2, s.width, s.height));
        x = 15 + s.width + 15;
    }
    double textWidth = std::max(0.0, w - x - 15);
    switch (style_) {
        case TableViewCellStyle::Default:
            textLabel_->setFrame(Rect(x, 0, textWidth, h));
            break;
        case TableViewCellStyle::Subtitle: {
            Size t = textLabel_->sizeThatFits(Size{});
            Size d = detailTextLabel_->sizeThatFits(Size{});
            // The label pair is centred vertically. With h 44, title 20 and detail 14 high, top =
            // 5 and the detail label starts at 25.
            double top = (h - t.height - d.height) / 2;
            textLabel_->setFrame(Rect(x, top, textWidth, t.height));
            detailTextLabel_->setFrame(Rect(x, top + t.height, textWidth, d.height));
            break;
        }
        case TableViewCellStyle::Value1:
        case TableViewCellStyle::Value2: {
            Size t = textLabel_->sizeThatFits(Size{});
            // The title gets its fitted width, capped at textWidth. The detail label starts 10
            // points after it and ends 15 before the content's right edge. With x 15, w 320 and a
            // title fitted at 100, the detail label sits at 125 and is 180 wide.
            double tw = std::min(t.width, textWidth);
            textLabel_->setFrame(Rect(x, 0, tw, h));
            double dx = x + tw + 10;
            detailTextLabel_->setFrame(Rect(dx, 0, std::max(0.0, w - 15 - dx), h));
            break;
        }
    }
}

TableViewHeaderFooterView::TableViewHeaderFooterView(std::string reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>()),
      textLabel_(std::make_shared<Label>()) {
    addSubview(contentView_);
    contentView_->addSubview(textLabel_);
    textLabel_->setFont(Font::systemFont(14));
    textLabel_->setTextColor(Color::rgb(109, 109, 114));
}

void TableViewHeaderFooterView::layoutSubviews() {
    Rect b = bounds();
    contentView_->setFrame(Rect(0, 0, b.width(), b.height()));
    // The title is inset 15 points on each side, and its width is clamped at 0 for views narrower
    // than 30.
    textLabel_->setFrame(Rect(15, 0, std::max(0.0, b.width() - 30), b.height()));
}

}  // namespace platform
