#pragma once

#include <optional>
#include <string>

// One invoice content name.
struct KNBillContentModel {
    std::optional<std::string> nameString;
};
