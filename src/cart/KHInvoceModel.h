#pragma once

#include <string>

// A saved invoice as the invoice form hands it back.
struct KHInvoceModel {
    std::string inv_id;
    // "1" paper, "3" electronic, "2" value-added tax.
    std::string typeInvoce;
    std::string companyInvoce;
    std::string invoceContent;
};
