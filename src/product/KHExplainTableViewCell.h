#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// One service promise of the "服务说明" sheet: icon, title, explanation; 80 high.
class KHExplainTableViewCell : public platform::TableViewCell {
public:
    KHExplainTableViewCell();
    std::string className() const override { return "KHExplainTableViewCell"; }
    std::shared_ptr<platform::ImageView> legftImage;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> explainLabel;
    // A smaller title on the 480-pt-high screen.
    void autuLayout();
};
