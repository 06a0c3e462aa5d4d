#pragma once

#include <filesystem>
#include <string>

namespace standin {

// A certificate for 127.0.0.1 and its key, made with the openssl command line
// in a folder of their own and removed with the object: no key is kept
// anywhere. For a stand-in https store, whose client trusts `file()`.
class SelfSignedCertificate {
  public:
    // Throws std::runtime_error when the openssl command cannot make one.
    SelfSignedCertificate();
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    std::string file() const { return (folder_ / "store.pem").string(); }
    std::string key() const { return (folder_ / "store.key").string(); }

  private:
    std::filesystem::path folder_;
};

}  // namespace standin
