#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/form1_model.h"
#include "printing/system_printers.h"
#include "report/line_printer.h"
#include "ui/key_filter.h"
#include "window_kit/caption_label.h"
#include "window_kit/layout_builder.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {

// The main window: the view of the main window's model, which holds the
// estimate for the whole run. At a click it hands the model the fields' texts
// as they stand and runs the button's operation there, showing each caption and
// plate line the moment the model writes it; a failure leaves those shown and
// puts up the error box.
class Form1 : public QWidget, private model::Form1Model::View {
    Q_OBJECT

  public:
    // `printers` makes the printer each press of "打印" prints on; without one,
    // printing is the printer error. Given the address the phone page is
    // published at, the estimate's picture carries its code.
    explicit Form1(report::PrinterFactory printers = {}, std::string pageAddress = {},
                   QWidget* parent = nullptr);

    // What "开料图"'s "打印" prints each sheet on; without it, printing is
    // the printer error.
    void setSheetPrinters(printing::TargetFactory printers) {
        sheetPrinters_ = std::move(printers);
    }

    // Opens the homepage: the banner's link.
    void Label24_Click();

    const estimate::PlateTable& plateTable() const { return model_.plateTable(); }

    // The controls, by the names the rules are written in.
    std::array<QLineEdit*, 3> T_Main{};
    std::array<QLineEdit*, 3> T_FU{};
    QLineEdit* T_mb = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    std::array<kit::CaptionLabel*, 3> LabSize{};
    // (2) is never seen: it is kept off the window, where it would only be an
    // empty label to a screen reader.
    std::array<kit::CaptionLabel*, 5> Label_HeJi{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Com_Count = nullptr;
    QPushButton* Com_Print = nullptr;
    QPushButton* Com_Safe = nullptr;
    QPushButton* Com_Cut = nullptr;
    QPushButton* Com_Del = nullptr;
    QPushButton* Command5 = nullptr;
    QListWidget* List1 = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label24 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void findControls();
    // What each control's role in the table asks of the window.
    void applyRoles();
    void applyLooks();
    // The button named CONTROL: its operation in the model, with the fields as
    // they stand; a failure shows the error box, "打印预览" the report it
    // gives in the modal preview, "安全参考" the reference in its window,
    // "开料图" the plan of the glass in its.
    void click(const std::string& control);
    // The button that takes LIST's selected line out (kit::wireRemoval), and
    // the list's selection handed to the model.
    void wireRemoval(QPushButton* button, QListWidget* list, const std::string& control);
    // The fields' texts to the model as they stand, and back from it.
    void handOverFields();
    void showFields();
    void captionWritten(const std::string& control, const std::string& text) override;
    void plateListed(const std::string& line) override;
    void plateRemoved(std::size_t line) override;

    kit::BuiltLayout layout_;
    std::vector<std::unique_ptr<QWidget>> unseen_;  // results kept off the window
    KeyFilter keyFilter_;
    model::Form1Model model_;
    report::PrinterFactory printers_;
    printing::TargetFactory sheetPrinters_;
    std::string pageAddress_;
    // Whether a change of the plate list's selection is the user's own.
    bool listedByHand_ = true;
};

}  // namespace ui
