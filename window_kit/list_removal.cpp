/*
 * Ties a removal button to a list: the button starts off, turns on whenever the list's selection
 * holds a row, and a filter on the list clicks it at Delete.
 */
#include "window_kit/list_removal.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace kit {
namespace {

// Presses the button at the Delete key in the list it watches.
class DeleteKey : public QObject {
  public:
    // Parented to the list, so the filter is deleted along with it.
    DeleteKey(QListWidget& list, QPushButton& button) : QObject(&list), button_(button) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            if (button_.isEnabled()) {
                button_.click();
            }
            // Delete is swallowed even while the button is off, so the list never acts on it
            // itself.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPushButton& button_;
};

}  // namespace

void wireRemoval(QListWidget& list, QPushButton& button) {
    button.setEnabled(false);
    QObject::connect(&list, &QListWidget::itemSelectionChanged, &button, [&list, &button] {
        button.setEnabled(!list.selectionModel()->selectedRows().isEmpty());
    });
    list.installEventFilter(new DeleteKey(list, button));
}

}  // namespace kit
