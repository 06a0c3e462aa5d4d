#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cart/KHActModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// What the chooser's owner does when a row's check mark is tapped.
class KHActicityTableViewCellDelegate {
public:
    virtual ~KHActicityTableViewCellDelegate() = default;
    virtual void selectedActivityBtnClick(const platform::IndexPath& indexPath) { (void)indexPath; }
};

// One activity of the chooser: title, grey description, check mark, a line below.
class KHActicityTableViewCell : public platform::TableViewCell {
public:
    KHActicityTableViewCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                            const std::string& reuseIdentifier = {});
    std::string className() const override { return "KHActicityTableViewCell"; }

    std::shared_ptr<platform::Label> titleLable;
    std::shared_ptr<platform::Label> descriptionLable;
    std::optional<platform::IndexPath> indexPath;
    std::shared_ptr<platform::Button> slecBtn;
    std::shared_ptr<platform::View> view;
    std::shared_ptr<KHActModel> model;
    std::weak_ptr<KHActicityTableViewCellDelegate> deleagete;

    // The check mark's action.
    void isSlectActicity();
};
