#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Reads a WeChat Pay reply (<xml><return_code>…</return_code>…</xml>) into a
// dictionary of element name → text. Each element's text is all of its
// character runs and CDATA sections; an element whose text is exactly "\n",
// and the element "root", are left out.
class XMLHelper {
public:
    void startParse(const std::string& data);
    const nlohmann::ordered_json& getDict() const { return dictionary; }

private:
    static void startElement(void* self, const char* name, const char** attributes);
    static void endElement(void* self, const char* name);
    static void characters(void* self, const char* text, int length);

    std::string contentString;
    nlohmann::ordered_json dictionary = nlohmann::ordered_json::object();
};
