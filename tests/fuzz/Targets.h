#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The fuzz targets: one entry point per kind of outside input, each driving
// the client's real code with any bytes. libFuzzer runs each under its own
// executable (fuzz_<name>); the replay test runs every committed input of
// tests/fuzz/regressions/<name>/ and tests/fuzz/corpus/<name>/ through the
// same entry point.
namespace fuzz {

using TargetFunction = int (*)(const std::uint8_t* data, std::size_t size);

// A store reply to any operation the client sends: "<operation>\n<body>".
int replyTarget(const std::uint8_t* data, std::size_t size);
// The value helpers over any JSON value (or text).
int valuesTarget(const std::uint8_t* data, std::size_t size);
// An address handed over by another app, and the payment apps' answers.
int urlsTarget(const std::uint8_t* data, std::size_t size);
// A push payload, through the push handlers and the tab bar's jumps.
int pushTarget(const std::uint8_t* data, std::size_t size);
// A web page's body, through the page screens and their tapped links.
int webpageTarget(const std::uint8_t* data, std::size_t size);
// A page read within limits: the parser's tree keeps the depth bound, the
// reading the memory bound.
int nestingTarget(const std::uint8_t* data, std::size_t size);
// The settings file, the user defaults and the store record read at start.
int filesTarget(const std::uint8_t* data, std::size_t size);
// A scanned code's text, through the scanner.
int scanTarget(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;
    TargetFunction run;
};

inline const std::vector<Target>& targets() {
    static const std::vector<Target> all{
        {"reply", replyTarget}, {"values", valuesTarget}, {"urls", urlsTarget},  {"push", pushTarget},
        {"webpage", webpageTarget}, {"nesting", nestingTarget}, {"files", filesTarget},
        {"scan", scanTarget},
    };
    return all;
}

}  // namespace fuzz
