#pragma once

#include <optional>
#include <string>

// The text of an Alipay authorisation request.
class APAuthV2Info {
public:
    std::optional<std::string> apiName;
    std::optional<std::string> appName;
    std::optional<std::string> appID;
    std::optional<std::string> bizType;
    std::optional<std::string> pid;
    std::optional<std::string> productID;
    std::optional<std::string> scope;
    std::optional<std::string> targetID;
    std::optional<std::string> authType;
    std::optional<std::string> signDate;
    std::optional<std::string> service;

    // The eleven key="value" pieces joined by "&", the provider's defaults
    // for unset fields; nullopt unless appID and pid are 16 characters long.
    std::optional<std::string> description() const;
};
