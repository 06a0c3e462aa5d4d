/*
 * Declares a table row cell and a titled header/footer view. Style and reuse identifier are fixed
 * by the constructor. The style decides whether a detail label exists and how the cell arranges
 * its labels. The accessory, background and selected-background views and the selected and
 * highlighted flags are optional state stored on the cell. TableView is a friend, so it can reach
 * the private members, including the weak table_ link behind tableView().
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

class TableView;

// Fixed per cell at construction. It decides whether detailTextLabel exists and which branch of
// layoutSubviews places the labels.
enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark,
    DetailButton
};
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

// A table row. The phone's default styles give it a text label, a detail
// label (not in the default style) and an image view inside its content view.
class TableViewCell : public View {
  public:
    // Width reserved at the right edge when an accessory type is set but no accessory view is.
    static constexpr double kAccessoryWidth = 33;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});
    std::string className() const override { return "TableViewCell"; }

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
    // Null in the default style.
    const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType t) {
        accessoryType_ = t;
        // Requests a new layout so the reserved accessory width is applied to the content view.
        setNeedsLayout();
    }
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    // Swaps the accessory subview, which layoutSubviews keeps at its own size, 15 points from the
    // right edge and centred vertically.
    void setAccessoryView(const std::shared_ptr<View>& view);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    // Replaces the background subview, which layoutSubviews stretches over the whole cell.
    void setBackgroundView(const std::shared_ptr<View>& view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(const std::shared_ptr<View>& view) {
        // Only stored. It is neither added as a subview here nor placed by the cell's layout.
        selectedBackgroundView_ = view;
    }
    EdgeInsets separatorInset() const { return separatorInset_; }
    // Stored only. The default matches the table's own separator inset, and the cell's layout does
    // not read it.
    void setSeparatorInset(EdgeInsets inset) { separatorInset_ = inset; }

    bool isSelected() const { return selected_; }
    // Virtual so subclasses can react to selection. The base version stores only the flag and
    // ignores animated.
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    // The base version stores only the flag. Subclasses may override it to show the highlight.
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Called before the table hands the cell out again.
    virtual void prepareForReuse() {}

    // The table that shows the cell, while it does.
    std::shared_ptr<TableView> tableView() const { return table_.lock(); }

    void layoutSubviews() override;

  private:
    friend class TableView;
    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool selected_ = false;
    bool highlighted_ = false;
    // Held weakly, so a cell never keeps its table alive. tableView() returns null once the table
    // is destroyed.
    std::weak_ptr<TableView> table_;
};

// The view of a section header or footer that shows a title.
class TableViewHeaderFooterView : public View {
  public:
    explicit TableViewHeaderFooterView(std::string reuseIdentifier = {});
    std::string className() const override { return "TableViewHeaderFooterView"; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
    // Fills the view with the content view and insets the title 15 points on each side.
    void layoutSubviews() override;

  private:
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
};

}  // namespace platform
