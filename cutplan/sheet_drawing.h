#pragma once

#include <string>
#include <vector>

#include "cutplan/cut_plan.h"

// A sheet of a cut plan drawn to scale, laid out once for every face: where
// the sheet, each piece and each offcut go and what their labels say, in
// whole pixels; each face only paints it (pieces filled, offcuts hatched,
// labels centred in their box in a face of the given pixel size).
namespace cutplan {

struct DrawnBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool piece = true;               // else an offcut
    std::vector<std::string> lines;  // its label, empty where it would not fit
    int fontPixels = 0;
};

struct SheetDrawing {
    int width = 0;  // the sheet, drawn from 0, 0
    int height = 0;
    int trim = 0;  // the trimmed edge, drawn inside the sheet
    std::vector<DrawnBox> boxes;
    // "第 1 张 3660 × 2440 毫米：用料 87.3%，切 5 刀，共 4230.5 毫米"
    std::string caption;
};

// The smallest and largest face a label is drawn in.
inline constexpr int kSmallestLabel = 8;
inline constexpr int kLargestLabel = 14;

// The largest picture of a plan a face makes: what a phone's browser can
// still make (about 16.7 million pixels on an iPhone, 32,767 a side in
// others), which a picture to paste keeps to as well.
inline constexpr double kMostPicturePixels = 16'000'000;
inline constexpr double kLongestPictureSide = 32'000;

// The scale, at most WANTED, at which a picture WIDTH x HEIGHT at scale 1
// keeps to that; above 0 for any size above 0.
double pictureScale(double width, double height, double wanted);

// Sheet NUMBER (from 1) of a plan with TRIM, drawn WIDTH pixels wide.
SheetDrawing drawSheet(const SheetPlan& sheet, Tenths trim, int number, int width);

// The area of a sheet's pieces.
Tenths usedArea(const SheetPlan& sheet);

// USED of AREA in per cent, one decimal to the nearest: "87.3"; "0.0" of no
// area.
std::string usageText(Tenths used, Tenths area);

}  // namespace cutplan
