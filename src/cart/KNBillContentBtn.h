#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// A round choice mark with a label to its right; it shows no highlight.
class KNBillContentBtn : public platform::View {
public:
    explicit KNBillContentBtn(platform::Rect frame = {});
    std::string className() const override { return "KNBillContentBtn"; }

    std::shared_ptr<platform::Button> btn;
    std::shared_ptr<platform::Label> label;

    void setHighlighted(bool highlighted);

private:
    void setup();
};
