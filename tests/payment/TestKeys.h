#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Throwaway keys made by the openssl command line for each test run, and
// signatures made by it, so the client's signer is checked against the tool
// the provider's own documentation signs with. Nothing here is a real key.
//   openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:BITS -out key.pem
//   openssl dgst -sha1 -sign key.pem -out signature.bin message.txt
class TestKeys {
public:
    static TestKeys& shared() {
        static TestKeys keys;
        return keys;
    }

    // A new PEM private key file; `spec` as genpkey's options.
    std::filesystem::path make(const std::string& name, const std::string& spec) {
        auto path = dir_ / (name + ".pem");
        if (!std::filesystem::exists(path)) {
            run("openssl genpkey " + spec + " -out " + path.string() + " 2>/dev/null");
        }
        return path;
    }
    std::filesystem::path rsa(int bits) {
        return make("rsa" + std::to_string(bits), "-algorithm RSA -pkeyopt rsa_keygen_bits:" + std::to_string(bits));
    }

    // The key as the settings hold it: the PEM body on one line.
    static std::string oneLine(const std::filesystem::path& pem) {
        std::ifstream in(pem);
        std::string line, body;
        while (std::getline(in, line)) {
            if (line.rfind("-----", 0) == 0) continue;
            body += line;
        }
        return body;
    }

    // The raw signature openssl makes of `message` with the key file.
    std::string opensslSignature(const std::filesystem::path& key, const std::string& message) {
        const auto input = dir_ / "message.txt";
        const auto output = dir_ / "signature.bin";
        std::ofstream(input, std::ios::binary) << message;
        run("openssl dgst -sha1 -sign " + key.string() + " -out " + output.string() + " " + input.string());
        std::ifstream in(output, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    static std::string base64(const std::string& bytes, const std::filesystem::path& scratch) {
        std::ofstream(scratch, std::ios::binary) << bytes;
        return capture("openssl base64 -A -in " + scratch.string());
    }
    std::filesystem::path scratch(const std::string& name) const { return dir_ / name; }

    static std::string capture(const std::string& command) {
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            std::size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    }

private:
    TestKeys() {
        char pattern[] = "/tmp/hlbb-keys-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~TestKeys() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static void run(const std::string& command) {
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    }
    std::filesystem::path dir_;
};
