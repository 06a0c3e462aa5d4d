#pragma once

#include <optional>
#include <string>

// What signs the provider's order strings.
class DataSigner {
public:
    virtual ~DataSigner() = default;
    virtual std::string algorithmName() const = 0;
    // The signature as the provider wants it in the payment string, or
    // nullopt when it cannot be made.
    virtual std::optional<std::string> signString(const std::string& string) = 0;
};
