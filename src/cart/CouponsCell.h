#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// What the settlement does when the points switch changes.
class CouponsCellDeleagete {
public:
    virtual ~CouponsCellDeleagete() = default;
    // The argument is the cell's isSwitch; the settlement keeps its own state.
    virtual void slectIntegraLabel(const std::shared_ptr<platform::Switch>& sender) { (void)sender; }
};

// The settlement's coupon and points row: "优惠劵", the coupon count and
// state, and the points line with its switch.
class CouponsCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CouponsCell";

    CouponsCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "CouponsCell"; }

    static std::shared_ptr<CouponsCell> couponsCell(platform::TableView& tableView);

    std::shared_ptr<platform::Label> couponLabel;
    std::shared_ptr<platform::Label> couponNumbers;
    std::shared_ptr<platform::Label> label1;
    std::shared_ptr<platform::Label> integralLabel;
    std::shared_ptr<platform::Switch> switchs;   // the points switch
    std::shared_ptr<platform::Switch> isSwitch;  // never set
    std::weak_ptr<CouponsCellDeleagete> deleagete;

    // The points switch changed.
    void switchsAution();

private:
    void makeTheView1();
};
