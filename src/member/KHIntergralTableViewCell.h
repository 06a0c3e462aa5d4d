#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// A points-log row: what the points were for, when (12-hour clock, no AM/PM
// mark), and the change in points on the right.
class KHIntergralTableViewCell : public platform::TableViewCell {
public:
    KHIntergralTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "KHIntergralTableViewCell"; }

    // Fills the row from one "points_list" entry.
    void showEntry(const nlohmann::ordered_json& entry);
    // "yyyy-MM-dd hh:mm:ss" of a "pl_addtime" value in the device's time zone.
    static std::string timeText(const nlohmann::ordered_json* addTime);

    std::shared_ptr<platform::Label> contentLabel;
    std::shared_ptr<platform::Label> timeLabel;
    std::shared_ptr<platform::Label> numberLabel;
};
