#pragma once

#include <functional>
#include <memory>
#include <string>

#include "account/ProfileChoiceList.h"

// "性别": the member's sex, handed back as its code 1 (男), 2 (女) or 3 (保密).
class KNSexController : public ProfileChoiceList {
public:
    static std::shared_ptr<KNSexController> create();
    std::string className() const override { return "KNSexController"; }

    std::function<void(long code)> sexBlock;

    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    KNSexController();
};
