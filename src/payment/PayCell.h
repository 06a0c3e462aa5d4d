#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class KNShopCarPayModel;

// The row of one payment method: icon, name, grey description and the
// check mark of the chosen method.
class PayCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PayCell";

    PayCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "PayCell"; }

    // A free row of the table, or a new one.
    static std::shared_ptr<PayCell> payCell(platform::TableView& tableView);

    std::shared_ptr<platform::ImageView> payImgV;
    std::shared_ptr<platform::Label> payNameLabel;
    std::shared_ptr<platform::Label> payTitleLabel;
    std::shared_ptr<platform::ImageView> iconIV;

    // Fills the row as both paying screens show a method: its icon (the
    // "HeadPortrait" placeholder while none is loaded), name, description,
    // the mark only when it is the chosen one, no selection highlight.
    void showMethod(const KNShopCarPayModel& method);

private:
    void makeTheView();
};
