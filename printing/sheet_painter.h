#pragma once

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "cutplan/sheet_drawing.h"
#include "printing/paint_target.h"

// The cut plan's sheets painted as they were laid out (cutplan/sheet_drawing.h):
// on the window, on a printer's pages and on a picture, by one painter.
namespace printing {

// One sheet, its top-left corner at the painter's origin, in the drawing's
// pixels (the painter scaled to the device): the sheet grey, its trimmed edge
// darker, the pieces filled and outlined, the offcuts hatched, each label
// centred in its box.
void paintSheet(QPainter& painter, const cutplan::SheetDrawing& drawing);

// The height of the caption above a sheet, or of a totals line, in the
// device's pixels.
double captionHeight(const QPaintDevice& device);

// The sheets one below another from the painter's origin, each under its
// caption in the painter's face, GAP between them, a caption LINE high: the
// window's view and the copied picture. Returns the height they take.
double paintStacked(QPainter& painter, const std::vector<cutplan::SheetDrawing>& sheets,
                    double line, double gap);
double stackedHeight(const std::vector<cutplan::SheetDrawing>& sheets, double line, double gap);

// Prints the sheets on the target, one to a page: its caption above it, the
// drawing as large as the page takes it, the TOTALS below the last. Every
// answer of the device is checked, as the report's printing checks it: a
// document that could not be made whole is the printer error with the
// system's reason, and is never handed over half made.
void printSheets(PaintTarget& target, const std::vector<cutplan::SheetDrawing>& sheets,
                 const std::vector<std::string>& totals);

// The sheets as one picture to paste: each below its caption, the totals
// below them, on white, SCALE device pixels to a drawing's pixel.
QImage sheetsPicture(const std::vector<cutplan::SheetDrawing>& sheets,
                     const std::vector<std::string>& totals, double scale);

}  // namespace printing
