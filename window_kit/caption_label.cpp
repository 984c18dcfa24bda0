#include "window_kit/caption_label.h"

#include <QFontInfo>
#include <QPainter>
#include <QTextLayout>

namespace kit {
namespace {

// The least size a fixed caption is drawn in, and the step towards it.
constexpr qreal kLeastPoints = 8;
constexpr qreal kStep = 0.25;

}  // namespace

CaptionLabel::CaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
}

void CaptionLabel::setResultName(const QString& name) {
    resultName_ = name;
    updateSpokenName();
}

void CaptionLabel::setResultText(const QString& text) {
    setText(text);
    updateSpokenName();
}

void CaptionLabel::updateSpokenName() {
    // A new accessible name is announced as a name change, which screen
    // readers speak for the caption.
    const QString spoken = text().isEmpty() ? resultName_ : resultName_ + ' ' + text();
    if (!resultName_.isEmpty() && spoken != accessibleName()) {
        setAccessibleName(spoken);
    }
}

CaptionLabel::Laid CaptionLabel::laidOut(const QFont& font, QTextLayout& layout) const {
    const QFontMetricsF metrics(font);
    // One em from line to line: the pitch the window's captions were laid out
    // for, two lines to a result caption's box.
    const qreal pitch = QFontInfo(font).pixelSize();
    layout.setFont(font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                  : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0;
    Laid laid;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        // Baseline at the font's own ascent below the line's top.
        line.setPosition(QPointF(0, top + metrics.ascent() - line.ascent()));
        top += pitch;
        ++laid.lines;
        laid.inside += top <= height() ? 1 : 0;
        laid.narrow = laid.narrow && line.naturalTextWidth() <= width();
    }
    layout.endLayout();
    return laid;
}

bool CaptionLabel::showsWhole(const QFont& font) const {
    QTextLayout layout(text(), font, this);
    const Laid laid = laidOut(font, layout);
    return laid.inside == laid.lines && laid.narrow;
}

QFont CaptionLabel::shownFont() const {
    QFont fitted = font();
    if (!resultName_.isEmpty() || showsWhole(fitted)) {
        return fitted;
    }
    for (qreal points = fitted.pointSizeF() - kStep; points >= kLeastPoints; points -= kStep) {
        fitted.setPointSizeF(points);
        if (showsWhole(fitted)) {
            break;
        }
    }
    return fitted;
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QFont shown = shownFont();
    QTextLayout layout(text(), shown, this);
    // A line that does not lie whole in the box is not drawn at all.
    const int inside = laidOut(shown, layout).inside;
    for (int i = 0; i < inside; ++i) {
        layout.lineAt(i).draw(&painter, QPointF(0, 0));
    }
}

}  // namespace kit
