/*
 * Holds a plain activity record built by create() from a title and a description; isSlect starts
 * at "0" and records the choice as text.
 */
#pragma once

#include <memory>
#include <string>

// One promotion activity of the cart's chooser.
class KHActModel {
public:
    static std::shared_ptr<KHActModel> create(std::string title, std::string description) {
        auto model = std::make_shared<KHActModel>();
        model->titleString = std::move(title);
        model->descriptioString = std::move(description);
        return model;
    }

    std::string titleString;
    std::string descriptioString;
    std::string isSlect = "0";  // "1" chosen
};
