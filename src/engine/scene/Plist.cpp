/*
 * Turns XML property-list text into a tree of PlistValue objects and gives typed lookups into it.
 * parsePlistDict runs a Parser over the caller's string: parseDocument skips the prolog and
 * insists on a dictionary root, then parseDict, parseValue and parseArray call each other to
 * follow the nesting. They share one cursor, m_pos, which moves forward through the text without
 * backing up. A failure records its message and byte position and travels up as false, after which
 * parsePlistDict empties the result. The lookup methods work on the finished tree and need no
 * parser.
 */
#include "engine/scene/Plist.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

// Boolean counts as a number here, so true gives 1. Dict and Array give the fallback.
double PlistValue::asNumber(double fallback) const {
    switch (type) {
    case Type::Real:
    case Type::Integer:
    case Type::Boolean: return number;
    case Type::String: {
        if (text.empty()) return fallback;
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it can't use: "12px" gives 12, while "abc" leaves
        // end at the start and gives the fallback.
        return end && end != text.c_str() ? v : fallback;
    }
    default: return fallback;
    }
}

std::string PlistValue::asString() const {
    if (type == Type::String) return text;
    // Numbers come back as the file spelled them, without formatting the double again: 1.50 stays
    // "1.50", and a Boolean gives "true" or "false".
    if (type == Type::Real || type == Type::Integer || type == Type::Boolean) return text;
    return std::string();
}

// The pointer leads into the map itself, so it holds while the entry exists; adding other keys
// doesn't move it. A missing key gives null.
const PlistValue* PlistDict::find(const std::string& key) const {
    auto it = values.find(key);
    return it != values.end() ? &it->second : nullptr;
}

// The fallback covers a missing key and a value that isn't numeric. A malformed real or integer
// was already stored as 0, so it gives 0 and not the fallback.
double PlistDict::getNumber(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asNumber(fallback) : fallback;
}

std::string PlistDict::getString(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    // Stricter than asString: a Real, Integer or Boolean under this key gives the fallback, not
    // its text.
    return v && v->type == PlistValue::Type::String ? v->text : fallback;
}

namespace {

// Deep nesting in a hostile file must not exhaust the stack.
constexpr int kMaxDepth = 64;

class Parser {
public:
    explicit Parser(const std::string& text) : m_s(text) {}

    // Accepts a dict inside <plist> or a bare dict as the root. Reading stops after the root's
    // closing tag, so whatever follows it is not looked at.
    bool parseDocument(PlistDict& out) {
        skipProlog();
        Tag tag;
        if (!readTag(tag)) return fail("expected <plist> or <dict>");
        if (tag.name == "plist" && !tag.closing) {
            if (tag.selfClosing) return fail("empty plist");
            Tag inner;
            if (!readTag(inner) || inner.name != "dict" || inner.closing) return fail("the root must be a <dict>");
            // The root counts as depth 1. A self-closing <dict/> has no body or closing tag to
            // read, so the output just stays empty.
            if (!inner.selfClosing && !parseDict(out, 1)) return false;
            Tag end;
            if (!readTag(end) || end.name != "plist" || !end.closing) return fail("expected </plist>");
            return true;
        }
        if (tag.name == "dict" && !tag.closing) return tag.selfClosing || parseDict(out, 1);
        return fail("the root must be a <dict>");
    }

    std::string error;

private:
    // One tag as readTag saw it: </dict> sets closing, <true/> sets selfClosing, and the name
    // holds neither slash nor attributes.
    struct Tag {
        std::string name;
        bool closing = false;
        bool selfClosing = false;
    };

    bool fail(const std::string& what) {
        // The first message wins, so the innermost cause is kept if a caller reports a failure
        // too.
        if (error.empty()) error = what + " at byte " + std::to_string(m_pos);
        return false;
    }

    void skipSpace() {
        while (m_pos < m_s.size() &&
               (m_s[m_pos] == ' ' || m_s[m_pos] == '\t' || m_s[m_pos] == '\r' || m_s[m_pos] == '\n'))
            ++m_pos;
    }

    // compare() shortens its range at the end of the text, so a partial match there is simply
    // unequal. It needs m_pos <= size, which every move of the cursor keeps.
    bool startsWith(const char* text) const { return m_s.compare(m_pos, std::strlen(text), text) == 0; }

    bool skipPast(const char* text) {
        const size_t at = m_s.find(text, m_pos);
        if (at == std::string::npos) {
            // An unterminated construct uses up the rest of the text, so the next readTag fails
            // instead of reading from inside it.
            m_pos = m_s.size();
            return false;
        }
        m_pos = at + std::strlen(text);
        return true;
    }

    // The XML declaration, the DOCTYPE, comments and processing instructions.
    void skipProlog() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                if (!skipPast("?>")) return;
            } else if (startsWith("<!--")) {
                // Tested before the plain "<!" case, because a comment may contain '>' and must be
                // skipped up to its real end.
                if (!skipPast("-->")) return;
            } else if (startsWith("<!")) {
                if (!skipPast(">")) return;
            } else {
                return;
            }
        }
    }

    // Reads the next tag, skipping comments between elements.
    bool readTag(Tag& tag) {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return false;
                continue;
            }
            break;
        }
        // Loose text between elements is refused here, since only a '<' may come next.
        if (m_pos >= m_s.size() || m_s[m_pos] != '<') return false;
        ++m_pos;
        tag = Tag();
        if (m_pos < m_s.size() && m_s[m_pos] == '/') {
            tag.closing = true;
            ++m_pos;
        }
        const size_t start = m_pos;
        // The cast matters: isalnum is undefined for negative char values, which bytes above 127
        // can be.
        while (m_pos < m_s.size() && (std::isalnum(static_cast<unsigned char>(m_s[m_pos])) || m_s[m_pos] == '_'))
            ++m_pos;
        tag.name = m_s.substr(start, m_pos - start);
        if (tag.name.empty()) return false;
        // Attributes (plist version="1.0") are skipped.
        const size_t close = m_s.find('>', m_pos);
        if (close == std::string::npos) return false;
        // For <true/> the name ends at the slash, one byte before '>', so the test succeeds. For
        // <dict> the name ends right at '>' and there is nothing between them to check.
        tag.selfClosing = close > m_pos && m_s[close - 1] == '/';
        m_pos = close + 1;
        return true;
    }

    // Character data up to the closing tag of `name`, entities decoded.
    bool readText(const std::string& name, std::string& out) {
        const std::string end = "</" + name;
        const size_t at = m_s.find(end, m_pos);
        if (at == std::string::npos) return fail("missing </" + name + ">");
        out = decode(m_s.substr(m_pos, at - m_pos));
        // The cursor lands after the name in the closing tag; spaces may still come before its
        // '>'.
        m_pos = at + end.size();
        skipSpace();
        if (m_pos >= m_s.size() || m_s[m_pos] != '>') return fail("bad </" + name + ">");
        ++m_pos;
        return true;
    }

    // Works in a single pass, so decoded output is not decoded again: "&amp;lt;" becomes "&lt;",
    // not "<".
    static std::string decode(const std::string& raw) {
        std::string out;
        out.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            static const struct {
                const char* entity;
                char c;
            } kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool matched = false;
            for (const auto& e : kEntities) {
                const size_t n = std::strlen(e.entity);
                if (raw.compare(i, n, e.entity) == 0) {
                    out += e.c;
                    // The loop's own ++i adds the last step: "&lt;" at index 0 moves i to 3, then
                    // on to 4.
                    i += n - 1;
                    matched = true;
                    break;
                }
            }
            // An '&' that starts none of the listed entities is kept, and the characters after it
            // are copied as they stand.
            if (!matched) out += '&';
        }
        return out;
    }

    static std::string trim(const std::string& s) {
        size_t a = 0, b = s.size();
        while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
        while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
        return s.substr(a, b - a);
    }

    // Fills `value` from an opening tag that has already been read, and consumes everything
    // through its closing tag. `depth` is that of the container holding the value.
    bool parseValue(const Tag& tag, PlistValue& value, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        if (tag.closing) return fail("unexpected </" + tag.name + ">");
        if (tag.name == "true" || tag.name == "false") {
            value.type = PlistValue::Type::Boolean;
            value.number = tag.name == "true" ? 1.0 : 0.0;
            value.text = tag.name;
            if (!tag.selfClosing) {
                std::string ignored;
                // The long form <true></true> still has a closing tag to consume; its body is
                // dropped.
                if (!readText(tag.name, ignored)) return false;
            }
            return true;
        }
        if (tag.name == "dict") {
            value.type = PlistValue::Type::Dict;
            // Copies of a PlistValue share this dictionary through the pointer, whereas the
            // elements of an array are copied.
            value.dict = std::make_shared<PlistDict>();
            return tag.selfClosing || parseDict(*value.dict, depth + 1);
        }
        if (tag.name == "array") {
            value.type = PlistValue::Type::Array;
            return tag.selfClosing || parseArray(value.array, depth + 1);
        }
        std::string text;
        if (!tag.selfClosing && !readText(tag.name, text)) return false;
        if (tag.name == "string" || tag.name == "data" || tag.name == "date") {
            value.type = PlistValue::Type::String;
            // Spaces in a string are content and stay; for data and date only the outer whitespace
            // goes.
            value.text = tag.name == "string" ? text : trim(text);
            return true;
        }
        if (tag.name == "real" || tag.name == "integer") {
            value.type = tag.name == "real" ? PlistValue::Type::Real : PlistValue::Type::Integer;
            value.text = trim(text);
            char* end = nullptr;
            // Leading digits are enough, as in asNumber, but "inf", "nan" and overflow such as
            // 1e999 are not finite and become 0.
            const double v = std::strtod(value.text.c_str(), &end);
            // A malformed number reads as 0 rather than failing the whole file.
            value.number = end && end != value.text.c_str() && std::isfinite(v) ? v : 0.0;
            return true;
        }
        return fail("unknown element <" + tag.name + ">");
    }

    bool parseDict(PlistDict& dict, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        for (;;) {
            Tag tag;
            if (!readTag(tag)) return fail("expected <key> or </dict>");
            if (tag.closing && tag.name == "dict") return true;
            if (tag.name != "key" || tag.closing) return fail("expected <key>");
            std::string key;
            if (!tag.selfClosing && !readText("key", key)) return false;
            Tag valueTag;
            if (!readTag(valueTag)) return fail("missing the value of key \"" + key + "\"");
            PlistValue value;
            if (!parseValue(valueTag, value, depth)) return false;
            // Stored only once the value has parsed completely. A repeated key replaces the
            // earlier value, so the last one wins.
            dict.values[key] = std::move(value);
        }
    }

    // Has no depth test of its own: parseValue makes it for each element, so nested arrays are
    // stopped there.
    bool parseArray(std::vector<PlistValue>& array, int depth) {
        for (;;) {
            Tag tag;
            if (!readTag(tag)) return fail("expected a value or </array>");
            if (tag.closing && tag.name == "array") return true;
            PlistValue value;
            if (!parseValue(tag, value, depth)) return false;
            array.push_back(std::move(value));
        }
    }

    // A reference, not a copy: the text must outlive the parser.
    const std::string& m_s;
    size_t m_pos = 0;
};

} // namespace

bool parsePlistDict(const std::string& xml, PlistDict& out, std::string* error) {
    out.values.clear();
    Parser parser(xml);
    if (!parser.parseDocument(out)) {
        // Entries read before the failure are already in `out`, so they are dropped to avoid
        // handing back half a file.
        out.values.clear();
        if (error) *error = parser.error.empty() ? "malformed plist" : parser.error;
        return false;
    }
    return true;
}

} // namespace engine
