#include "payment/XMLHelper.h"

#include <memory>

#include <expat.h>

namespace {
struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
}  // namespace

void XMLHelper::startParse(const std::string& data) {
    dictionary = nlohmann::ordered_json::object();
    contentString.clear();
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser(XML_ParserCreate("UTF-8"));
    if (!parser) return;
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), &XMLHelper::startElement, &XMLHelper::endElement);
    XML_SetCharacterDataHandler(parser.get(), &XMLHelper::characters);
    // A broken reply keeps what was read before the fault.
    XML_Parse(parser.get(), data.data(), static_cast<int>(data.size()), XML_TRUE);
}

void XMLHelper::startElement(void* self, const char*, const char**) {
    static_cast<XMLHelper*>(self)->contentString.clear();
}

void XMLHelper::endElement(void* self, const char* name) {
    auto& helper = *static_cast<XMLHelper*>(self);
    if (helper.contentString != "\n" && std::string_view(name) != "root") {
        helper.dictionary[name] = helper.contentString;
    }
    helper.contentString.clear();
}

void XMLHelper::characters(void* self, const char* text, int length) {
    static_cast<XMLHelper*>(self)->contentString.append(text, static_cast<std::size_t>(length));
}
