// The QR encoder of the estimate's picture, a module of its own that the page
// loads only when it first draws a picture: it stays out of the download that
// every visit makes before its first result. One request, the text as UTF-8
// bytes with their length, through quillmere_call as the engine's; the
// answer, valid until the next call, is the code's modules, {"size", "rows":
// ["0110...", ...]} with 1 for dark, or null for a text too long for a code
// (or a failure: the picture then has none).
#include <emscripten/emscripten.h>

#include <string>

#include "report/picture_code.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* quillmere_call(const char* text, int length) {
    static std::string last;
    try {
        const auto code = report::pictureCode(std::string(text, static_cast<std::size_t>(length)));
        if (!code) {
            return "null";
        }
        last = "{\"size\": " + std::to_string(code->size) + ", \"rows\": [";
        for (int y = 0; y < code->size; ++y) {
            last += y == 0 ? "\"" : ", \"";
            for (int x = 0; x < code->size; ++x) {
                last += code->at(x, y) ? '1' : '0';
            }
            last += '"';
        }
        last += "]}";
        return last.c_str();
    } catch (...) {
        return "null";
    }
}
