#include "report/picture_layout.h"

#include <algorithm>
#include <cmath>

#include "report/page_layout.h"

namespace report {
namespace {

constexpr int kQuietZone = 4;  // modules of white round a code

}  // namespace

int pictureDpi(double pixelRatio) {
    // A ratio that is no number counts as the least.
    const double ratio = pixelRatio >= 2 ? std::min(pixelRatio, 4.0) : 2.0;
    return static_cast<int>(std::ceil(96 * ratio));
}

PictureLayout pictureLayout(std::size_t lines, double widest, double lineHeight, int dpi,
                            std::optional<BelowReport> below) {
    PictureLayout layout{};
    layout.pixelsPerTwip = dpi / kTwipsPerInch;
    layout.margin = dpi / 6.0;
    double bottom = lines == 0 ? layout.margin : pictureLineTop(layout, lines - 1) + lineHeight;
    if (below) {
        // One line's place below the report, then the code in its quiet zone,
        // which the margin holds on its left; then the line.
        const double next = pictureLineTop(layout, lines);
        if (below->modules > 0) {
            layout.module = std::max(4, static_cast<int>(std::lround(dpi / 32.0)));
            // On whole pixels, each module a square of them.
            layout.codeLeft = std::ceil(layout.margin);
            layout.codeTop = std::ceil(next) + kQuietZone * layout.module;
            widest = std::max(widest, static_cast<double>(below->modules * layout.module));
        }
        layout.lineTop = below->modules > 0
                             ? layout.codeTop + (below->modules + kQuietZone) * layout.module
                             : next;
        widest = std::max(widest, below->lineWidth);
        bottom = layout.lineTop + lineHeight;
    }
    layout.width = static_cast<int>(std::ceil(widest + 2 * layout.margin));
    layout.height = static_cast<int>(std::ceil(bottom + layout.margin));
    return layout;
}

double pictureLineTop(const PictureLayout& layout, std::size_t line) {
    return layout.margin + static_cast<double>(line) * kPitch * layout.pixelsPerTwip;
}

}  // namespace report
