#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "payment/DataSigner.h"

// Signs with the merchant's RSA private key (one line of base64, PKCS#8):
// SHA-1 digest, PKCS#1 v1.5 signature, base64, percent-escaped. The key
// stays in memory: it is read from its PEM text through a memory buffer and
// every copy of it is wiped when done.
class RSADataSigner : public DataSigner {
public:
    explicit RSADataSigner(const std::string& privateKey);  // initWithPrivateKey:
    ~RSADataSigner() override;
    RSADataSigner(const RSADataSigner&) = delete;
    RSADataSigner& operator=(const RSADataSigner&) = delete;

    std::string algorithmName() const override { return "RSA"; }
    // nullopt when the key is no readable, sound RSA private key or the
    // signature fails.
    std::optional<std::string> signString(const std::string& string) override;

    // The key in PEM form: the PKCS#8 begin line, the key without line
    // breaks in lines of 79 characters, the end line (no final line break).
    static std::string formatPrivateKey(std::string_view privateKey);
    // Every byte except ASCII letters, digits and "-_.~" as %XX.
    static std::string urlEncodedString(std::string_view string);

private:
    std::string privateKey_;
};

// A new RSA signer holding a copy of `privateKey`.
std::shared_ptr<DataSigner> NewRSADataSigner(const std::string& privateKey);

// The signing routine: the RSA (SHA-1, PKCS#1 v1.5) signature of `message`
// with the private key in `pemKey`, or nullopt when the text holds no RSA
// private key, the key fails its check or signing fails.
std::optional<std::string> rsaSignWithPrivateKey(std::string_view message, std::string_view pemKey);

// A key's PEM text: `beginLine`, the key's characters without line breaks in
// lines of `lineLength`, then `endLine` on a line of its own (no final break).
std::string pemText(std::string_view beginLine, std::string_view key, std::size_t lineLength,
                    std::string_view endLine);

// Standard base64 in one line, with "=" padding.
std::string base64EncodedString(std::string_view bytes);
