/*
 * Reads millimetre text as whole tenths and writes tenths back as text. wholeCount parses through
 * millimetres and then requires a whole number within its bound. Every bad input ends in
 * invalidInput, with WHAT naming the number.
 */
#include "cutplan/millimetres.h"

namespace cutplan {

Tenths millimetres(std::string_view text, const std::string& what) {
    const bool negative = !text.empty() && text[0] == '-';
    std::size_t i = negative ? 1 : 0;
    Tenths whole = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        // Checked before the next digit, so whole stays at most 1,000,000,009.
        if (whole > 100'000'000) {
            invalidInput(what + "太大");
        }
        whole = whole * 10 + (text[i] - '0');
    }
    Tenths tenth = 0;
    bool finer = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        // Only the first decimal is kept, and later digits may only be zeros: "2440.50" gives
        // 24405, while "2440.55" is rejected.
        for (std::size_t k = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++k) {
            if (k == 0) {
                tenth = text[i] - '0';
            } else if (text[i] != '0') {
                finer = true;
            }
        }
    }
    // No digits covers "", "-" and ".5"; a stop short of the end covers text such as "12mm".
    if (digits == 0 || i != text.size()) {
        invalidInput(what + "不是数");
    }
    if (finer) {
        invalidInput(what + "最多精确到 0.1 毫米");
    }
    const Tenths size = whole * 10 + tenth;
    return negative ? -size : size;
}

int wholeCount(std::string_view text, const std::string& what) {
    const Tenths tenths = millimetres(text, what);
    if (tenths % 10 != 0) {
        invalidInput(what + "必须是整数");
    }
    if (tenths > Tenths{kMostPieces} * 100 * 10) {
        invalidInput(what + "太大");
    }
    return static_cast<int>(tenths / 10);
}

std::string millimetresText(Tenths tenths) {
    const bool negative = tenths < 0;
    const Tenths magnitude = negative ? -tenths : tenths;
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / 10);
    // For example, -35 gives "-3.5" and 6000 gives "600".
    if (magnitude % 10 != 0) {
        out += '.';
        out += static_cast<char>('0' + magnitude % 10);
    }
    return out;
}

}  // namespace cutplan
