/*
 * Parses JSON text into a tree of values by recursive descent. One cursor moves forward through
 * the text, and each parsing method leaves it just behind what it has read. The first error throws
 * with its line and column, so a caller gets either a whole document or none. Lookups then search
 * the finished tree by member name.
 */
#include "platform/Json.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

namespace platform {

// Holds only a view, so the text must outlive the parser. The cursor never passes the end of the
// text, which the substr calls rely on.
class JsonParser {
  public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    // Takes exactly one value with optional space around it; "1 2" fails at the 2.
    JsonValue document() {
        JsonValue v = value(0);
        skipSpace();
        if (pos_ != text_.size()) {
            fail("text after the end of the document");
        }
        return v;
    }

  private:
    // Bounds the recursion, and with it the call stack. The outermost value has depth 0, so 65
    // arrays inside each other still parse and a 66th fails.
    static constexpr int MAX_DEPTH = 64;

    [[noreturn]] void fail(const std::string& reason) const {
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw JsonError("malformed JSON at line " + std::to_string(line) + ", column " +
                        std::to_string(column) + ": " + reason);
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    // Skips space even when the character doesn't match, which loses nothing because space between
    // tokens has no meaning.
    bool consume(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!consume(c)) {
            fail(std::string("expected '") + c + "'");
        }
    }

    // Skips no space and doesn't look at what follows: in "truex" the word matches, and the caller
    // then fails on the x.
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
        return false;
    }

    JsonValue value(int depth) {
        if (depth > MAX_DEPTH) {
            fail("nested too deeply");
        }
        skipSpace();
        if (pos_ >= text_.size()) {
            fail("unexpected end of the text");
        }
        JsonValue v;
        const char c = text_[pos_];
        if (c == '{') {
            ++pos_;
            v.kind_ = JsonValue::Kind::Object;
            std::set<std::string, std::less<>> seen;
            // The empty object is settled before the loop, so after a comma a name must follow and
            // {"a":1,} fails.
            if (!consume('}')) {
                do {
                    skipSpace();
                    if (pos_ >= text_.size() || text_[pos_] != '"') {
                        fail("expected a member name");
                    }
                    std::string name = string();
                    if (!seen.insert(name).second) {
                        fail("member \"" + name + "\" given twice");
                    }
                    expect(':');
                    JsonValue member = value(depth + 1);
                    v.members_.emplace_back(std::move(name), std::move(member));
                } while (consume(','));
                expect('}');
            }
        } else if (c == '[') {
            ++pos_;
            v.kind_ = JsonValue::Kind::Array;
            // Likewise [1,] fails, because value() meets the closing bracket where an item should
            // start.
            if (!consume(']')) {
                do {
                    v.items_.push_back(value(depth + 1));
                } while (consume(','));
                expect(']');
            }
        } else if (c == '"') {
            v.kind_ = JsonValue::Kind::String;
            v.string_ = string();
        } else if (literal("true")) {
            v.kind_ = JsonValue::Kind::Bool;
            v.bool_ = true;
        } else if (literal("false")) {
            v.kind_ = JsonValue::Kind::Bool;
        } else if (literal("null")) {
            v.kind_ = JsonValue::Kind::Null;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            v.kind_ = JsonValue::Kind::Number;
            v.number_ = number();
        } else {
            fail("unexpected character");
        }
        return v;
    }

    // Checks the JSON grammar by hand before converting, because strtod also takes forms that JSON
    // forbids, such as hexadecimal and "inf".
    double number() {
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
                ++pos_;
            }
            return pos_ > from;
        };
        if (text_[pos_] == '-') {
            ++pos_;
        }
        // A leading zero stands alone: in 01 the number ends after the 0 and the caller then fails
        // on the 1.
        if (pos_ < text_.size() && text_[pos_] == '0') {
            ++pos_;
        } else if (!digits()) {
            fail("malformed number");
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits()) {
                fail("malformed number");
            }
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
                ++pos_;
            }
            if (!digits()) {
                fail("malformed number");
            }
        }
        // strtod needs a terminated string, which a view into the text doesn't give.
        const std::string token(text_.substr(start, pos_ - start));
        errno = 0;
        const double d = std::strtod(token.c_str(), nullptr);
        // Catches overflow such as 1e999, which strtod turns into infinity. Values too small to
        // hold are accepted as zero or nearly zero.
        if (!std::isfinite(d)) {
            fail("number out of range");
        }
        return d;
    }

    // Reads four hex digits, high one first, moving the value up four bits each time: 00e9 gives
    // 0xE9.
    unsigned hex4() {
        if (pos_ + 4 > text_.size()) {
            fail("short \\u escape");
        }
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            v <<= 4;
            if (h >= '0' && h <= '9') {
                v |= static_cast<unsigned>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                v |= static_cast<unsigned>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                v |= static_cast<unsigned>(h - 'A' + 10);
            } else {
                fail("bad \\u escape");
            }
        }
        return v;
    }

    // Surrogates don't reach this, since string() joins or rejects them first, and a joined pair
    // is at most 0x10FFFF.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xc0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xe0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        }
    }

    // Starts with the cursor on the opening quote and ends behind the closing one. Bytes from 0x80
    // up are copied as they are, without checking that they form valid UTF-8.
    std::string string() {
        ++pos_;  // the opening quote
        std::string out;
        while (true) {
            if (pos_ >= text_.size()) {
                fail("unterminated string");
            }
            const char c = text_[pos_++];
            if (c == '"') {
                return out;
            }
            // The cast matters where char is signed: bytes from 0x80 up would be negative and
            // wrongly count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) {
                fail("unterminated string");
            }
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp = hex4();
                    if (cp >= 0xd800 && cp <= 0xdbff) {
                        if (!literal("\\u")) {
                            fail("lone surrogate in \\u escape");
                        }
                        const unsigned low = hex4();
                        if (low < 0xdc00 || low > 0xdfff) {
                            fail("bad surrogate pair in \\u escape");
                        }
                        // Each half carries ten bits. For d83d and de00 this is 0x10000 + 0xF400 +
                        // 0x200, which is 0x1F600.
                        cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
                    } else if (cp >= 0xdc00 && cp <= 0xdfff) {
                        fail("lone surrogate in \\u escape");
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    fail("bad escape in a string");
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

JsonValue JsonValue::parse(std::string_view text) {
    return JsonParser(text).document();
}

// A linear search; parsed objects have no repeated names, so the first match is the only one.
// Values that the parser made as anything but an object have no members and give nullptr. The
// pointer refers into this value and lasts no longer than it.
const JsonValue* JsonValue::find(std::string_view name) const {
    for (const auto& [key, value] : members_) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

}  // namespace platform
