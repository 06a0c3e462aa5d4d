#pragma once

#include <string>

// What the settlement does with the coupon the shopper chose.
class AvailableCouponsListViewControllerDelegate {
public:
    virtual ~AvailableCouponsListViewControllerDelegate() = default;
    // The coupon's id and amount, as the server sent them.
    virtual void availableCouponsId(const std::string& couponId, const std::string& amount) {
        (void)couponId;
        (void)amount;
    }
};
