#pragma once

#include <string>
#include <string_view>

#include "payment/DataVerifier.h"

// Checks the provider's RSA signatures (SHA-1, PKCS#1 v1.5) with its public
// key (base64 of a SubjectPublicKeyInfo), read from memory: no key file can
// be swapped under it.
class RSADataVerifier : public DataVerifier {
public:
    explicit RSADataVerifier(const std::string& publicKey);  // initWithPublicKey:

    std::string algorithmName() const override { return "RSA"; }
    bool verifyString(const std::string& string, const std::string& sign) override;

    // The key in PEM form: the public-key begin line, the key without line
    // breaks in lines of 76 characters, the end line, a final line break.
    static std::string formatPublicKey(std::string_view publicKey);

    const std::string& publicKey() const { return publicKey_; }

private:
    std::string publicKey_;
};

// The verify routine: 1 when `signature` is a valid RSA (SHA-1, PKCS#1 v1.5)
// signature of `message` under the RSA public key in `pemKey`, else 0.
int rsaVerifyWithPublicKey(std::string_view message, std::string_view signature, std::string_view pemKey);
// The verify wrapper: the same for a text and a base64 signature.
void rsaVerifyString(const std::string& string, const std::string& base64Signature, std::string_view pemKey,
                     bool& verified);
// The base64 decode routine: whole groups of three bytes, less one byte for
// each "=" at the end of the text; empty for text that is no base64.
std::string base64DecodedData(std::string_view text);
