/*
 * Shows the tank's reference lines in a list and paints the marked ones red. The close button
 * rejects the dialog. The list and the button both pass their key events through eventFilter, so
 * the platform copy keys put every line on the clipboard whichever of the two has focus.
 */
#include "ui/safety_window.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "model/dialog_layouts.h"
#include "window_kit/list_text.h"

namespace ui {

FrmSafe::FrmSafe(const std::vector<estimate::ReferenceLine>& lines, QWidget* parent)
    : QDialog(parent) {
    layout_ = kit::buildDialog(this, model::frmSafeLayout());
    List1 = layout_.get<QListWidget>("List1");
    Command2 = layout_.get<QPushButton>("Command2");
    for (const estimate::ReferenceLine& line : lines) {
        auto* item = new QListWidgetItem(QString::fromStdString(line.text), List1);
        if (line.marked) {
            // Red, as the window's other warning; the words say it too.
            item->setForeground(QColor(255, 0, 0));
        }
    }
    // Escape still closes the dialog, through QDialog's own key handling, which this class leaves
    // in place.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* focusable : {static_cast<QWidget*>(List1), static_cast<QWidget*>(Command2)}) {
        focusable->installEventFilter(this);
    }
    List1->setFocus();
}

void FrmSafe::copyText() {
    kit::copyListText(*List1);
}

bool FrmSafe::eventFilter(QObject* watched, QEvent* event) {
    const bool keys =
        event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    // Accepting the ShortcutOverride keeps the list's own copy shortcut from taking the key; the
    // KeyPress that follows does the copy.
    if (keys && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        if (event->type() == QEvent::KeyPress) {
            copyText();
        }
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ui
