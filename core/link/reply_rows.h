#pragma once
// The rows of a parsed reply page: the Value attribute of each List element under
// /Mirelo/Service/Data, in order ("" for a List without one). The names are matched here, a few
// bytes inline, where the parser's look-up by name calls the library's string compare twice a
// row: a day's board and the goods download walk three hundred thousand rows at the start.
#include <pugixml.hpp>
#include <string_view>

// Whether a node's or an attribute's name is `want`, as the parser's look-up by name compares.
inline bool XmlNamed(const char* name, std::string_view want) {
    for (const char c : want)
        if (*name++ != c)
            return false;
    return *name == '\0';
}

// take(const char* value) for every row of the page.
template <class Take>
void ForEachReplyRow(const pugi::xml_document& page, Take&& take) {
    const pugi::xml_node data = page.child("Mirelo").child("Service").child("Data");
    for (pugi::xml_node node = data.first_child(); node; node = node.next_sibling()) {
        if (!XmlNamed(node.name(), "List"))
            continue;
        const char* value = "";
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (XmlNamed(a.name(), "Value")) {
                value = a.value();
                break;
            }
        }
        take(value);
    }
}
