#pragma once

#include <memory>
#include <optional>
#include <string>

// A goods record of a promotion, kept for the promotion list's replies.
class PromotionListModel {
public:
    using Text = std::optional<std::string>;

    static std::shared_ptr<PromotionListModel> create() { return std::make_shared<PromotionListModel>(); }

    Text productIcon;
    Text productID;
    Text name;
    Text countofenbuy;
    Text price;
};
