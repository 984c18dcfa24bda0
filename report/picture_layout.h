#pragma once

#include <cstddef>
#include <optional>

namespace report {

// The report as one picture, to send in a chat message, in the window and on
// the phone page alike: the lines at the paper's pitch from the top-left
// corner, a sixth of an inch of white all round, cropped to the text; below
// them, where the picture carries the estimate's address, its QR code and a
// line that says how to read it (or the line alone, saying why there is none).
struct PictureLayout {
    double pixelsPerTwip;
    double margin;  // pixels of white on each side
    int width;      // pixels
    int height;
    int module = 0;       // pixels a side of the code's module, 0 without a code
    double codeLeft = 0;  // the code's first module, its quiet zone round it
    double codeTop = 0;
    double lineTop = 0;  // the line below the report, if any
};

// What lies below the report: a code of MODULES modules a side (0 for none)
// and a line LINE_WIDTH pixels wide in the picture's face.
struct BelowReport {
    int modules;
    double lineWidth;
};

// The picture's resolution for a screen of PIXEL_RATIO device pixels to a
// 96-dpi pixel (a phone's devicePixelRatio; a desktop's logical dpi / 96 times
// its scale): twice 96 dpi, so that it reads well on a phone, or the screen's
// own where that is finer, up to four times.
int pictureDpi(double pixelRatio);

// The picture of `lines` lines at `dpi` dots per inch, the widest `widest`
// pixels wide and each `lineHeight` pixels tall in the face it is painted in,
// and BELOW them what the picture carries of the address. The code's modules
// are whole pixels, a 32nd of an inch or 4 pixels if that is more, with a
// quiet zone of four modules: a chat app that recompresses the picture and
// halves it still leaves a camera something to read.
PictureLayout pictureLayout(std::size_t lines, double widest, double lineHeight, int dpi,
                            std::optional<BelowReport> below = std::nullopt);

// Where line `line` (0-based) of the picture starts: its top, in pixels from
// the picture's top. Every line starts at the margin on the left.
double pictureLineTop(const PictureLayout& layout, std::size_t line);

}  // namespace report
