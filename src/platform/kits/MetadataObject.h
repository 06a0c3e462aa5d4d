#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The machine-readable codes the camera can be asked to report.
enum class MetadataObjectType {
    QRCode,
    EAN13,
    EAN8,
    UPCE,
    Code39,
    Code39Mod43,
    Code93,
    Code128,
    PDF417,
    Aztec,
    Interleaved2of5,
    ITF14,
    DataMatrix,
};

// A code the camera saw: its kind and the text it carries.
struct MetadataObject {
    MetadataObjectType type = MetadataObjectType::QRCode;
    std::string stringValue;
    bool operator==(const MetadataObject&) const = default;
};

// All thirteen kinds, in declaration order.
const std::vector<MetadataObjectType>& allMetadataObjectTypes();
// "QR", "EAN-13", "Code 39 mod 43", "Interleaved 2 of 5", "Data Matrix", ...
const char* metadataObjectTypeName(MetadataObjectType type);
// The kind of a name, ignoring case, blanks, '-' and '_' ("qr", "ean13", "itf-14").
std::optional<MetadataObjectType> metadataObjectTypeNamed(std::string_view name);

// How a code reads for an output that asked for `requested` kinds: as it is
// when its kind was asked for; a 14-digit ITF as Interleaved 2 of 5 and a
// Code 39 whose last character is a valid mod-43 check as Code 39 mod 43 when
// only those were asked for; otherwise not at all.
std::optional<MetadataObject> asRequested(const MetadataObject& object,
                                          const std::set<MetadataObjectType>& requested);

}  // namespace platform
