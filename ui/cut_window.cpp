/*
 * The cut-plan dialog builds its controls from a layout table, keeps the stock rows in the plan
 * model, and plans the pieces again whenever the stock, the trim or the gap changes. Each replan
 * writes the note and the totals, enables printing only when there are sheets, and has SheetsView
 * draw the sheets again at the size of the scroll area's viewport. SheetsView reads the window's
 * current result through a reference, so it must be laid out again after every change of the
 * result; a resize of the viewport does this through the event filter. Printing and the copied
 * picture draw the sheets at a fixed paper width, not at the width shown on screen.
 */
#include "ui/cut_window.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "estimate/run_time_error.h"
#include "model/dialog_layouts.h"
#include "printing/sheet_painter.h"
#include "window_kit/list_removal.h"
#include "window_kit/run_time_message.h"

namespace ui {

// The sheets drawn one below another, each under its caption, as wide as the
// view shows them.
class SheetsView : public QWidget {
  public:
    // The view keeps a reference to the window and reads its result at each layout, so the window
    // must outlive the view.
    explicit SheetsView(const FrmCut& window) : window_(window) {}

    // Lays the sheets out again for a view WIDTH x HEIGHT: as wide as it is,
    // but no sheet taller than it shows.
    void layOut(int width, int height) {
        // The caption height comes from the view's own font, the same one paintEvent draws with,
        // so the layout and the painting agree.
        const double line = printing::captionHeight(*this);
        // This is the largest ratio of width to length: a sheet 1220 wide and 2440 long gives 0.5.
        double across = 0;  // a sheet's width over its length, the largest
        for (const cutplan::SheetPlan& sheet : window_.result().plan.sheets) {
            across = std::max(across,
                              static_cast<double>(sheet.width) / static_cast<double>(sheet.length));
        }
        // DRAWN is the pixel length given to each sheet; its drawn height is DRAWN times the
        // ratio. With a 400 x 300 viewport, a caption 16 high and a ratio of 0.5, the width allows
        // 384 and the height allows (300 - 16 - 16) / 0.5 = 536, so 384 is kept; at a ratio of 1
        // it would be 268.
        int drawn = width - 2 * kMargin;
        // With no sheets the ratio stays 0, and the height bound is skipped rather than dividing
        // by zero.
        if (across > 0) {
            drawn = std::min(drawn, static_cast<int>((height - line - 2 * kMargin) / across));
        }
        // The length is never below one pixel, even when the viewport is tiny or not yet shown.
        sheets_ = window_.drawings(std::max(drawn, 1));
        // The view has a fixed size and the scroll area does not resize it, so stacked sheets
        // taller than the viewport scroll. The ceil keeps the last part of a pixel from being cut
        // off.
        setFixedSize(
            width,
            kMargin + static_cast<int>(std::ceil(printing::stackedHeight(sheets_, line, kMargin))));
        update();
    }

    const std::vector<cutplan::SheetDrawing>& sheets() const { return sheets_; }

  protected:
    // Paints the drawings from the last layout without planning or drawing them again, offset by
    // the same margin layOut allowed for.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setFont(font());
        painter.translate(kMargin, kMargin);
        printing::paintStacked(painter, sheets_, printing::captionHeight(*this), kMargin);
    }

  private:
    static constexpr int kMargin = 8;
    const FrmCut& window_;
    std::vector<cutplan::SheetDrawing> sheets_;
};

namespace {

// The widest a sheet is drawn to print or copy it, in pixels at 96 dpi.
constexpr int kPaperWidth = 720;

}  // namespace

FrmCut::FrmCut(model::CutPieces pieces, printing::TargetFactory printers, QWidget* parent)
    : QDialog(parent),
      keyFilter_(this),
      pieces_(std::move(pieces)),
      printers_(std::move(printers)) {
    // Every later step uses the controls looked up here, so the layout is built first.
    layout_ = kit::buildDialog(this, model::frmCutLayout());
    List1 = layout_.get<QListWidget>("List1");
    T_Len = layout_.get<QLineEdit>("T_Len");
    T_Wid = layout_.get<QLineEdit>("T_Wid");
    T_Num = layout_.get<QLineEdit>("T_Num");
    T_Trim = layout_.get<QLineEdit>("T_Trim");
    T_Gap = layout_.get<QLineEdit>("T_Gap");
    Com_Add = layout_.get<QPushButton>("Com_Add");
    Com_Del = layout_.get<QPushButton>("Com_Del");
    LabNote = layout_.get<QLabel>("LabNote");
    LabTotal = layout_.get<QLabel>("LabTotal");
    Picture1 = layout_.get<QWidget>("Picture1");
    Command1 = layout_.get<QPushButton>("Command1");
    Command2 = layout_.get<QPushButton>("Command2");
    for (QLineEdit* field : {T_Len, T_Wid, T_Num, T_Trim, T_Gap}) {
        field->installEventFilter(&keyFilter_);
    }
    LabNote->setStyleSheet(QStringLiteral("color: #ff0000"));
    LabTotal->setWordWrap(true);
    LabTotal->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The scroll area fills Picture1 through a layout with no margins, so the drawing uses the
    // frame's whole area.
    scroll_ = new QScrollArea(Picture1);
    auto* frame = new QVBoxLayout(Picture1);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll_);
    view_ = new SheetsView(*this);
    view_->setAccessibleName(QStringLiteral("开料图"));
    scroll_->setWidget(view_);
    // Not resizable: the view keeps the size layOut gives it instead of being squeezed to the
    // viewport.
    scroll_->setWidgetResizable(false);
    // The drawing takes the focus in the frame's place in the tab order, so
    // that the arrow keys scroll it.
    scroll_->setFocusPolicy(Qt::StrongFocus);
    Picture1->setFocusPolicy(Qt::NoFocus);
    QWidget::setTabOrder(T_Gap, scroll_);
    QWidget::setTabOrder(scroll_, Command1);
    scroll_->setAccessibleName(QStringLiteral("开料图"));
    scroll_->setContextMenuPolicy(Qt::DefaultContextMenu);

    // The shortcut appears in the menu, but the key itself is caught by eventFilter wherever the
    // focus is.
    copyPictureAction = new QAction(QStringLiteral("复制图片"), this);
    copyPictureAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyPictureAction->setShortcutContext(Qt::WidgetShortcut);
    copyPictureAction->setShortcutVisibleInContextMenu(true);
    connect(copyPictureAction, &QAction::triggered, this, &FrmCut::copyPicture);
    // Only the children that can take focus at this point get the filter. The scroll area is among
    // them because its focus policy is set above, before this loop.
    for (QWidget* watched : findChildren<QWidget*>()) {
        if (watched->focusPolicy() != Qt::NoFocus) {
            watched->installEventFilter(this);
        }
    }
    // The viewport takes no focus, so it is filtered separately: mouse context menus and resizes
    // arrive there.
    scroll_->viewport()->installEventFilter(this);

    connect(Com_Add, &QPushButton::clicked, this, &FrmCut::Com_Add_Click);
    connect(Com_Del, &QPushButton::clicked, this, &FrmCut::Com_Del_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmCut::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // Only the trim and the gap replan when edited; the length, width and count take effect only
    // through Com_Add.
    for (QLineEdit* field : {T_Trim, T_Gap}) {
        connect(field, &QLineEdit::editingFinished, this, &FrmCut::replan);
    }
    kit::wireRemoval(*List1, *Com_Del);
    // The list shows model_.stock row for row in the same order, and Com_Del_Click relies on
    // matching indexes.
    for (const model::CutPlanModel::StockRow& row : model_.stock) {
        List1->addItem(QString::fromStdString(model::CutPlanModel::stockLine(row)));
    }
    // This runs only once view_ exists, because replan lays the view out.
    replan();
    T_Len->setFocus();
}

// Sheets are numbered from 1 and use the trim of the request the plan was made for, not the text
// the trim field holds now.
std::vector<cutplan::SheetDrawing> FrmCut::drawings(int width) const {
    std::vector<cutplan::SheetDrawing> out;
    for (std::size_t i = 0; i < result_.plan.sheets.size(); ++i) {
        out.push_back(cutplan::drawSheet(result_.plan.sheets[i], result_.request.trim,
                                         static_cast<int>(i) + 1, width));
    }
    return out;
}

void FrmCut::replan() {
    // Trim and gap are handed to the model as raw text.
    model_.trim = T_Trim->text().toStdString();
    model_.gap = T_Gap->text().toStdString();
    result_ = model_.plan(pieces_);
    const std::string note = result_.message();
    LabNote->setText(QString::fromStdString(note));
    // With no note the label is still named, so a screen reader has a name to read.
    LabNote->setAccessibleName(QString::fromStdString(note.empty() ? "提示" : note));
    QStringList totals;
    for (const std::string& line : result_.totals) {
        totals << QString::fromStdString(line);
    }
    LabTotal->setText(totals.join('\n'));
    LabTotal->setAccessibleName(totals.isEmpty() ? QStringLiteral("合计") : totals.join('\n'));
    Command1->setEnabled(!result_.plan.sheets.empty());
    // The layout reads result_ through result(), so it must follow the assignment above.
    view_->layOut(scroll_->viewport()->width(), scroll_->viewport()->height());
    // The drawing, where the focus lands, is heard as the sheets' lines.
    QStringList captions;
    for (const cutplan::SheetDrawing& sheet : view_->sheets()) {
        captions << QString::fromStdString(sheet.caption);
    }
    scroll_->setAccessibleDescription(captions.join('\n'));
}

void FrmCut::Com_Add_Click() {
    kit::runOperation(this, [this] {
        const model::CutPlanModel::StockRow row{
            T_Len->text().toStdString(), T_Wid->text().toStdString(), T_Num->text().toStdString()};
        // Never listed where the plan would refuse it: the box says what is
        // wrong, the fields keep it.
        model::CutPlanModel::checkRow(row);
        // This is reached only when checkRow did not throw, so a refused row never enters the
        // stock or the list.
        model_.stock.push_back(row);
        List1->addItem(QString::fromStdString(model::CutPlanModel::stockLine(row)));
        replan();
    });
}

// With nothing selected nothing happens; otherwise only the first selected line goes, at the same
// index in the stock and in the list.
void FrmCut::Com_Del_Click() {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int row = List1->row(selected.front());
    model_.stock.erase(model_.stock.begin() + row);
    delete List1->takeItem(row);
    // Clearing the selection and the current row leaves no line chosen after the removal.
    List1->clearSelection();
    List1->setCurrentRow(-1);
    replan();
}

void FrmCut::Command1_Click() {
    kit::runOperation(this, [this] {
        // With no factory, or a factory that returns null, the printer error is thrown for
        // runOperation to handle.
        auto target = printers_ ? printers_() : nullptr;
        if (!target) {
            throw estimate::RunTimeError(estimate::ErrorKind::PrinterError);
        }
        printing::printSheets(*target, drawings(kPaperWidth), result_.totals);
    });
}

void FrmCut::copyPicture() {
    kit::runOperation(this, [this] {
        // The picture uses the screen's pixel ratio, or 1.0 when the dialog has no screen.
        const QScreen* shown = screen();
        QGuiApplication::clipboard()->setImage(printing::sheetsPicture(
            drawings(kPaperWidth), result_.totals, shown ? shown->devicePixelRatio() : 1.0));
    });
}

bool FrmCut::eventFilter(QObject* watched, QEvent* event) {
    // Both ShortcutOverride and KeyPress are consumed, so no other shortcut or widget takes the
    // key. The action fires only on KeyPress, once per press. The keypad flag is masked so that it
    // does not stop a match.
    const bool keys =
        event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (keys) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // Ctrl+Shift+C wherever focus is copies the drawing.
        if (key->key() == Qt::Key_C && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
            if (event->type() == QEvent::KeyPress) {
                copyPictureAction->trigger();
            }
            event->accept();
            return true;
        }
    }
    // A keyboard-opened menu appears at the viewport's top-left corner; a mouse-opened one appears
    // at the pointer.
    const bool onDrawing = watched == scroll_ || watched == scroll_->viewport();
    if (onDrawing && event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        QMenu menu(this);
        menu.addAction(copyPictureAction);
        menu.exec(request->reason() == QContextMenuEvent::Mouse
                      ? request->globalPos()
                      : scroll_->viewport()->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    // The resize is relayed but not consumed, so the scroll area still handles it.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        view_->layOut(scroll_->viewport()->width(), scroll_->viewport()->height());
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ui
