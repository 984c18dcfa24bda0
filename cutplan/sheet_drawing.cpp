#include "cutplan/sheet_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cutplan/millimetres.h"

namespace cutplan {
namespace {

// A length of the sheet in pixels, WIDTH pixels standing for LENGTH, to the
// nearest pixel.
int pixels(Tenths tenths, int width, Tenths length) {
    return static_cast<int>((tenths * width + length / 2) / length);
}

// About how wide TEXT is in tenths of its face's size: a digit or a Latin
// letter six, a Chinese character (and the sign ×) ten.
int tenthsWide(const std::string& text) {
    int wide = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        wide += byte < 0x80 ? 6 : (byte & 0xC0) == 0xC0 ? 10 : 0;
    }
    return std::max(wide, 1);
}

std::string sizeText(Tenths length, Tenths width) {
    return millimetresText(length) + " × " + millimetresText(width);
}

}  // namespace

Tenths usedArea(const SheetPlan& sheet) {
    Tenths used = 0;
    for (const Placed& piece : sheet.pieces) {
        used += piece.length * piece.width;
    }
    return used;
}

std::string usageText(Tenths used, Tenths area) {
    // Tenths of a per cent, to the nearest: used * 1000 / area, both first
    // brought down where that product would not fit (thousands of sheets of
    // a hundred metres), a loss far below the tenth shown.
    while (used > std::numeric_limits<Tenths>::max() / 1000) {
        used /= 10;
        area /= 10;
    }
    const Tenths permille = area > 0 ? (used * 1000 + area / 2) / area : 0;
    return std::to_string(permille / 10) + "." + std::to_string(permille % 10);
}

SheetDrawing drawSheet(const SheetPlan& sheet, Tenths trim, int number, int width) {
    SheetDrawing drawing;
    drawing.width = width;
    drawing.height = pixels(sheet.width, width, sheet.length);
    drawing.trim = pixels(trim, width, sheet.length);
    for (const auto* rects : {&sheet.pieces, &sheet.offcuts}) {
        for (const Placed& rect : *rects) {
            DrawnBox box;
            box.x = pixels(rect.x, width, sheet.length);
            box.y = pixels(rect.y, width, sheet.length);
            box.width = pixels(rect.x + rect.length, width, sheet.length) - box.x;
            box.height = pixels(rect.y + rect.width, width, sheet.length) - box.y;
            box.piece = rects == &sheet.pieces;
            // Two lines in a face a third of the box high at the most, each
            // line no wider than the box: left out where the smallest face
            // would not fit.
            const std::string size = sizeText(rect.length, rect.width);
            const std::string name = box.piece ? rect.name : "余料";
            const int widest = std::max(tenthsWide(size), tenthsWide(name));
            const int face = std::min({kLargestLabel, box.height / 3, box.width * 10 / widest});
            if (face >= kSmallestLabel) {
                box.fontPixels = face;
                box.lines = {name, size};
            }
            drawing.boxes.push_back(std::move(box));
        }
    }
    drawing.caption =
        "第 " + std::to_string(number) + " 张 " + sizeText(sheet.length, sheet.width) +
        " 毫米：用料 " + usageText(usedArea(sheet), sheet.length * sheet.width) + "%，切 " +
        std::to_string(sheet.cuts) + " 刀，共 " + millimetresText(sheet.cutLength) + " 毫米";
    return drawing;
}

double pictureScale(double width, double height, double wanted) {
    return std::min({wanted, std::sqrt(kMostPicturePixels / (width * height)),
                     kLongestPictureSide / width, kLongestPictureSide / height});
}

}  // namespace cutplan
