#pragma once

#include <string>
#include <string_view>
#include <vector>

// JSON as a request to the engine brings it, read by the standard's grammar
// as a browser's JSON.parse reads it: of two equal keys the last counts, a
// lone surrogate escape reads as U+FFFD (as the browser sends such a string),
// and bytes that are not UTF-8 are refused. Numbers keep their text, to be
// read exactly. Nesting deeper than a request ever needs is refused.
namespace web {

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    std::string text;               // a number's as written, a string's in UTF-8, "true"/"false"
    std::vector<JsonValue> items;   // an array's, or an object's values
    std::vector<std::string> keys;  // an object's, one for each value, each once

    // An object's member NAME, or null.
    const JsonValue* member(std::string_view name) const;
};

// The most arrays and objects one inside another.
inline constexpr int kDeepestJson = 64;

// The value TEXT holds, or the run-time error of kind InvalidInput that says
// at which byte (from 1) it is no JSON: "开料请求不是有效的 JSON（第 2 个字节）".
JsonValue readJson(std::string_view text);

// VALUE written as JSON again: numbers as they were written, strings with
// quotes, backslashes and control characters escaped.
std::string writeJson(const JsonValue& value);

// A JSON number's text as a plain decimal of the same value, without an
// exponent ("1e3" is "1000", "-2.5E-1" is "-0.25"); an exponent past any
// size the engine reads is cut to one that is as far out of its range.
std::string plainDecimal(std::string_view number);

}  // namespace web
