#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "orders/EvaluateTableViewCellDelegete.h"
#include "orders/PublishedEvaluationModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"

// One goods being evaluated: its picture, a text box, five stars and up to
// five photo thumbnails with an add tile. The row only shows its record;
// every action goes to the delegate, which changes the record and reloads.
class KHEvaluateTableViewCell : public platform::TableViewCell, public platform::TextViewDelegate {
  public:
    static constexpr const char* kReuseIdentifier = "KHEvaluateTableViewCell";
    // What the empty text box shows.
    static constexpr const char* kPlaceholder = "请写下对宝贝的感受吧,对他人帮助很大哦!";
    static constexpr std::size_t kMaxPhotos = 5;

    explicit KHEvaluateTableViewCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kReuseIdentifier);
    std::string className() const override { return "KHEvaluateTableViewCell"; }

    // The side of a photo thumbnail: five of them fill the row with 10-point gaps.
    static double thumbnailSide();
    // The row's height.
    static double rowHeight() { return thumbnailSide() + 310; }

    std::shared_ptr<PublishedEvaluationModel> model;
    std::weak_ptr<EvaluateTableViewCellDelegete> deleagete;
    std::optional<platform::IndexPath> indexPax;

    std::shared_ptr<platform::ImageView> iconView;
    std::shared_ptr<platform::TextView> textView;
    std::array<std::shared_ptr<platform::Button>, 5> buttons;  // button1 to button5
    std::shared_ptr<platform::View> pictureView;

    void setModel(const std::shared_ptr<PublishedEvaluationModel>& record);
    void setData();

    void redStrAction(platform::Button& star);
    void tapShowImageView();
    void tapAddImageView();

    bool textViewShouldBeginEditing(platform::TextView& view) override;
    bool shouldChangeTextInRange(platform::TextView& view, platform::TextRange range,
                                 const std::string& replacement) override;
    void textViewDidEndEditing(platform::TextView& view) override;

  private:
    void makeView();
};
