#pragma once

#include "payment/DataSigner.h"

// The provider's MD5 signer as the kit ships it: a placeholder that signs
// every text with the empty text.
class MD5DataSigner : public DataSigner {
public:
    std::string algorithmName() const override { return "MD5"; }
    std::optional<std::string> signString(const std::string&) override { return std::string(); }
};
