// SPDX-License-Identifier: MIT
#include "engine/PlistReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace engine {

namespace {

// pugixml does the XML (comments, attributes, entities, CDATA); this maps the elements of a
// property list onto Value. Errors and warnings carry the line number.
class Mapper {
public:
    // Keeps a reference to text, which must outlive the mapper: line numbers are counted in it.
    // warnings may be null, and warnings are then dropped.
    Mapper(const std::string& text, std::vector<std::string>* warnings)
        : text_(text), warnings_(warnings) {}

    // The <plist> wrapper is optional: a document whose root is directly a <dict> or another value
    // is mapped too.
    bool document(const pugi::xml_document& doc, Value& out) {
        pugi::xml_node root = onlyElement(doc, "the document");
        if (!root) return false;
        if (std::string(root.name()) == "plist") {
            root = onlyElement(root, "<plist>");
            if (!root) return false;
        }
        return value(root, out);
    }

    // "line N: message" at byte offset.
    std::string at(ptrdiff_t offset, const std::string& message) const {
        const size_t end = std::min(text_.size(), size_t(std::max<ptrdiff_t>(offset, 0)));
        const long line = 1 + std::count(text_.begin(), text_.begin() + long(end), '\n');
        return "line " + std::to_string(line) + ": " + message;
    }

    const std::string& error() const { return error_; }

private:
    // Bounds the recursion from value through dict and array, so that deeply nested input gives an
    // error instead of exhausting the stack. 256 levels pass, the 257th fails.
    static constexpr int kMaxDepth = 256;

    bool fail(const pugi::xml_node& node, const std::string& message) {
        // The first error is kept. Returning false lets callers write "return fail(...)" and
        // unwind straight up to document.
        if (error_.empty()) error_ = at(node.offset_debug(), message);
        return false;
    }

    static bool isText(const pugi::xml_node& node) {
        return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
    }

    static bool isBlank(const char* text) {
        return std::string(text).find_first_not_of(" \t\r\n") == std::string::npos;
    }

    // The one element under parent; blank text around it is fine.
    pugi::xml_node onlyElement(const pugi::xml_node& parent, const char* where) {
        pugi::xml_node found;
        for (pugi::xml_node child : parent.children()) {
            if (isText(child) && isBlank(child.value())) continue;
            // The parse options used below keep no nodes for the XML declaration, the DOCTYPE or
            // comments, so those do not count as a second item here.
            if (child.type() != pugi::node_element || found) {
                fail(child, std::string("one value expected in ") + where);
                // A null node tests as false, which is how document sees that an error was
                // recorded.
                return pugi::xml_node();
            }
            found = child;
        }
        if (!found) fail(parent, std::string("no value in ") + where);
        return found;
    }

    // The element's text, comments left out; an element inside it is an error.
    bool textOf(const pugi::xml_node& node, std::string& out) {
        for (pugi::xml_node child : node.children()) {
            if (!isText(child)) {
                return fail(child, std::string("unexpected element inside <") + node.name() + ">");
            }
            // Text can arrive in pieces, split by a comment or a CDATA section: "ab<!-- x -->cd"
            // gives "abcd".
            out += child.value();
        }
        return true;
    }

    // The element children of a container; text other than blanks is an error.
    bool elementsOf(const pugi::xml_node& node, std::vector<pugi::xml_node>& out) {
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) out.push_back(child);
            else if (!isBlank(child.value())) return fail(child, "unexpected text");
        }
        return true;
    }

    static std::string trim(const std::string& t) {
        const size_t a = t.find_first_not_of(" \t\r\n");
        if (a == std::string::npos) return std::string();
        return t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1);
    }

    // Each mapped value passes through here, nested ones included, so depth_ is the number of
    // values currently open.
    bool value(const pugi::xml_node& node, Value& out) {
        if (++depth_ > kMaxDepth) return fail(node, "nested too deeply");
        const bool ok = element(node, out);
        --depth_;
        return ok;
    }

    bool element(const pugi::xml_node& node, Value& out) {
        const std::string name = node.name();
        // Containers branch off before textOf, which would reject their child elements.
        if (name == "dict") return dict(node, out);
        if (name == "array") return array(node, out);
        std::string text;
        if (!textOf(node, text)) return false;
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            // <true/> and <true> </true> are both fine; any other text inside is an error.
            return isBlank(text.c_str()) || fail(node, "<" + name + "> holds text");
        }
        // A string keeps its surrounding blanks, while dates, data and numbers are trimmed. Dates
        // and data are stored as their text, without being decoded or checked.
        if (name == "string") out = Value(text);
        else if (name == "date" || name == "data") out = Value(trim(text));
        else if (name == "integer") return integer(node, trim(text), out);
        else if (name == "real") return real(node, trim(text), out);
        else return fail(node, "unknown element <" + name + ">");
        return true;
    }

    bool integer(const pugi::xml_node& node, const std::string& text, Value& out) {
        // strtoll sets errno on failure but does not clear it on success, so an old ERANGE would
        // look like an overflow.
        errno = 0;
        char* end = nullptr;
        const long long v = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be a decimal number in range: "12x" stops at the x, and
        // "99999999999999999999" sets ERANGE. Empty text needs its own test, since end then
        // already points at the terminator.
        if (text.empty() || *end != '\0' || errno == ERANGE) {
            return fail(node, "bad integer '" + text + "'");
        }
        out = Value(static_cast<int64_t>(v));
        return true;
    }

    bool real(const pugi::xml_node& node, const std::string& text, Value& out) {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // As for integers, leftover characters fail, so "1.5x" is rejected, and so is empty text.
        if (text.empty() || *end != '\0') return fail(node, "bad real '" + text + "'");
        out = Value(v);
        return true;
    }

    // <key> and value in turn; a key given twice keeps its later value, with a warning.
    bool dict(const pugi::xml_node& node, Value& out) {
        std::vector<pugi::xml_node> items;
        if (!elementsOf(node, items)) return false;
        ValueMap map;
        // Children are read in pairs, keys at even positions. With three children the third is a
        // key at index 2 with nothing at index 3, which the check on i + 1 catches before the
        // access.
        for (size_t i = 0; i < items.size(); i += 2) {
            if (std::string(items[i].name()) != "key") {
                return fail(items[i], std::string("expected <key> in <dict>, found <") +
                                          items[i].name() + ">");
            }
            if (i + 1 >= items.size()) return fail(items[i], "a <key> without its value");
            std::string key;
            Value entry;
            // Key text is not trimmed, so " a" and "a" are different keys.
            if (!textOf(items[i], key) || !value(items[i + 1], entry)) return false;
            // Must come before the assignment, after which the key would be found every time.
            if (map.count(key) != 0) {
                warn(items[i], "key \"" + key + "\" given again; the later value is kept");
            }
            map[key] = std::move(entry);
        }
        out = Value(map);
        return true;
    }

    bool array(const pugi::xml_node& node, Value& out) {
        std::vector<pugi::xml_node> items;
        if (!elementsOf(node, items)) return false;
        // Sized up front so each element is mapped straight into its slot; an empty <array> gives
        // an empty vector, not None.
        ValueVector values(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            if (!value(items[i], values[i])) return false;
        }
        out = Value(values);
        return true;
    }

    void warn(const pugi::xml_node& node, const std::string& message) {
        if (warnings_) warnings_->push_back(at(node.offset_debug(), message));
    }

    const std::string& text_;
    std::vector<std::string>* warnings_;
    // Values open on the path from the root to the current one.
    int depth_ = 0;
    std::string error_;
};

}  // namespace

// Works in two steps: pugixml parses the XML, then Mapper turns the elements into a Value. error
// is written only on failure, while warnings can be added in either case.
bool PlistReader::parse(const std::string& text, Value& out, std::string& error,
                        std::vector<std::string>* warnings) {
    out = Value();
    Mapper mapper(text, warnings);
    pugi::xml_document doc;
    // Blank text is kept so that a string of spaces reads as written.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        // load_buffer works on its own copy, so text is unchanged and the parser's offset still
        // fits it.
        error = mapper.at(parsed.offset, parsed.description());
        return false;
    }
    // Mapping goes into a local so that a failure halfway leaves out as None, not as a partial
    // tree.
    Value result;
    if (!mapper.document(doc, result)) {
        error = mapper.error();
        return false;
    }
    out = std::move(result);
    return true;
}

}  // namespace engine
