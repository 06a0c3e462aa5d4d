/*
 * Names, parses and relabels the camera's code kinds. metadataObjectTypeNamed compacts the wanted
 * name and compares it with the compacted display name of each kind in allMetadataObjectTypes
 * order. asRequested decides how a detected code reaches an output that asked for a set of kinds:
 * an exact kind wins; otherwise ITF-14 can fall back to Interleaved 2 of 5, and a Code 39 with a
 * valid check can fall back to Code 39 mod 43.
 */
#include "platform/kits/MetadataObject.h"

#include <string>

namespace platform {

namespace {

// Drops blanks, '-' and '_' and lowers ASCII capitals only, so "Code 39_mod-43" becomes
// "code39mod43".
std::string compactName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '-' || c == '_') continue;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

// Code 39's check character: the sum of the character values modulo 43.
bool hasValidMod43Check(const std::string& text) {
    static constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    // At least one data character plus the check character is needed.
    if (text.size() < 2) return false;
    int sum = 0;
    // Only the data characters, all but the last, are summed. A character outside the alphabet,
    // such as a lowercase letter, fails the check.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const std::size_t value = kAlphabet.find(text[i]);
        if (value == std::string_view::npos) return false;
        sum += static_cast<int>(value);
    }
    // For example, in "AA" the data 'A' has value 10 and 10 % 43 is 10, which is 'A', so the check
    // holds; "AB" fails because 'B' is 11.
    return kAlphabet.find(text.back()) == static_cast<std::size_t>(sum % 43);
}

}  // namespace

const std::vector<MetadataObjectType>& allMetadataObjectTypes() {
    static const std::vector<MetadataObjectType> types{
        MetadataObjectType::QRCode,
        MetadataObjectType::EAN13,
        MetadataObjectType::EAN8,
        MetadataObjectType::UPCE,
        MetadataObjectType::Code39,
        MetadataObjectType::Code39Mod43,
        MetadataObjectType::Code93,
        MetadataObjectType::Code128,
        MetadataObjectType::PDF417,
        MetadataObjectType::Aztec,
        MetadataObjectType::Interleaved2of5,
        MetadataObjectType::ITF14,
        MetadataObjectType::DataMatrix,
    };
    return types;
}

const char* metadataObjectTypeName(MetadataObjectType type) {
    switch (type) {
        case MetadataObjectType::QRCode:
            return "QR";
        case MetadataObjectType::EAN13:
            return "EAN-13";
        case MetadataObjectType::EAN8:
            return "EAN-8";
        case MetadataObjectType::UPCE:
            return "UPC-E";
        case MetadataObjectType::Code39:
            return "Code 39";
        case MetadataObjectType::Code39Mod43:
            return "Code 39 mod 43";
        case MetadataObjectType::Code93:
            return "Code 93";
        case MetadataObjectType::Code128:
            return "Code 128";
        case MetadataObjectType::PDF417:
            return "PDF417";
        case MetadataObjectType::Aztec:
            return "Aztec";
        case MetadataObjectType::Interleaved2of5:
            return "Interleaved 2 of 5";
        case MetadataObjectType::ITF14:
            return "ITF-14";
        case MetadataObjectType::DataMatrix:
            return "Data Matrix";
    }
    // Reached only for a value outside the enum, which then reads as QR.
    return "QR";
}

std::optional<MetadataObjectType> metadataObjectTypeNamed(std::string_view name) {
    const std::string wanted = compactName(name);
    // QR's display name compacts only to "qr", so "QR Code" and "qr_code" are accepted here by
    // hand.
    if (wanted == "qrcode") return MetadataObjectType::QRCode;
    for (MetadataObjectType type : allMetadataObjectTypes()) {
        // Thirteen kinds are compared in order, and the first match wins.
        if (compactName(metadataObjectTypeName(type)) == wanted) return type;
    }
    return std::nullopt;
}

std::optional<MetadataObject> asRequested(const MetadataObject& object,
                                          const std::set<MetadataObjectType>& requested) {
    // An exact match wins, so a Code 39 stays Code 39 when both it and Code 39 mod 43 were
    // requested.
    if (requested.count(object.type)) return object;
    // A copy is relabelled, so the caller's object is never changed.
    MetadataObject other = object;
    // No length test is needed here, because asMetadataObject labels an ITF as ITF-14 only when it
    // has 14 characters.
    if (object.type == MetadataObjectType::ITF14 &&
        requested.count(MetadataObjectType::Interleaved2of5)) {
        other.type = MetadataObjectType::Interleaved2of5;
        return other;
    }
    if (object.type == MetadataObjectType::Code39 &&
        requested.count(MetadataObjectType::Code39Mod43) &&
        hasValidMod43Check(object.stringValue)) {
        other.type = MetadataObjectType::Code39Mod43;
        return other;
    }
    return std::nullopt;
}

}  // namespace platform
