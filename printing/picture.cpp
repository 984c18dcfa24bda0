/*
 * Renders the report as one tall white image. reportPicture measures the lines in the painter's
 * font at the picture's resolution and asks report::pictureLayout for the image's size and the
 * places below the report. It then runs the ordinary report printing through a PagePainter on a
 * PictureTarget, which serves the image as its single page. Last, a separate QPainter adds the
 * link's line and the QR modules.
 */
#include "printing/picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "printing/page_painter.h"
#include "report/page_layout.h"
#include "report/picture_layout.h"

namespace printing {
namespace {

QImage blankImage(QSize size, int dpi) {
    QImage image(size, QImage::Format_RGB32);
    // QImage stores resolution per metre and an inch is 0.0254 m, so 192 dpi becomes
    // lround(7559.06) = 7559 dots per metre.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

}  // namespace

PictureTarget::PictureTarget(QImage& image, QPointF origin) : image_(image), origin_(origin) {}

QPaintDevice& PictureTarget::open() {
    if (image_.isNull()) {
        throwPrinterError();  // too big to be made
    }
    image_.fill(Qt::white);
    return image_;
}

QImage reportPicture(const std::vector<std::string>& lines, int dpi,
                     const report::PictureLink* link) {
    // The text's extent at this resolution, measured as the painter will paint it.
    const QImage probe = blankImage(QSize(1, 1), dpi);
    // The 1×1 probe carries the picture's dpi, so these metrics match what the painter will draw
    // on the full image.
    const QFontMetricsF metrics(PagePainter::font(), &probe);
    double width = 0;
    for (const std::string& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(line)));
    }
    const QString below = link ? QString::fromStdString(link->line) : QString();
    std::optional<report::BelowReport> under;
    if (link) {
        // A link without a code passes 0 modules, so the layout puts its line straight under the
        // report.
        under = report::BelowReport{link->code ? link->code->size : 0,
                                    metrics.horizontalAdvance(below)};
    }
    const report::PictureLayout layout =
        report::pictureLayout(lines.size(), width, metrics.height(), dpi, under);
    QImage picture = blankImage(QSize(layout.width, layout.height), dpi);
    {
        // The report's first line starts at the margin, not at its place on paper.
        const QPointF origin(layout.margin - report::kLeft * layout.pixelsPerTwip,
                             layout.margin - report::kFirstTop * layout.pixelsPerTwip);
        // The block ends the PagePainter, and any painter it still holds, before a second QPainter
        // opens the same image.
        PagePainter painter(std::make_unique<PictureTarget>(picture, origin));
        report::printReport(painter, static_cast<int>(lines.size()),
                            [&](int i) { return lines[static_cast<std::size_t>(i)]; });
    }
    if (link) {
        QPainter painter(&picture);
        painter.setFont(PagePainter::font());
        painter.setPen(Qt::black);
        painter.drawText(QPointF(layout.margin, layout.lineTop + metrics.ascent()), below);
        // Each dark module becomes a module-sized square from codeLeft and codeTop; with module 6,
        // the module at (2,3) starts 12 pixels right and 18 down.
        for (int y = 0; link->code && y < link->code->size; ++y) {
            for (int x = 0; x < link->code->size; ++x) {
                if (link->code->at(x, y)) {
                    painter.fillRect(
                        QRectF(layout.codeLeft + x * layout.module,
                               layout.codeTop + y * layout.module, layout.module, layout.module),
                        Qt::black);
                }
            }
        }
    }
    return picture;
}

}  // namespace printing
