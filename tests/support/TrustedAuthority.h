#pragma once

#include <string>

#include "platform/net/Transfer.h"
#include "server/SelfSignedCertificate.h"

namespace support {

// While it lives, the client's transfers trust `certificate` (a test
// server's own) in place of the system's authorities.
class TrustedAuthority {
  public:
    explicit TrustedAuthority(const standin::SelfSignedCertificate& certificate) {
        platform::setCertificateAuthorities(certificate.file());
    }
    ~TrustedAuthority() { platform::setCertificateAuthorities(""); }
    TrustedAuthority(const TrustedAuthority&) = delete;
    TrustedAuthority& operator=(const TrustedAuthority&) = delete;
};

}  // namespace support
