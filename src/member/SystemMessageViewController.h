#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "platform/ui/TextView.h"

// The text of one message, read-only. Entry value 1: pushed from the message
// centre (back pops); 2: presented for a push message (back dismisses); any
// other value leaves the back button without effect.
class SystemMessageViewController : public QV_ViewController {
public:
    static std::shared_ptr<SystemMessageViewController> create(std::string messageContent, long where);
    std::string className() const override { return "SystemMessageViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void setUpTextView();
    void leftBtnDidClick() override;

    std::string messageContent;
    long where = 1;
    std::shared_ptr<platform::TextView> textView;

protected:
    SystemMessageViewController() = default;
};
