#pragma once

#include <string>

// What checks a text the payment provider signed.
class DataVerifier {
public:
    virtual ~DataVerifier() = default;
    virtual std::string algorithmName() const = 0;
    // Whether `sign` (plain base64) is a valid signature of `string`.
    virtual bool verifyString(const std::string& string, const std::string& sign) = 0;
};
