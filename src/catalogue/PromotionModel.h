#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// A promotion: a banner of the discover tab, or the flash sale's current sale.
class PromotionModel {
public:
    using Text = std::optional<std::string>;

    static std::shared_ptr<PromotionModel> create() { return std::make_shared<PromotionModel>(); }

    Text promotionImg;   // banner address
    Text promotionIcon;
    Text promotionID;    // the promotion's id (xianshi_id), or the sale's activity id
    Text activityName;
    Text activityType;
    nlohmann::ordered_json listData = nlohmann::ordered_json::array();
    nlohmann::ordered_json timeList = nlohmann::ordered_json::array();  // the sale's time slots
    Text paLink;
};
