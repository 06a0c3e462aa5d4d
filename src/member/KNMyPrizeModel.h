#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// A prize the member won in one of the shop's lucky draws.
class KNMyPrizeModel {
public:
    using Text = std::optional<std::string>;

    static std::shared_ptr<KNMyPrizeModel> create() { return std::make_shared<KNMyPrizeModel>(); }
    // From one entry of the prize list, every text the "%@" of its value.
    static std::shared_ptr<KNMyPrizeModel> fromEntry(const nlohmann::ordered_json& entry);

    Text icon;     // the picture's address
    Text describ;  // the prize's name
    Text time;     // when it was won, as the server writes it
    Text count;    // the quantity
    Text unit;     // the quantity's unit
    Text mark;     // the receive status: "2" received
};
