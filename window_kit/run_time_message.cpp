#include "window_kit/run_time_message.h"

#include <QMessageBox>

#include "estimate/run_time_error.h"

namespace kit {

void showError(QWidget* parent, const std::string& message) {
    const QString text = QString::fromStdString(message);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillmere"), text, QMessageBox::Ok,
                    parent);
    // An alert: a screen reader speaks the error itself, not the title.
    box.setAccessibleName(text);
    box.exec();
}

void runOperation(QWidget* parent, const std::function<void()>& operation) {
    try {
        operation();
    } catch (...) {
        showError(parent, estimate::failureMessage());
    }
}

}  // namespace kit
