#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "support/modal_driver.h"
#include "support/recording_printer.h"
#include "support/sessions.h"
#include "ui/form1.h"
#include "ui/preview_window.h"

namespace testing_support {

// Texts as the widgets hold them.
inline QStringList qStrings(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& text : texts) {
        out << QString::fromStdString(text);
    }
    return out;
}

// The main window, printing to a recording printer, shown and active; null if it
// never came up.
inline std::unique_ptr<ui::Form1> shownForm(std::vector<RecordingPrinter::Document>* printed) {
    auto form = std::make_unique<ui::Form1>(
        [printed] { return std::make_unique<RecordingPrinter>(printed); });
    static UnexpectedWindows guard;
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        return nullptr;
    }
    return form;
}

// Presses the button and dismisses the message box its operation shows; returns
// the box's text, "" when none was shown, or "timed out".
inline QString pressAndDismiss(QAbstractButton* button) {
    QString message;
    ModalDriver driver([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            message = box->text();
        }
        modal->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return driver.timedOut() ? QString("timed out") : message;
}

// Plays a session's steps on the window as a person would: types a "type"
// step key by key, pastes a "paste" step from the clipboard, and presses each
// button. A box a press shows is dismissed and its message kept, in order; a
// window it opens (the preview, the reference, the cut plan) is handed to
// IN_WINDOW, then closed. AFTER runs after each step, a press's box or window
// gone. A window open after LIMIT_MS fails.
inline QStringList playSession(ui::Form1& form, const std::vector<SessionStep>& steps,
                               const std::function<void(QDialog*)>& inWindow = {},
                               const std::function<void(const SessionStep&)>& after = {},
                               int limitMs = 10000) {
    static UnexpectedWindows guard;
    QStringList messages;
    for (const SessionStep& step : steps) {
        auto* control = form.findChild<QWidget*>(QString::fromStdString(step.control));
        auto* field = qobject_cast<QLineEdit*>(control);
        auto* list = qobject_cast<QListWidget*>(control);
        if (list && step.verb == "select") {
            // A line chosen with the mouse.
            const int row = std::stoi(step.text);
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            if (list->currentRow() != row) {
                QTest::qFail("the click chose another line", __FILE__, __LINE__);
            }
        } else if (field && step.verb == "type") {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QString::fromStdString(step.text));
        } else if (field) {
            QApplication::clipboard()->setText(QString::fromStdString(step.text));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            ModalDriver driver(
                [&](QWidget* modal) {
                    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                        messages << box->text();
                    } else if (auto* window = qobject_cast<QDialog*>(modal); window && inWindow) {
                        inWindow(window);
                    }
                    modal->close();
                },
                limitMs);
            QTest::mouseClick(button, Qt::LeftButton);
            if (driver.timedOut()) {
                QTest::qFail("a window was still open at the time limit", __FILE__, __LINE__);
            }
        } else {
            QTest::qFail(qPrintable("no control " + QString::fromStdString(step.control)), __FILE__,
                         __LINE__);
        }
        if (after) {
            after(step);
        }
    }
    return messages;
}

}  // namespace testing_support
