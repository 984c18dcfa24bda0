#pragma once

#include <optional>
#include <string>
#include <vector>

namespace report {

// A QR code's modules, row by row from the top-left corner: true for dark.
struct PictureCode {
    int size = 0;  // modules a side, without the quiet zone
    std::vector<bool> dark;
    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// What the estimate's picture carries of its address below the report: the
// code, and the line beside it that says how to read it, or why there is none.
struct PictureLink {
    std::optional<PictureCode> code;
    std::string line;
};

// The code of TEXT for a picture that chat apps recompress and shrink: error
// correction M or higher, at most version 20 (97 modules a side, about 660
// characters), so that a phone's camera still reads it; nothing for a text that
// needs more.
std::optional<PictureCode> pictureCode(const std::string& text);

}  // namespace report
