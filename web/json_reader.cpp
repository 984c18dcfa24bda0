/*
 * Reads a request's JSON into a JsonValue tree, writes such a tree back out, and turns a number's
 * kept text into a plain decimal. Reader walks the text once, keeping one byte offset, at_, and
 * descends by recursion. read picks the kind of value from its first byte, and string, number,
 * escape, utf8 and hex4 each move at_ past what they consume. Any byte that breaks the grammar
 * ends the walk through failAt, which throws with that offset, so readJson returns a value only
 * for a whole valid text. writeJson and plainDecimal then work on the tree or on a number's text.
 */
#include "web/json_reader.h"

#include <algorithm>

#include "cutplan/cut_plan.h"
#include "web/json_text.h"

namespace web {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Code point CODE as UTF-8.
void appendUtf8(std::string& out, unsigned code) {
    // Encodes in one to four bytes by the code's size. For example U+00E9 gives 0xC0|(0xE9>>6) =
    // 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Stands in for a surrogate escape that has no partner, so a decoded string is always valid UTF-8.
constexpr unsigned kReplacement = 0xFFFD;

// A single-use parser over TEXT. document must be the first and only call, because at_ starts at 0
// and is never reset.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    JsonValue document() {
        // The value may have whitespace after it but nothing else. Anything more fails at its
        // first byte, so "1 2" is refused at byte 3.
        JsonValue value = read(0);
        space();
        if (more()) {
            failAt(at_);
        }
        return value;
    }

  private:
    // No JSON from byte AT on (from 0; the text's length where it ends too soon).
    [[noreturn]] static void failAt(std::size_t at) {
        // The offset is counted from 0 here but reported from 1. invalidInput never returns, so
        // every caller can go on as though the check passed.
        cutplan::invalidInput("开料请求不是有效的 JSON（第 " + std::to_string(at + 1) +
                              " 个字节）");
    }
    bool more() const { return at_ < text_.size(); }
    char peek() const { return text_[at_]; }
    void space() {
        // Only the four whitespace bytes JSON allows are skipped. A form feed or a non-breaking
        // space fails as an unexpected byte.
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++at_;
        }
    }
    // Consumes C only if it is the next byte after whitespace; otherwise nothing is moved, so the
    // caller can try another byte.
    bool take(char c) {
        space();
        if (more() && peek() == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) {
            failAt(at_);
        }
    }
    // Matches the literal byte for byte with no whitespace skipped, which is right because read
    // has already stopped on its first letter.
    void word(std::string_view w) {
        for (const char c : w) {
            if (!more() || peek() != c) {
                failAt(at_);
            }
            ++at_;
        }
    }

    // DEPTH counts the containers around this value, starting at 0 for the document.
    JsonValue read(int depth) {
        space();
        if (!more()) {
            failAt(at_);
        }
        JsonValue value;
        const char c = peek();
        if (c == '{' || c == '[') {
            // A container is refused at depth 64, so at most kDeepestJson arrays and objects nest.
            // This also bounds how deep the recursion goes.
            if (depth >= kDeepestJson) {
                failAt(at_);
            }
            ++at_;
            const bool object = c == '{';
            value.type = object ? JsonValue::Type::Object : JsonValue::Type::Array;
            // An empty container closes at once. A trailing comma such as "[1,]" instead reaches
            // the final else branch for the ']' and fails there.
            if (take(object ? '}' : ']')) {
                return value;
            }
            do {
                if (!object) {
                    value.items.push_back(read(depth + 1));
                    continue;
                }
                space();
                if (!more() || peek() != '"') {
                    failAt(at_);
                }
                std::string key = string();
                expect(':');
                JsonValue item = read(depth + 1);
                // Of two equal keys the last counts, where the first stood.
                const auto known = std::find(value.keys.begin(), value.keys.end(), key);
                if (known != value.keys.end()) {
                    // Replacing in place keeps each key present only once, so member always finds
                    // the single match and writeJson writes no duplicate.
                    value.items[static_cast<std::size_t>(known - value.keys.begin())] =
                        std::move(item);
                } else {
                    value.keys.push_back(std::move(key));
                    value.items.push_back(std::move(item));
                }
            } while (take(','));
            expect(object ? '}' : ']');
        } else if (c == '"') {
            value.type = JsonValue::Type::String;
            value.text = string();
        } else if (c == 't' || c == 'f') {
            value.type = JsonValue::Type::Bool;
            value.text = c == 't' ? "true" : "false";
            word(value.text);
        } else if (c == 'n') {
            // The type stays Null, the default a JsonValue starts with, so a null needs nothing
            // stored.
            word("null");
        } else if (c == '-' || isDigit(c)) {
            value.type = JsonValue::Type::Number;
            value.text = number();
        } else {
            failAt(at_);
        }
        return value;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    std::string number() {
        // The digits are checked but not converted. The exact slice of input is returned, so the
        // number keeps its spelling, for example "1.50E+2".
        const std::size_t start = at_;
        const auto digits = [this] {
            if (!more() || !isDigit(peek())) {
                failAt(at_);
            }
            while (more() && isDigit(peek())) {
                ++at_;
            }
        };
        if (peek() == '-') {
            ++at_;
        }
        if (more() && peek() == '0') {
            ++at_;  // a leading 0 stands alone: "01" ends at the 1
        } else {
            digits();
        }
        if (more() && peek() == '.') {
            // A point or an exponent marker must be followed by at least one digit. Through
            // digits, "1." and "1e" fail.
            ++at_;
            digits();
        }
        if (more() && (peek() == 'e' || peek() == 'E')) {
            ++at_;
            if (more() && (peek() == '+' || peek() == '-')) {
                ++at_;
            }
            digits();
        }
        return std::string(text_.substr(start, at_ - start));
    }

    // A string from its opening quote, in UTF-8.
    std::string string() {
        // Steps over the opening quote. The loop then builds the decoded text until the closing
        // quote.
        ++at_;
        std::string out;
        while (true) {
            if (!more()) {
                failAt(at_);
            }
            const auto byte = static_cast<unsigned char>(peek());
            if (byte == '"') {
                ++at_;
                return out;
            }
            // A raw byte below 0x20, such as a tab inside quotes, is refused. It may only appear
            // as an escape.
            if (byte < 0x20) {
                failAt(at_);
            }
            if (byte == '\\') {
                escape(out);
            } else if (byte < 0x80) {
                out += static_cast<char>(byte);
                ++at_;
            } else {
                utf8(out);
            }
        }
    }

    // One character of UTF-8 written as it stands, each byte checked: no
    // overlong form, no surrogate, nothing past U+10FFFF.
    void utf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(peek());
        std::size_t length = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;  // the second byte's range
        // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 would
        // pass U+10FFFF, so both fail through the final else.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Only the second byte's range narrows. After 0xE0 it must be at least 0xA0 (no
            // overlong form), and after 0xED at most 0x9F (no surrogate).
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After 0xF0 the second byte must be at least 0x90 (no overlong form), and after 0xF4
            // at most 0x8F (nothing past U+10FFFF).
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            failAt(at_);
        }
        for (std::size_t i = 1; i < length; ++i) {
            // A character cut off by the end of the text fails at the first byte that is missing.
            if (at_ + i >= text_.size()) {
                failAt(at_ + i);
            }
            const auto next = static_cast<unsigned char>(text_[at_ + i]);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
                failAt(at_ + i);
            }
        }
        // The checked bytes are copied as they stand, with no decoding and re-encoding.
        out.append(text_.substr(at_, length));
        at_ += length;
    }

    // An escape from its backslash.
    void escape(std::string& out) {
        ++at_;
        if (!more()) {
            failAt(at_);
        }
        const char c = peek();
        // Each escape letter in FROM maps to the byte at the same position in TO. For example 'n'
        // at position 5 gives '\n'.
        const std::string_view from = "\"\\/bfnrt";
        const std::string_view to = "\"\\/\b\f\n\r\t";
        if (const auto k = from.find(c); k != std::string_view::npos) {
            out += to[k];
            ++at_;
            return;
        }
        if (c != 'u') {
            failAt(at_);
        }
        ++at_;
        unsigned code = hex4();
        if (code >= 0xD800 && code < 0xDC00) {
            // A high surrogate joins the low one after it; alone, as a low one
            // alone, it is what the browser sends it as.
            const std::size_t next = at_;
            if (text_.substr(at_, 2) == "\\u") {
                at_ += 2;
                const unsigned low = hex4();
                if (low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else {
                    at_ = next;
                    code = kReplacement;
                }
            } else {
                code = kReplacement;
            }
        } else if (code >= 0xDC00 && code < 0xE000) {
            code = kReplacement;
        }
        appendUtf8(out, code);
    }

    unsigned hex4() {
        unsigned code = 0;
        // Reads exactly four hex digits, upper or lower case, shifting each in: "00e9" gives 0xE9.
        for (int i = 0; i < 4; ++i) {
            if (!more()) {
                failAt(at_);
            }
            const char c = peek();
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                failAt(at_);
            }
            code = code << 4 | static_cast<unsigned>(digit);
            ++at_;
        }
        return code;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

const JsonValue* JsonValue::member(std::string_view name) const {
    // A linear scan; keys are unique, so the first match is the only one. It gives null for an
    // absent name and for any non-object, whose keys are empty.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == name) {
            return &items[i];
        }
    }
    return nullptr;
}

JsonValue readJson(std::string_view text) {
    // A fresh Reader per call, so no position carries over between requests.
    return Reader(text).document();
}

std::string writeJson(const JsonValue& value) {
    // Scalars return at once. Bool and Number write back their kept text, so a number's spelling
    // survives a read and a write.
    switch (value.type) {
        case JsonValue::Type::Null:
            return "null";
        case JsonValue::Type::Bool:
        case JsonValue::Type::Number:
            return value.text;
        case JsonValue::Type::String:
            return jsonText(value.text);
        case JsonValue::Type::Array:
        case JsonValue::Type::Object:
            break;
    }
    const bool object = value.type == JsonValue::Type::Object;
    std::string out = object ? "{" : "[";
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        // Items are separated by ", ". Object keys are escaped again through jsonText, like string
        // values.
        out += i == 0 ? "" : ", ";
        if (object) {
            out += jsonText(value.keys[i]) + ": ";
        }
        out += writeJson(value.items[i]);
    }
    return out + (object ? "}" : "]");
}

std::string plainDecimal(std::string_view number) {
    // The furthest the decimal point moves: past it, a number is as far out
    // of any range read as it can be.
    constexpr long kFurthest = 100;
    // The sign is set aside so that only digits, a point and an exponent remain. "-0" and "-0.0"
    // lose it, since a zero returns a bare "0".
    std::string out = number.starts_with('-') ? "-" : "";
    if (!out.empty()) {
        number.remove_prefix(1);
    }
    std::string digits;
    long point = -1;  // digits before the decimal point
    std::size_t i = 0;
    // Collects the digits before any exponent. point records how many came before the '.', and
    // stays at the count of all digits when there is no point.
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            point = static_cast<long>(digits.size());
        } else {
            digits += number[i];
        }
    }
    if (point < 0) {
        point = static_cast<long>(digits.size());
    }
    if (i < number.size()) {
        const bool down = i + 1 < number.size() && number[i + 1] == '-';
        long shift = 0;
        // Only the exponent's digits count; its sign was read into DOWN. The shift is capped at
        // kFurthest on each step, so "1e999" moves the point 100 places and cannot overflow.
        for (std::size_t j = i + 1; j < number.size(); ++j) {
            if (isDigit(number[j])) {
                shift = std::min(kFurthest, shift * 10 + (number[j] - '0'));
            }
        }
        point += down ? -shift : shift;
    }
    // Leading zeros out, the point kept where it stands.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, first);
    point -= static_cast<long>(first);
    // Only zero digits remained, whatever the exponent: "0e5" gives "0".
    if (digits.empty()) {
        return "0";
    }
    const auto size = static_cast<long>(digits.size());
    if (point <= 0) {
        // The point lies before the first digit. For "-2.5E-1", digits "25" and point 0 give
        // "-0.25". For "0.050", digits "50" and point -1 give "0.050", trailing zero kept.
        return out + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    }
    if (point >= size) {
        // The point lies past the last digit and is padded with zeros. "1e3" has digit "1" and
        // point 4, so it gives "1000".
        return out + digits + std::string(static_cast<std::size_t>(point - size), '0');
    }
    return out + digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
}

}  // namespace web
