#pragma once

#include <string>

#include "engine/Value.h"

namespace engine {

// Reads XML property lists: dict, array, string, integer, real, true, false (date and data
// are kept as their text). Entities (&amp; &lt; &gt; &quot; &apos; &#NN; &#xNN;) are decoded.
class PlistReader {
public:
    // Parses text into out (the root element's value). On malformed input returns false,
    // sets error to one line with the line number, and leaves out as None.
    static bool parse(const std::string& text, Value& out, std::string& error);
};

}  // namespace engine
