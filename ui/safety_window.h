#pragma once

#include <QDialog>
#include <vector>

#include "estimate/safety.h"
#include "window_kit/layout_builder.h"

class QListWidget;
class QPushButton;

namespace ui {

// The safety and weight reference of the estimate's tank, beside the estimate:
// its lines in a list, a wall below the safety factor in red (its line says
// so in words as well), "关闭" and Esc to close it, Ctrl+C to copy every line
// as text wherever focus is. Modal, and discarded when closed.
class FrmSafe : public QDialog {
    Q_OBJECT

  public:
    FrmSafe(const std::vector<estimate::ReferenceLine>& lines, QWidget* parent);

    // Puts every line on the clipboard, in order.
    void copyText();

    QListWidget* List1 = nullptr;
    QPushButton* Command2 = nullptr;

  protected:
    // Ctrl+C wherever focus is: the list's own would copy one line.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    kit::BuiltLayout layout_;
};

}  // namespace ui
