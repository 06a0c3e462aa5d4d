#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CouponsListModel;

// The coupon card: the amount after "￥" and "优惠券" on the left, the title
// and "有效期至：" date on the right, and a mark over the top-right corner for
// a coupon that is used up. The card has no colour of its own: the screen
// that shows the coupon colours it.
class CouponsListCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CouponsListCell";

    CouponsListCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "CouponsListCell"; }

    // The coupon's amount, title and end date, and no selection highlight;
    // the card's colour and the mark stay to the caller.
    void showCoupon(const CouponsListModel& coupon);
    // "有效期至：yyyy-MM-dd" of an end of validity in seconds since 1970, in
    // the device's time zone.
    static std::string validityText(const std::optional<std::string>& endDate);

    std::shared_ptr<platform::View> backView;
    std::shared_ptr<platform::Label> priceLabel;
    std::shared_ptr<platform::Label> describeLabel;
    std::shared_ptr<platform::Label> validityLabel;
    std::shared_ptr<platform::ImageView> isusedImg;
};
