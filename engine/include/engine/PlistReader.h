// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Reads XML property lists (through pugixml): dict, array, string, integer, real, true, false
// (date and data are kept as their text). Comments, attributes, entities and CDATA follow XML.
class PlistReader {
public:
    // Parses text into out (the root element's value). On malformed input returns false,
    // sets error to one line with the line number, and leaves out as None. What is read but
    // doubtful (a key given twice in one dict: the later value is kept) is added to warnings,
    // one line each with its line number, when warnings is not null.
    static bool parse(const std::string& text, Value& out, std::string& error,
                      std::vector<std::string>* warnings = nullptr);
};

}  // namespace engine
