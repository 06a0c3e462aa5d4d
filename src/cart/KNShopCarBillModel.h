#pragma once

#include <optional>
#include <string>

// The invoice a summary row shows: its type, title and content.
struct KNShopCarBillModel {
    std::optional<std::string> billStyle;
    std::optional<std::string> billCompany;
    std::optional<std::string> billContent;
};
