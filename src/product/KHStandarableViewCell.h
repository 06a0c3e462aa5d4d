#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class KHStandarableViewCellDeleagete {
public:
    virtual ~KHStandarableViewCellDeleagete() = default;
    // The value at `index` of the group at `indexPath` was tapped.
    virtual void buttonAction(long index, const platform::IndexPath& indexPath) = 0;
};

// One option group of the goods options sheet: its name and one
// button per value, flowing left to right in rows; the current
// combination's values look selected (red).
class KHStandarableViewCell : public platform::TableViewCell {
public:
    KHStandarableViewCell();
    std::string className() const override { return "KHStandarableViewCell"; }

    std::shared_ptr<platform::Label> colorLabel;
    nlohmann::ordered_json colorArray = nlohmann::ordered_json::array();
    std::optional<platform::IndexPath> indexPath;
    std::shared_ptr<platform::View> backView;
    std::shared_ptr<platform::View> lineView;
    std::weak_ptr<KHStandarableViewCellDeleagete> deleagete;
    double cellHight = 50;

    void btnLayOut();
    // The button width of a value text: 33 at least, else its width + 20.
    static double TextWidth(const std::string& text);
    void buttonAction(platform::Button& sender);
};
