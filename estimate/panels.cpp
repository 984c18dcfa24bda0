/*
 * Turns the tank's dimension texts into the cutting sizes of its panels, both as three captions
 * written one by one through the sink and as pieces. The width and the length each lose twice the
 * glass thickness, converted from millimetres to centimetres, while the height is kept as typed.
 */
#include "estimate/panels.h"

#include "estimate/conversions.h"
#include "estimate/number_text.h"

namespace estimate {
namespace {

const char* const kTimes = " * ";
const char* const kTwoPanels = " *  2 块";
const char* const kOnePanel = " *  1 块";

// Twice the thickness in centimetres, from a fresh conversion of the field each
// time it is needed.
double thicknessAllowance(const std::string& thickness) {
    // Thickness is in millimetres: t + t doubles it and dividing by 10 gives centimetres, so "5"
    // becomes 10 / 10 = 1.0 and a width of 30 becomes 29.
    const double t = toDouble(thickness);
    return checkDouble(checkDouble(t + t) / 10.0);
}

}  // namespace

void panelSizes(const PanelFields& fields, const CaptionSink& labSize) {
    const float length = toSingle(fields.length);
    const float width = toSingle(fields.width);
    const float height = toSingle(fields.height);
    // Written before the thickness is ever read, so a bad thickness text still leaves this caption
    // shown.
    labSize(0, singleText(length) + kTimes + singleText(height) + kTwoPanels);

    const double reducedWidth = checkDouble(width - thicknessAllowance(fields.thickness));
    labSize(1, doubleText(reducedWidth) + kTimes + singleText(height) + kTwoPanels);

    const double reducedLength = checkDouble(length - thicknessAllowance(fields.thickness));
    const double bottomWidth = checkDouble(width - thicknessAllowance(fields.thickness));
    labSize(2, doubleText(reducedLength) + kTimes + doubleText(bottomWidth) + kOnePanel);
}

std::array<PanelPiece, 3> panelPieces(const PanelFields& fields) {
    const float length = toSingle(fields.length);
    const float width = toSingle(fields.width);
    const float height = toSingle(fields.height);
    const double reducedWidth = checkDouble(width - thicknessAllowance(fields.thickness));
    const double reducedLength = checkDouble(length - thicknessAllowance(fields.thickness));
    // The bottom sits inside all four walls, so both of its sides are the reduced ones.
    return {{{"前后长面", length, height, 2},
             {"左右短面", reducedWidth, height, 2},
             {"底面", reducedLength, reducedWidth, 1}}};
}

}  // namespace estimate
