#pragma once

#include <QDialog>
#include <vector>

#include "cutplan/sheet_drawing.h"
#include "model/cut_plan_model.h"
#include "printing/system_printers.h"
#include "ui/key_filter.h"
#include "window_kit/layout_builder.h"

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace ui {

class SheetsView;

// The cut plan of the estimate's glass on the shop's stock: the stock list
// (a row added from 长, 宽 and 块数, the selected one taken out again), the
// trim and the gap, each sheet drawn to scale below with its caption, and
// the totals as text. Every change plans again. "打印" prints a sheet a
// page; Ctrl+Shift+C and the drawing's menu copy the sheets as a picture.
// Modal, and discarded when closed.
class FrmCut : public QDialog {
    Q_OBJECT

  public:
    FrmCut(model::CutPieces pieces, printing::TargetFactory printers, QWidget* parent);

    // The plan as it stands, and its sheets drawn WIDTH pixels wide.
    const model::CutPlanModel::Result& result() const { return result_; }
    std::vector<cutplan::SheetDrawing> drawings(int width) const;

    void Com_Add_Click();
    void Com_Del_Click();
    void Command1_Click();
    void copyPicture();

    QListWidget* List1 = nullptr;
    QLineEdit* T_Len = nullptr;
    QLineEdit* T_Wid = nullptr;
    QLineEdit* T_Num = nullptr;
    QLineEdit* T_Trim = nullptr;
    QLineEdit* T_Gap = nullptr;
    QPushButton* Com_Add = nullptr;
    QPushButton* Com_Del = nullptr;
    QLabel* LabNote = nullptr;
    QLabel* LabTotal = nullptr;
    QWidget* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QAction* copyPictureAction = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Plans the glass again on the stock, trim and gap as they stand.
    void replan();

    kit::BuiltLayout layout_;
    KeyFilter keyFilter_;
    model::CutPieces pieces_;
    printing::TargetFactory printers_;
    model::CutPlanModel model_;
    model::CutPlanModel::Result result_;
    QScrollArea* scroll_ = nullptr;
    SheetsView* view_ = nullptr;
};

}  // namespace ui
