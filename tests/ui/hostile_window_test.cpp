// Whatever a user pastes or does through the real window: an error or a number,
// nothing lost, no crash, and the window keeps answering.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>
#include <vector>

#include "support/modal_driver.h"
#include "support/recorded_form.h"
#include "support/recording_printer.h"
#include "ui/form1.h"
#include "ui/preview_window.h"

using testing_support::ModalDriver;
using testing_support::pressAndDismiss;
using testing_support::RecordingPrinter;

namespace {

// Resident memory of this process in kB, from /proc.
long residentKb() {
    // Returns 0 when the file cannot be opened or has no VmRSS line, so on systems without /proc
    // the memory check in the fifty-preview test sees no growth.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // The line reads like "VmRSS:   51234 kB". The six characters of the prefix are
            // dropped, the rest is trimmed to "51234 kB", and the first space-separated token,
            // 51234, is returned.
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return 0;
}

}  // namespace

// Each test gets a fresh form from shownForm, and every document it prints is recorded into
// `printed`. Tests read results from the form's widgets and from the text of the message boxes
// that pressAndDismiss closes.
class HostileWindowTest : public QObject {
    Q_OBJECT

  private:
    // Owned here and reset in cleanup, so no state carries over from one test to the next.
    std::unique_ptr<ui::Form1> form;
    std::vector<RecordingPrinter::Document> printed;

    // The eleven input fields of the form; the megabyte test pastes into every one of them.
    QList<QLineEdit*> fields() const {
        return {form->T_Main[0], form->T_Main[1], form->T_Main[2], form->T_FU[0],
                form->T_FU[1],   form->T_FU[2],   form->T_mb,      form->Text1,
                form->Text2,     form->Text3,     form->Text4};
    }

    // Goes through the clipboard and the keyboard as a user would. Ctrl+A first makes the paste
    // replace the whole text rather than insert it at the cursor.
    void paste(QLineEdit* field, const QString& text) {
        QApplication::clipboard()->setText(text);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    // The preview is reached only through the Com_Print click. `inside` receives the modal dialog
    // cast to FrmPrint, which is null if another dialog opened.
    void preview(const std::function<void(ui::FrmPrint*)>& inside) {
        testing_support::playSession(*form, {{"click", "Com_Print", ""}}, [&](QDialog* window) {
            inside(qobject_cast<ui::FrmPrint*>(window));
        });
    }

  private slots:
    void init() {
        printed.clear();
        form = testing_support::shownForm(&printed);
        QVERIFY(form);
    }
    void cleanup() { form.reset(); }

    void megabytePastedIntoEachFieldIsKeptAndReported() {
        // 1 << 20 = 1,048,576 copies of the digit 7.
        const QString megabyte(1 << 20, QChar('7'));
        for (QLineEdit* field : fields()) {
            const QString before = field->text();
            paste(field, megabyte);
            QCOMPARE(field->text().size(), megabyte.size());  // nothing cut off
            bool reported = false;
            for (QPushButton* button : {form->Command2, form->Command1, form->Com_Count}) {
                // pressAndDismiss is called before `|| reported`, so all three buttons are pressed
                // even after one has already reported the overflow.
                reported = pressAndDismiss(button) == "运行时错误：溢出" || reported;
            }
            QVERIFY2(reported, qPrintable(field->objectName()));
            QCOMPARE(field->text().size(), megabyte.size());
            // Restores the field so that each later field is tested with every other field at its
            // starting value.
            field->setText(before);
        }
        // A megabyte of digits is beyond every type: the add failed for each of
        // the three plate fields and succeeded for the eight it does not read.
        QCOMPARE(form->List1->count(), 8);
        // The plate table and List1 must agree; a failed add must leave neither of them grown.
        QCOMPARE(int(form->plateTable().count()), 8);
    }

    void strangeCharactersGiveAnErrorOrANumber() {
        const QList<QString> texts = {
            QString("12") + QChar(0) + "3",     QString::fromUtf8("12\xF0\x9F\x90\x9F"),
            QString(QChar(0x200F)) + "12",      QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92"),
            QString("1") + QChar(0xD800) + "2", QString(QChar(0xDFFF)),
        };
        // Each field with the operations that read it.
        const QList<QPair<QLineEdit*, QList<QPushButton*>>> readers = {
            {form->T_Main[0], {form->Command2, form->Com_Count}},
            {form->Text2, {form->Command2, form->Com_Count}},
            {form->T_FU[0], {form->Command1}},
            {form->T_FU[2], {form->Command1}},
            {form->T_mb, {form->Com_Count}},
            {form->Text1, {form->Com_Count}},
            {form->Text3, {form->Com_Count}},
            {form->Text4, {form->Com_Count}},
        };
        // A plain decimal with optional spaces or tabs around it and an optional sign; a point may
        // stand at either end, so "-12." and " .5" match but "1e3" does not. It is static so it is
        // compiled once for every pass through the loops.
        static const QRegularExpression number(R"(^[ \t]*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)[ \t]*$)");
        for (const QString& text : texts) {
            for (const auto& [field, buttons] : readers) {
                const QString before = field->text();
                paste(field, text);
                const QString held = field->text();
                // Decides what each press must give: no message for a number, otherwise a runtime
                // error, never silence and never a crash.
                const bool isNumber = number.match(held).hasMatch();
                for (QPushButton* button : buttons) {
                    const QString message = pressAndDismiss(button);
                    QVERIFY2(isNumber ? message.isEmpty() : message.startsWith("运行时错误："),
                             qPrintable(field->objectName() + ": " + message));
                }
                QCOMPARE(field->text(), held);  // the text stays for the user to correct
                field->setText(before);
            }
        }
        QCOMPARE(form->List1->count(), 0);
    }

    void fullTableRefusesTheNextPlateAndStillReports() {
        for (int i = 0; i < 101; ++i) {
            // Lengths 1 to 101, so the last accepted plate shows 长101 in List1's row 100.
            form->T_FU[0]->setText(QString::number(i + 1));
            QCOMPARE(pressAndDismiss(form->Command1), QString());
        }
        QCOMPARE(int(form->plateTable().count()), 101);
        // The 102nd plate is refused with a subscript error, and neither the list nor the table
        // grows.
        QCOMPARE(pressAndDismiss(form->Command1), QString("运行时错误：下标越界"));
        QCOMPARE(form->List1->count(), 101);
        QCOMPARE(int(form->plateTable().count()), 101);
        QCOMPARE(form->List1->item(100)->text(), QString("长101  *  宽  0   *  1块"));

        // Counting still works with the table full.
        QCOMPARE(pressAndDismiss(form->Com_Count), QString());
        QVERIFY(!form->Label_HeJi[4]->text().isEmpty());
        int shown = 0;
        preview([&](ui::FrmPrint* window) {
            shown = window->List1->count();
            window->Command1->click();
        });
        // 116 is 100 more than the 16 lines that the single-plate report in the next test has.
        QCOMPARE(shown, 116);
        QCOMPARE(printed.size(), std::size_t(1));
        QCOMPARE(printed[0].size(), std::size_t(116));
    }

    void fiftyPreviewsGiveTheSameReportWithoutGrowing() {
        // Adds one plate and counts with the fields as the form starts.
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QTest::mouseClick(form->Com_Count, Qt::LeftButton);
        QStringList first;
        long memoryAfterTen = 0;
        for (int round = 0; round < 50; ++round) {
            QStringList lines;
            preview([&](ui::FrmPrint* window) {
                for (int i = 0; i < window->List1->count(); ++i) {
                    lines << window->List1->item(i)->text();
                }
                window->Command1->click();
            });
            if (round == 0) {
                first = lines;
            }
            QCOMPARE(lines, first);
            // Memory is sampled after round ten, so allocations made once by the first previews
            // are not counted; the other forty rounds must add less than 4096 kB.
            if (round == 9) {
                memoryAfterTen = residentKb();
            }
        }
        QCOMPARE(first.size(), 16);
        QCOMPARE(printed.size(), std::size_t(50));
        for (const auto& document : printed) {
            QCOMPARE(document, printed.front());
        }
#ifndef __SANITIZE_ADDRESS__
        // Under AddressSanitizer freed memory sits in quarantine and resident
        // size means nothing; LeakSanitizer checks for leaks there instead.
        const long growth = residentKb() - memoryAfterTen;
        QVERIFY2(growth < 4096, qPrintable(QString("grew by %1 kB").arg(growth)));
#else
        // Keeps the variable used in builds where the memory check is compiled out.
        Q_UNUSED(memoryAfterTen);
#endif
    }
};

// A main of its own so that setQuitOnLastWindowClosed(false) is set. Without it, closing the
// preview, a message box or the form between tests could end the application.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    HostileWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hostile_window_test.moc"
