#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"

// The invoice type button: rounded, bordered, and showing no highlight. Its
// selected and enabled looks are its own; the platform's states stay as they are.
class KNBillBtn : public platform::Button {
public:
    explicit KNBillBtn(platform::Rect frame = {});
    static std::shared_ptr<KNBillBtn> create(platform::Rect frame = {});
    std::string className() const override { return "KNBillBtn"; }

    void setSelected(bool selected) override;
    void setEnabled(bool enabled) override;
    void setHighlighted(bool highlighted) override;

private:
    void setupView();
};
