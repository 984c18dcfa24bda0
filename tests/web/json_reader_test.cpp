#include "web/json_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimate/run_time_error.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#endif

namespace web {
namespace {

// What the reader makes of TEXT: the value written again, or the error's
// message.
std::string readBack(const std::string& text) {
    try {
        return writeJson(readJson(text));
    } catch (const estimate::RunTimeError& error) {
        return error.detail();
    }
}

// JSON read as a browser's JSON.parse reads it, by the standard's grammar;
// where it is no JSON, the byte where it stops being JSON, from 1.
TEST(JsonReader, ReadsWhatJsonParseReads) {
    const auto at = [](int byte) {
        return "开料请求不是有效的 JSON（第 " + std::to_string(byte) + " 个字节）";
    };
    struct Case {
        std::string text;
        std::string read;  // written again, or the error
    };
    for (const Case& c : std::vector<Case>{
             {R"({"a": [1, -0.5, 2e3, 1E-2, true, null, "x"]})",
              R"({"a": [1, -0.5, 2e3, 1E-2, true, null, "x"]})"},
             {"  [ ]  ", "[]"},
             // Of two equal keys the last counts, where the first stood.
             {R"({"a": 1, "b": 2, "a": 3})", R"({"a": 3, "b": 2})"},
             // Escapes: \u0030 is 0; a pair is one character; a surrogate
             // alone, high or low, is what the browser sends it as: U+FFFD.
             {R"(["\u0030\n\/\"\\"])", "[\"0\\u000a/\\\"\\\\\"]"},
             {R"(["\uD83D\uDE00"])", "[\"😀\"]"},
             {R"(["\uD800\uE000"])", "[\"\xEF\xBF\xBD\xEE\x80\x80\"]"},
             {R"(["\uDC00x"])", "[\"\xEF\xBF\xBDx\"]"},
             {R"(["\uD800"])", "[\"\xEF\xBF\xBD\"]"},
             {"[\"中文\"]", "[\"中文\"]"},
             // Numbers as the grammar has them, and nothing else.
             {"01", at(2)},
             {"[1.]", at(4)},
             {"[.5]", at(2)},
             {"[-]", at(3)},
             {"[1e]", at(4)},
             {"[+1]", at(2)},
             {"[0x10]", at(3)},
             {"{", at(2)},
             {"", at(1)},
             {R"({"a" 1})", at(6)},
             {R"({"a": 1,})", at(9)},
             {"[1 2]", at(4)},
             {"[tru]", at(5)},
             {"nul", at(4)},
             // Inside a string the byte at fault, not the one after.
             {"[\"ab\x01\"]", at(5)},
             {R"(["ab\q"])", at(6)},
             {R"(["\u12G4"])", at(7)},
             {"[\"ab", at(5)},
             // Bytes that are no UTF-8: a stray continuation, an overlong
             // form, a surrogate, past U+10FFFF, cut short.
             {"[\"a\x80\"]", at(4)},
             {"[\"\xC0\xAF\"]", at(3)},
             {"[\"\xED\xA0\x80\"]", at(4)},
             {"[\"\xF4\x90\x80\x80\"]", at(4)},
             {"[\"\xE4\xB8\"]", at(5)},
             {std::string(kDeepestJson, '[') + std::string(kDeepestJson, ']'),
              std::string(kDeepestJson, '[') + std::string(kDeepestJson, ']')},
             {std::string(kDeepestJson + 1, '['), at(kDeepestJson + 1)},
         }) {
        EXPECT_EQ(readBack(c.text), c.read) << c.text;
    }
}

#ifdef __EMSCRIPTEN__
// Whether the browser's JSON.parse takes the UTF-8 bytes TEXT as the reader
// does (OURS_LENGTH -1 where it refused them, else OURS is its value written
// again): refused by both, or the same value once both are made JSON by
// JSON.stringify, a surrogate alone taken for U+FFFD as the browser sends it.
// What nests deeper than DEEPEST the reader must refuse.
// (Written without => or ===, which the preprocessor would split.)
EM_JS(int, jsonParseAgrees,
      (const char* text, int length, const char* ours, int oursLength, int deepest), {
          function decode(at, n) {
              return new TextDecoder('utf-8', {fatal : true}).decode(HEAPU8.slice(at, at + n));
          }
          function wellFormed(s) {
              var out = String();
              for (var i = 0; i < s.length; ++i) {
                  var c = s.charCodeAt(i);
                  var pair = c >= 0xD800 && c < 0xDC00 && (s.charCodeAt(i + 1) & 0xFC00) == 0xDC00;
                  out += pair                        ? s[i] + s[++i]
                         : c >= 0xD800 && c < 0xE000 ? String.fromCharCode(0xFFFD)
                                                     : s[i];
              }
              return out;
          }
          function depth(value) {
              return value != null && typeof value == 'object'
                         ? 1 + Math.max.apply(null, [0].concat(Object.values(value).map(depth)))
                         : 0;
          }
          var theirs;
          try {
              var parsed = JSON.parse(decode(text, length));
              if (depth(parsed) > deepest) {
                  return oursLength < 0 ? 1 : 0;
              }
              theirs = JSON.stringify(
                  parsed, function(key, value) {
                      return typeof value == 'string' ? wellFormed(value) : value;
                  });
          } catch (error) {
              return oursLength < 0 ? 1 : 0;
          }
          return oursLength >= 0 && JSON.stringify(JSON.parse(decode(ours, oursLength))) == theirs
                     ? 1
                     : 0;
      });

// The reader against the browser's JSON.parse on every input the cut plan's
// fuzzer keeps: each read alike, or refused by both (and nesting deeper than
// a request needs refused by the reader).
TEST(JsonReader, AgreesWithJsonParseOnTheFuzzersCorpus) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMERE_CUT_PLAN_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        std::string ours;
        int oursLength = -1;
        try {
            ours = writeJson(readJson(text));
            oursLength = static_cast<int>(ours.size());
        } catch (const estimate::RunTimeError&) {
        }
        EXPECT_EQ(jsonParseAgrees(text.data(), static_cast<int>(text.size()), ours.data(),
                                  oursLength, kDeepestJson),
                  1)
            << entry.path() << ": " << text.substr(0, 200);
        ++inputs;
    }
    EXPECT_GT(inputs, 10);
}
#endif

}  // namespace
}  // namespace web
