#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

// A row of the message centre: picture with an unread dot, heading, two
// lines of text and the sending time, laid out for the screen's width.
class MessageBoxTableViewCell : public platform::TableViewCell {
public:
    MessageBoxTableViewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "MessageBoxTableViewCell"; }

    std::shared_ptr<platform::ImageView> imageTitleView;
    std::shared_ptr<platform::View> redView;
    std::shared_ptr<platform::Label> projectLabel;
    std::shared_ptr<platform::Label> messageLabel;
    std::shared_ptr<platform::Label> timeLabel;
};
