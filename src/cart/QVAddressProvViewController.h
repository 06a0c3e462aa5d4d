#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cart/RegionLevelViewController.h"

// The region picker's province level ("省"); a tap opens the province's cities.
class QVAddressProvViewController : public RegionLevelViewController {
public:
    // `provId`: the province to mark (none for a new address).
    static std::shared_ptr<QVAddressProvViewController> create(std::optional<std::string> provId, long where);
    std::string className() const override { return "QVAddressProvViewController"; }

protected:
    QVAddressProvViewController(std::optional<std::string> provId, long where)
        : RegionLevelViewController(where, std::move(provId)) {}
    std::string levelTitle() const override { return "省"; }
    std::string parentAreaId() const override { return "0"; }
    void didChoose(const Json& entry) override;
};
