#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"

// The member's message centre ("消息"): the messages, page by page. Every
// page the server gives marks the messages as seen ("myNewMessages" NO).
class MessageCenterViewController : public QV_ViewController {
public:
    static std::shared_ptr<MessageCenterViewController> create();
    std::string className() const override { return "MessageCenterViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Page `page` of member_index/message_list.
    void tableArrayFromNetwork();

    std::string page = "1";

protected:
    MessageCenterViewController() = default;
};
