/*
 * Builds the print preview dialog from a described layout, wires its print and close buttons, and
 * adds two copy actions that are shared by the key handling and the context menu. eventFilter
 * watches the list, its viewport and both buttons: on any of the three controls it turns the copy
 * keys into those actions, and on the list and its viewport it also opens the copy menu. Lines
 * arrive through addLine before the dialog is shown. Printing reads the list back row by row. The
 * picture copy sends the same lines with a screen-derived resolution and the optional link.
 */
#include "ui/preview_window.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "estimate/run_time_error.h"
#include "model/dialog_layouts.h"
#include "printing/picture.h"
#include "report/page_layout.h"
#include "report/picture_layout.h"
#include "window_kit/list_text.h"
#include "window_kit/run_time_message.h"

namespace ui {
FrmPrint::FrmPrint(report::PrinterFactory printers, QWidget* parent)
    : QDialog(parent), printers_(std::move(printers)) {
    setAttribute(Qt::WA_DeleteOnClose, false);  // the caller's scope unloads it
    // The controls below are looked up by the names this layout gives them and are dereferenced
    // from then on, so the layout must define all three.
    layout_ = kit::buildDialog(this, model::frmPrintLayout());
    List1 = layout_.get<QListWidget>("List1");
    Command1 = layout_.get<QPushButton>("Command1");
    Command2 = layout_.get<QPushButton>("Command2");
    connect(Command1, &QPushButton::clicked, this, &FrmPrint::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmPrint::Command2_Click);
    // Must run after the lookups above, because it installs event filters on List1 and both
    // buttons.
    addCopyActions();
    List1->setFocus();
}

void FrmPrint::addCopyActions() {
    copyTextAction = new QAction(QStringLiteral("复制文字"), this);
    copyTextAction->setShortcut(QKeySequence::Copy);
    copyPictureAction = new QAction(QStringLiteral("复制图片"), this);
    // Ctrl+Shift+C has no standard key sequence, so the picture copy gets an explicit combination,
    // which copyActionFor matches exactly.
    copyPictureAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    for (QAction* action : {copyTextAction, copyPictureAction}) {
        // The shortcuts are shown in the menu; the keys themselves are taken
        // by eventFilter, which needs neither an active window nor a
        // platform key code.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
    }
    connect(copyTextAction, &QAction::triggered, this, &FrmPrint::copyText);
    connect(copyPictureAction, &QAction::triggered, this, &FrmPrint::copyPicture);
    // Filtering every control that can take focus is what makes the copy keys work whichever of
    // them has it.
    for (QWidget* focusable : {static_cast<QWidget*>(List1), static_cast<QWidget*>(Command1),
                               static_cast<QWidget*>(Command2)}) {
        focusable->installEventFilter(this);
    }
    // Mouse presses and context menu requests over the list's rows are delivered to its viewport,
    // not to the list, so the viewport needs the filter too.
    List1->viewport()->installEventFilter(this);
}

QAction* FrmPrint::copyActionFor(const QKeyEvent* key) const {
    // Only the keypad flag is dropped, so the test below needs exactly Ctrl and Shift:
    // Ctrl+Alt+Shift+C falls through to the platform copy test and, if that does not match either,
    // yields null.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_C && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return copyPictureAction;
    }
    return key->matches(QKeySequence::Copy) ? copyTextAction : nullptr;
}

void FrmPrint::addLine(const std::string& line) {
    List1->addItem(QString::fromStdString(line));
}

void FrmPrint::Command1_Click() {
    kit::runOperation(this, [this] {
        // An unset factory and a factory that yields no printer both end in the printer error,
        // thrown before any line is printed.
        auto printer = printers_ ? printers_() : nullptr;
        if (!printer) {
            throw estimate::RunTimeError(estimate::ErrorKind::PrinterError);
        }
        // The line getter selects row i before reading it, so the selection moves down the list as
        // the report prints.
        printReport(*printer, List1->count(), [this](int i) {
            List1->setCurrentRow(i);
            return List1->currentItem()->text().toStdString();
        });
    });
}

void FrmPrint::Command2_Click() {
    // Closes the modal dialog with the Rejected result; the caller's scope still owns the object.
    reject();
}

void FrmPrint::copyText() {
    kit::copyListText(*List1);
}

void FrmPrint::copyPicture() {
    kit::runOperation(this, [this] {
        std::vector<std::string> lines;
        for (const QString& line : kit::listLines(*List1)) {
            lines.push_back(line.toStdString());
        }
        // The link is passed only when one was set, as a pointer into the optional, and as null
        // otherwise.
        QGuiApplication::clipboard()->setImage(
            printing::reportPicture(lines, pictureDpi(), link_ ? &*link_ : nullptr));
    });
}

int FrmPrint::pictureDpi() const {
    const QScreen* shown = screen();
    // Scale factor relative to 96 logical dpi: a 96-dpi screen at pixel ratio 2 gives 2, and 144
    // dpi at ratio 1 gives 1.5; with no screen it falls back to 1.
    return report::pictureDpi(shown ? shown->logicalDotsPerInch() * shown->devicePixelRatio() / 96
                                    : 1);
}

void FrmPrint::showCopyMenu(const QPoint& globalPos) {
    // The menu lives on the stack, and exec blocks until it closes; it borrows the shared actions,
    // so their shortcuts show beside the entries.
    QMenu menu(this);
    menu.addAction(copyTextAction);
    menu.addAction(copyPictureAction);
    menu.exec(globalPos);
}

QPoint FrmPrint::keyboardMenuPoint() const {
    const QRect shown = List1->viewport()->rect();
    QPoint at = shown.topLeft();
    if (const QListWidgetItem* current = List1->currentItem()) {
        const QRect line = List1->visualItemRect(current);
        // A current line that is scrolled out of view, or only partly visible, leaves the menu at
        // the viewport's top-left corner instead.
        if (shown.contains(line.bottomLeft())) {
            at = line.bottomLeft();
        }
    }
    return List1->viewport()->mapToGlobal(at);
}

bool FrmPrint::eventFilter(QObject* watched, QEvent* event) {
    const bool keys =
        event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    // The viewport is filtered only for menus and mouse presses, so copy keys are taken from the
    // three focusable controls alone.
    if (keys && watched != List1->viewport()) {
        // Whichever control has focus, the copy keys copy the whole report: the
        // list's own Ctrl+C would copy one line, and the buttons none.
        if (QAction* copy = copyActionFor(static_cast<QKeyEvent*>(event))) {
            // Accepting the override keeps the key from the shortcut map; the
            // key press that follows is the copy.
            if (event->type() == QEvent::KeyPress) {
                copy->trigger();
            }
            event->accept();
            return true;
        }
    }
    // Events on the buttons that are not copy keys pass on unchanged, because the menu and mouse
    // handling below belong to the list.
    if (watched != List1 && watched != List1->viewport()) {
        return QDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::ContextMenu: {
            const auto* request = static_cast<QContextMenuEvent*>(event);
            showCopyMenu(request->reason() == QContextMenuEvent::Mouse ? request->globalPos()
                                                                       : keyboardMenuPoint());
            return true;
        }
        case QEvent::KeyPress: {
            // The menu key comes as a context menu request; Shift+F10 does not everywhere.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                showCopyMenu(keyboardMenuPoint());
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The right button opens the menu without moving the selection:
            // copying leaves the preview as it was.
            return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmPrint::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Accepting and returning keeps these keys away from QDialog::keyPressEvent, which
            // would reject on Escape and press a default button on Enter.
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

}  // namespace ui
