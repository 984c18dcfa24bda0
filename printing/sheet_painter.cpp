/*
 * Paints cut-plan sheet drawings with one routine, paintSheet, in three places. paintStacked puts
 * them one below another on any painter, and stackedHeight sizes that stack in advance.
 * printSheets puts one sheet on each printer page, and sheetsPicture puts them all on one image.
 * Drawings are in their own pixels, and callers scale the painter to the device. printSheets keeps
 * the target's order of open, begin, newPage between sheets, end and finish, and abandons the
 * target when any step throws.
 */
#include "printing/sheet_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "printing/page_painter.h"

namespace printing {
namespace {

constexpr const char* kNoResolution = "打印机没有报告分辨率";

const QColor kSheet(235, 235, 235);
const QColor kTrim(190, 190, 190);
const QColor kPiece(200, 225, 245);
const QColor kOffcut(150, 150, 150);

// A caption or totals line in the application's face, its top at TOP.
void paintLine(QPainter& painter, double top, const std::string& text) {
    // drawText takes the baseline, so the ascent is added to put the line's top at TOP.
    painter.drawText(QPointF(0, top + painter.fontMetrics().ascent()),
                     QString::fromStdString(text));
}

}  // namespace

void paintSheet(QPainter& painter, const cutplan::SheetDrawing& drawing) {
    // save and restore keep this function's pen, brush and font from reaching the caller.
    painter.save();
    painter.setPen(Qt::NoPen);
    // The whole sheet is filled in the trim colour, and then the inner part, inset by trim on
    // every side, in the sheet colour; a sheet 400 wide with trim 10 shows sheet colour from 10 to
    // 390.
    painter.fillRect(QRectF(0, 0, drawing.width, drawing.height), kTrim);
    painter.fillRect(QRectF(drawing.trim, drawing.trim, drawing.width - 2.0 * drawing.trim,
                            drawing.height - 2.0 * drawing.trim),
                     kSheet);
    QFont face = PagePainter::font();
    for (const cutplan::DrawnBox& box : drawing.boxes) {
        const QRectF rect(box.x, box.y, box.width, box.height);
        if (box.piece) {
            painter.setBrush(kPiece);
            // A pen of width 0 is cosmetic: one device pixel wide whatever the painter's scale.
            painter.setPen(QPen(Qt::black, 0));
        } else {
            painter.setBrush(QBrush(kOffcut, Qt::BDiagPattern));
            painter.setPen(QPen(kOffcut, 0));
        }
        painter.drawRect(rect);
        if (!box.lines.empty()) {
            // Each box carries its own label size, so the reused face is resized before every
            // label.
            face.setPixelSize(box.fontPixels);
            painter.setFont(face);
            painter.setPen(Qt::black);
            QStringList lines;
            for (const std::string& line : box.lines) {
                lines << QString::fromStdString(line);
            }
            painter.drawText(rect, Qt::AlignCenter, lines.join('\n'));
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(QRectF(0, 0, drawing.width, drawing.height));
    painter.restore();
}

double stackedHeight(const std::vector<cutplan::SheetDrawing>& sheets, double line, double gap) {
    double height = 0;
    for (const cutplan::SheetDrawing& sheet : sheets) {
        // Each sheet takes its caption line, its height and a gap, the last gap included, exactly
        // as paintStacked advances top.
        height += line + sheet.height + gap;
    }
    return height;
}

double paintStacked(QPainter& painter, const std::vector<cutplan::SheetDrawing>& sheets,
                    double line, double gap) {
    double top = 0;
    for (const cutplan::SheetDrawing& sheet : sheets) {
        painter.setPen(Qt::black);
        paintLine(painter, top, sheet.caption);
        painter.save();
        // The sheet starts one caption line below top.
        painter.translate(0, top + line);
        paintSheet(painter, sheet);
        painter.restore();
        top += line + sheet.height + gap;
    }
    return top;
}

double captionHeight(const QPaintDevice& device) {
    // 1.4 times the font's height, rounded up: a font 20 pixels high gives a 28-pixel line.
    return std::ceil(QFontMetricsF(PagePainter::font(), &device).height() * 1.4);
}

void printSheets(PaintTarget& target, const std::vector<cutplan::SheetDrawing>& sheets,
                 const std::vector<std::string>& totals) {
    QPaintDevice& device = target.open();
    if (device.logicalDpiX() <= 0 || device.logicalDpiY() <= 0) {
        // Nothing was sent: the printer cannot be used (see PagePainter::open).
        const std::string reason = target.unusableReason();
        throwPrinterError(reason.empty() ? kNoResolution : reason.c_str());
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        const std::string reason = target.failureReason();
        throwPrinterError(reason.c_str());
    }
    try {
        const QPointF origin = target.origin();
        // Only the width right of the printable origin is available to the drawing.
        const double width = device.width() - origin.x();
        const double line = captionHeight(device);
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            // Only pages after the first need newPage; a refusal throws into the catch below,
            // which abandons the document.
            if (i > 0 && !target.newPage()) {
                const std::string reason = target.failureReason();
                throwPrinterError(reason.c_str());
            }
            const cutplan::SheetDrawing& sheet = sheets[i];
            const bool last = i + 1 == sheets.size();
            // Each page starts from a fresh transform, so translations from the page before do not
            // add up.
            painter.resetTransform();
            painter.translate(origin);
            painter.setFont(PagePainter::font());
            painter.setPen(Qt::black);
            paintLine(painter, 0, sheet.caption);
            // The last page also keeps one line for each totals line: a page 1000 high, with
            // 30-pixel lines and 2 totals, leaves 1000 − 90 = 910.
            const double room =
                target.pageHeight() - line * (1 + (last ? static_cast<double>(totals.size()) : 0));
            // The drawing gets the smaller of the width-fit and height-fit ratios: 600/1200 = 0.5
            // against 910/800 ≈ 1.14 gives 0.5. The max with 1 keeps a zero-sized sheet from being
            // a divisor, and the max with 0 stops a negative room from giving a negative scale.
            const double scale = std::max(
                0.0, std::min(width / std::max(sheet.width, 1), room / std::max(sheet.height, 1)));
            painter.save();
            painter.translate(0, line);
            painter.scale(scale, scale);
            paintSheet(painter, sheet);
            painter.restore();
            for (std::size_t t = 0; last && t < totals.size(); ++t) {
                // Totals start just below the scaled sheet, one line apart, after the caption's
                // line.
                paintLine(painter, line * (1 + static_cast<double>(t)) + sheet.height * scale,
                          totals[t]);
            }
        }
    } catch (...) {
        // Never handed over half made.
        target.abandon();
        painter.end();
        throw;
    }
    // A false from end means the device did not complete the document, so it is not finished.
    const bool ended = painter.end();
    if (!ended) {
        const std::string reason = target.failureReason();
        throwPrinterError(reason.c_str());
    }
    target.finish();
}

QImage sheetsPicture(const std::vector<cutplan::SheetDrawing>& sheets,
                     const std::vector<std::string>& totals, double scale) {
    // The probe has the image's default resolution; line height and widths are measured on it, in
    // the drawing's units.
    QImage probe(1, 1, QImage::Format_RGB32);
    const double line = captionHeight(probe);
    const QFontMetricsF metrics(PagePainter::font(), &probe);
    constexpr double kMargin = 12;
    double width = 0;
    for (const cutplan::SheetDrawing& sheet : sheets) {
        // The picture is as wide as the widest sheet, caption or totals line.
        width = std::max({width, static_cast<double>(sheet.width),
                          metrics.horizontalAdvance(QString::fromStdString(sheet.caption))});
    }
    for (const std::string& total : totals) {
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(total)));
    }
    // The top margin, the stacked sheets with a margin after each, and the totals lines; the
    // bottom margin is added below with + kMargin.
    const double height =
        kMargin + stackedHeight(sheets, line, kMargin) + line * static_cast<double>(totals.size());
    // As sharp as the screen where it is not too large to paste; else smaller.
    scale = cutplan::pictureScale(width + 2 * kMargin, height + kMargin, scale);
    // Sizes are truncated to whole pixels and kept at least 1, so the image never has a zero side.
    const int across = std::max(1, static_cast<int>((width + 2 * kMargin) * scale));
    const int down = std::max(1, static_cast<int>((height + kMargin) * scale));
    QImage picture(across, down, QImage::Format_RGB32);
    // A null image means its pixels could not be allocated, and the error gives the size that was
    // asked for.
    if (picture.isNull()) {
        throw std::runtime_error("开料图的图片做不出来：内存不够放 " + std::to_string(across) +
                                 " × " + std::to_string(down) + " 像素的图片");
    }
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale comes first, so the margin translation is in drawing units and is scaled with
    // everything else.
    painter.scale(scale, scale);
    painter.translate(kMargin, kMargin);
    painter.setFont(PagePainter::font());
    double top = paintStacked(painter, sheets, line, kMargin);
    painter.setPen(Qt::black);
    for (const std::string& total : totals) {
        paintLine(painter, top, total);
        top += line;
    }
    return picture;
}

}  // namespace printing
