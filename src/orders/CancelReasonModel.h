#pragma once

#include <memory>
#include <optional>
#include <string>

// One preset reason for cancelling an order.
class CancelReasonModel {
public:
    static std::shared_ptr<CancelReasonModel> create() { return std::make_shared<CancelReasonModel>(); }

    std::optional<std::string> dataCode;  // rows are told apart by it
    std::optional<std::string> dataName;  // the label shown
    std::optional<std::string> isSelect;  // integer value 1: chosen
};
