#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// A row of "账户安全": a white card with the title on the left, the value on
// the right and an arrow.
class AccountSecurityTableViewCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AccountSecurityTableViewCell";
    AccountSecurityTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "AccountSecurityTableViewCell"; }

    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> describLabel;
};
