#include "engine/PlistReader.h"

#include <cerrno>
#include <cstdlib>

namespace engine {

namespace {

// Recursive descent over the small XML subset plists use. Errors carry the line number.
class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    bool parseDocument(Value& out) {
        skipMisc();
        bool wrapped = false;
        if (lookingAt("<plist")) {
            if (!skipTag()) return false;
            wrapped = true;
            skipMisc();
        }
        if (!parseValue(out)) return false;
        skipMisc();
        if (wrapped && !expectClose("plist")) return false;
        skipMisc();
        if (pos_ < s_.size()) return fail("unexpected content after the root value");
        return true;
    }

    std::string error() const { return error_; }

private:
    bool fail(const std::string& message) {
        if (error_.empty()) {
            int line = 1;
            for (size_t i = 0; i < pos_ && i < s_.size(); ++i) line += s_[i] == '\n';
            error_ = "line " + std::to_string(line) + ": " + message;
        }
        return false;
    }

    bool lookingAt(const char* token) const { return s_.compare(pos_, std::char_traits<char>::length(token), token) == 0; }

    void skipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' ||
                                    s_[pos_] == '\n')) {
            ++pos_;
        }
    }

    // Whitespace, comments, <?...?> and <!DOCTYPE ...>.
    void skipMisc() {
        for (;;) {
            skipSpace();
            size_t end = std::string::npos;
            if (lookingAt("<!--")) end = s_.find("-->", pos_), end = end == std::string::npos ? end : end + 3;
            else if (lookingAt("<?")) end = s_.find("?>", pos_), end = end == std::string::npos ? end : end + 2;
            else if (lookingAt("<!DOCTYPE")) end = s_.find('>', pos_), end = end == std::string::npos ? end : end + 1;
            else return;
            pos_ = end == std::string::npos ? s_.size() : end;
        }
    }

    bool skipTag() {
        size_t end = s_.find('>', pos_);
        if (end == std::string::npos) return fail("unterminated tag");
        pos_ = end + 1;
        return true;
    }

    // Reads "<name ...>" or "<name/>"; selfClosing tells which.
    bool readOpenTag(std::string& name, bool& selfClosing) {
        if (pos_ >= s_.size() || s_[pos_] != '<') return fail("expected an element");
        size_t start = ++pos_;
        while (pos_ < s_.size() && s_[pos_] != '>' && s_[pos_] != '/' && s_[pos_] != ' ' &&
               s_[pos_] != '\t' && s_[pos_] != '\r' && s_[pos_] != '\n') {
            ++pos_;
        }
        name = s_.substr(start, pos_ - start);
        size_t end = s_.find('>', pos_);
        if (name.empty() || end == std::string::npos) return fail("malformed tag");
        selfClosing = s_[end - 1] == '/';
        pos_ = end + 1;
        return true;
    }

    bool expectClose(const std::string& name) {
        skipMisc();
        std::string tag = "</" + name;
        if (!lookingAt(tag.c_str())) return fail("expected </" + name + ">");
        pos_ += tag.size();
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != '>') return fail("malformed </" + name + ">");
        ++pos_;
        return true;
    }

    bool decodeEntity(std::string& out) {
        size_t end = s_.find(';', pos_);
        if (end == std::string::npos || end - pos_ > 10) return fail("bad entity");
        std::string name = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            long code = std::strtol(name.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
            if (code <= 0 || code > 0x10FFFF) return fail("bad character reference");
            appendUtf8(out, static_cast<unsigned long>(code));
        } else {
            return fail("unknown entity &" + name + ";");
        }
        return true;
    }

    static void appendUtf8(std::string& out, unsigned long c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    // Character data up to the next tag, entities and CDATA decoded.
    bool readText(std::string& out) {
        while (pos_ < s_.size()) {
            if (lookingAt("<![CDATA[")) {
                size_t end = s_.find("]]>", pos_);
                if (end == std::string::npos) return fail("unterminated CDATA");
                out.append(s_, pos_ + 9, end - pos_ - 9);
                pos_ = end + 3;
            } else if (s_[pos_] == '<') {
                return true;
            } else if (s_[pos_] == '&') {
                if (!decodeEntity(out)) return false;
            } else {
                out += s_[pos_++];
            }
        }
        return fail("unexpected end of text");
    }

    bool readElementText(const std::string& name, bool selfClosing, std::string& text) {
        if (selfClosing) return true;
        return readText(text) && expectClose(name);
    }

    static std::string trim(const std::string& t) {
        size_t a = t.find_first_not_of(" \t\r\n");
        if (a == std::string::npos) return std::string();
        size_t b = t.find_last_not_of(" \t\r\n");
        return t.substr(a, b - a + 1);
    }

    bool parseValue(Value& out) {
        skipMisc();
        std::string name;
        bool selfClosing = false;
        if (!readOpenTag(name, selfClosing)) return false;
        if (++depth_ > kMaxDepth) return fail("nested too deeply");
        bool ok = parseElement(name, selfClosing, out);
        --depth_;
        return ok;
    }

    bool parseElement(const std::string& name, bool selfClosing, Value& out) {
        if (name == "dict") return parseDict(selfClosing, out);
        if (name == "array") return parseArray(selfClosing, out);
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return selfClosing || expectClose(name);
        }
        std::string text;
        if (!readElementText(name, selfClosing, text)) return false;
        if (name == "string" || name == "date" || name == "data") {
            out = Value(name == "string" ? text : trim(text));
            return true;
        }
        if (name == "integer") return parseInteger(trim(text), out);
        if (name == "real") return parseReal(trim(text), out);
        return fail("unknown element <" + name + ">");
    }

    bool parseInteger(const std::string& text, Value& out) {
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || errno == ERANGE) return fail("bad integer '" + text + "'");
        out = Value(static_cast<int64_t>(v));
        return true;
    }

    bool parseReal(const std::string& text, Value& out) {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') return fail("bad real '" + text + "'");
        out = Value(v);
        return true;
    }

    bool parseDict(bool selfClosing, Value& out) {
        ValueMap map;
        if (!selfClosing) {
            for (;;) {
                skipMisc();
                if (lookingAt("</")) break;
                std::string tag, key;
                bool keyClosed = false;
                if (!readOpenTag(tag, keyClosed)) return false;
                if (tag != "key") return fail("expected <key> in <dict>, found <" + tag + ">");
                if (!readElementText("key", keyClosed, key)) return false;
                Value value;
                if (!parseValue(value)) return false;
                map[key] = std::move(value);
            }
            if (!expectClose("dict")) return false;
        }
        out = Value(map);
        return true;
    }

    bool parseArray(bool selfClosing, Value& out) {
        ValueVector items;
        if (!selfClosing) {
            for (;;) {
                skipMisc();
                if (lookingAt("</")) break;
                Value value;
                if (!parseValue(value)) return false;
                items.push_back(std::move(value));
            }
            if (!expectClose("array")) return false;
        }
        out = Value(items);
        return true;
    }

    static constexpr int kMaxDepth = 256;
    const std::string& s_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
};

}  // namespace

bool PlistReader::parse(const std::string& text, Value& out, std::string& error) {
    Parser parser(text);
    Value result;
    if (!parser.parseDocument(result)) {
        error = parser.error();
        out = Value();
        return false;
    }
    out = std::move(result);
    return true;
}

}  // namespace engine
