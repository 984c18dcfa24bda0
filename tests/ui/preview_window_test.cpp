/*
 * Tests the print preview FrmPrint, and the reference window FrmSafe. Each preview is built with a
 * factory that makes a RecordingPrinter, which appends every printed document to `printed`; the
 * `printerPresent` flag lets a test remove the printer. runModal opens the preview with exec() and
 * lets a ModalDriver act inside it, failing if the window has not closed by itself within five
 * seconds. The tests cover layout and focus, Enter and Escape, printing, a missing printer,
 * copying as text or picture in each way it can be asked for, and the reference window's copying
 * and closing.
 */
#include "ui/preview_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <vector>

#include "printing/picture.h"
#include "support/modal_driver.h"
#include "support/recorded_form.h"
#include "support/recording_printer.h"
#include "support/worked_example.h"
#include "ui/safety_window.h"

using testing_support::ModalDriver;
using testing_support::RecordingPrinter;

class PreviewWindowTest : public QObject {
    Q_OBJECT

  private:
    // Documents printed through any preview's printer; init clears it.
    std::vector<RecordingPrinter::Document> printed;
    // The lambda reads the flag when the factory is called, not when the preview is made, so a
    // test may set it before the preview exists.
    bool printerPresent = true;

    // Starts from an empty preview and adds the given lines in order.
    std::unique_ptr<ui::FrmPrint> makePreview(const std::vector<std::string>& lines) {
        auto preview = makePreview(0);
        for (const std::string& line : lines) {
            preview->addLine(line);
        }
        return preview;
    }

    std::unique_ptr<ui::FrmPrint> makePreview(int lines) {
        auto preview = std::make_unique<ui::FrmPrint>(
            [this] {
                return std::make_unique<RecordingPrinter>(
                    &printed, report::PageGeometry{100000, 240}, printerPresent);
            },
            nullptr);
        for (int i = 0; i < lines; ++i) {
            // Lines named by index, e.g. i = 0 gives "第0行", so a printed line can be matched to
            // the line it came from.
            preview->addLine("第" + std::to_string(i) + "行");
        }
        return preview;
    }

    // Shows the preview modally, runs `action` inside it, and reports whether
    // exec() returned by itself (the window was unloaded) within the time limit.
    bool runModal(ui::FrmPrint* preview, const std::function<void()>& action) {
        // The driver runs `action` once the modal window appears. If five seconds pass without
        // exec() returning, timedOut() becomes true.
        ModalDriver driver([&](QWidget*) { action(); }, 5000);
        preview->exec();
        return !driver.timedOut();
    }

  private slots:
    void init() {
        printed.clear();
        printerPresent = true;
    }

    void layoutAndFocus() {
        auto preview = makePreview(3);
        QCOMPARE(preview->windowTitle(), QString("打印预览"));
        QCOMPARE(preview->Command1->text(), QString("打印"));
        QCOMPARE(preview->Command2->text(), QString("关闭"));
        // The list fills most of the window; "打印" stands level with its top,
        // right of it, and "关闭" below "打印", the same size; nothing overlaps.
        const QRect list = preview->List1->geometry();
        const QRect print = preview->Command1->geometry();
        const QRect close = preview->Command2->geometry();
        QVERIFY(preview->rect().contains(list | print | close));
        QVERIFY(list.width() * list.height() > preview->width() * preview->height() / 2);
        QVERIFY(list.right() < print.left());
        QCOMPARE(print.top(), list.top());
        QCOMPARE(close.left(), print.left());
        QCOMPARE(close.size(), print.size());
        QVERIFY(print.bottom() < close.top());
        // No button is a default button, so Enter can press neither of them; the Enter test below
        // depends on this.
        QVERIFY(!preview->Command1->isDefault() && !preview->Command1->autoDefault());
        QVERIFY(!preview->Command2->isDefault() && !preview->Command2->autoDefault());
        QWidget* focused = nullptr;
        QVERIFY(runModal(preview.get(), [&] {
            // Read inside the modal loop, because focus is given only when the window is shown.
            focused = preview->focusWidget();
            preview->Command2->click();
        }));
        QCOMPARE(focused, preview->List1);
    }

    void escapeAndEnterDoNothing() {
        auto preview = makePreview(17);
        bool stillOpen = false;
        QVERIFY(runModal(preview.get(), [&] {
            for (QWidget* target :
                 {static_cast<QWidget*>(preview->List1), static_cast<QWidget*>(preview->Command1),
                  static_cast<QWidget*>(preview.get())}) {
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Escape);
                QTest::keyClick(target, Qt::Key_Return);
                QTest::keyClick(target, Qt::Key_Enter);
            }
            // Read before the close click, which is the only thing meant to close the window.
            stillOpen = preview->isVisible();
            preview->Command2->click();
        }));
        QVERIFY(stillOpen);
        // Nothing printed shows that Enter did not press 打印.
        QVERIFY(printed.empty());
    }

    void closeBoxUnloadsLikeTheCloseButton() {
        auto preview = makePreview(2);
        // Closing the window must end exec() as the 关闭 button does.
        QVERIFY(runModal(preview.get(), [&] { preview->close(); }));
        QVERIFY(!preview->isVisible());
    }

    void printingTwiceGivesTwoIdenticalDocuments() {
        auto preview = makePreview(17);
        QVERIFY(runModal(preview.get(), [&] {
            preview->Command1->click();
            preview->Command1->click();
            preview->Command2->click();
        }));
        QCOMPARE(printed.size(), std::size_t(2));
        QCOMPARE(printed[0], printed[1]);
        QCOMPARE(printed[0].size(), std::size_t(17));
        QCOMPARE(printed[0][0], (RecordingPrinter::Line{0, 500, 1000, "第0行"}));
        QCOMPARE(printed[0][16].y, 6600);
        QCOMPARE(preview->List1->count(), 17);
        // Printing moves the current row through the lines and leaves it on the last, row 16; the
        // missing-printer test relies on this to see that no line was walked.
        QCOMPARE(preview->List1->currentRow(), 16);
    }

    void noPrinterReportsThePrinterErrorAndPrintsNothing() {
        printerPresent = false;
        auto preview = makePreview(17);
        QString message;
        // -2 cannot be a row or QListWidget's -1 for no current row, so an unchanged -2 would show
        // that the action never ran.
        int rowBefore = -2;
        QVERIFY(runModal(preview.get(), [&] {
            rowBefore = preview->List1->currentRow();
            // A second driver, nested inside the first, catches the message box that printing
            // opens, keeps its text and closes it, so that 关闭 can then be clicked.
            ModalDriver box(
                [&](QWidget* modal) {
                    if (auto* b = qobject_cast<QMessageBox*>(modal)) {
                        message = b->text();
                    }
                    modal->close();
                },
                3000);
            preview->Command1->click();
            preview->Command2->click();
        }));
        QCOMPARE(message, QString("运行时错误：打印机错误"));
        QVERIFY(printed.empty());
        QCOMPARE(preview->List1->currentRow(), rowBefore);  // no line was walked
    }

    // Each way of copying puts the whole report on the clipboard, and leaves the
    // preview, its selection and the next printout as they were. The keys do so
    // wherever focus is in the preview, and before the preview is the active
    // window as well: a key that comes early must not copy one line.
    void copyingPutsTheWholeReportOnTheClipboard_data() {
        // `how` is the way of copying, `picture` whether an image or text is expected, `focus` the
        // object name of the widget given focus, and `inactive` whether the preview is made
        // inactive before the key.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("inactive");
        QTest::newRow("Ctrl+C") << "Ctrl+C" << false << "List1" << false;
        QTest::newRow("Ctrl+Shift+C") << "Ctrl+Shift+C" << true << "List1" << false;
        QTest::newRow("Ctrl+C on 打印") << "Ctrl+C" << false << "Command1" << false;
        QTest::newRow("Ctrl+Shift+C on 关闭") << "Ctrl+Shift+C" << true << "Command2" << false;
        QTest::newRow("Ctrl+C, the preview not active") << "Ctrl+C" << false << "List1" << true;
        QTest::newRow("Ctrl+Shift+C on 打印, the preview not active")
            << "Ctrl+Shift+C" << true << "Command1" << true;
        QTest::newRow("Shift+F10, 复制文字") << "Shift+F10" << false << "List1" << false;
        QTest::newRow("menu key, 复制图片") << "menu key" << true << "List1" << false;
        QTest::newRow("right click, 复制图片") << "right click" << true << "List1" << false;
    }

    void copyingPutsTheWholeReportOnTheClipboard() {
        QFETCH(QString, how);
        QFETCH(bool, picture);
        QFETCH(QString, focus);
        QFETCH(bool, inactive);
        const auto& lines = testing_support::workedExampleReport();
        auto preview = makePreview(lines);
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText("before");
        QStringList menuItems;
        QVERIFY(runModal(preview.get(), [&] {
            QListWidget* list = preview->List1;
            // Row 3 is current before copying; a right click on row 5 must not move it.
            list->setCurrentRow(3);
            auto* target = preview->findChild<QWidget*>(focus);
            QVERIFY(target);
            target->setFocus();
            if (inactive) {
                // As when the key comes before the window system has made the
                // preview active; nothing runs between this and the key.
                QT_WARNING_PUSH
                QT_WARNING_DISABLE_DEPRECATED
                QApplication::setActiveWindow(nullptr);
                QT_WARNING_POP
                QVERIFY(!QApplication::activeWindow());
            }
            const QPoint onLine = list->visualItemRect(list->item(5)).center();
            if (how.startsWith("Ctrl")) {
                QTest::keyClick(target, Qt::Key_C,
                                how == "Ctrl+C" ? Qt::ControlModifier
                                                : Qt::ControlModifier | Qt::ShiftModifier);
            } else {
                // Queued before the menu opens, because the menu's own loop blocks until a choice
                // is made. Starting from no highlighted item, one Down press reaches 复制文字 and two
                // reach 复制图片.
                QTimer::singleShot(0, [&] { pickFromMenu(picture ? 2 : 1, &menuItems, 500); });
                if (how == "Shift+F10") {
                    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
                } else if (how == "menu key") {
                    // A keyboard context-menu event, as the menu key sends; its position is left
                    // empty.
                    QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, {});
                    QApplication::sendEvent(list, &request);
                } else {
                    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, onLine);
                    QContextMenuEvent request(QContextMenuEvent::Mouse, onLine,
                                              list->viewport()->mapToGlobal(onLine));
                    QApplication::sendEvent(list->viewport(), &request);
                }
                QCOMPARE(menuItems, QStringList({"复制文字\tCtrl+C", "复制图片\tCtrl+Shift+C"}));
            }
            QCOMPARE(list->currentRow(), 3);
            QCOMPARE(list->count(), int(lines.size()));
            // A print after copying checks that copying left the report whole for the printer.
            preview->Command1->click();
            preview->Command2->click();
        }));

        if (picture) {
            const QImage image = clipboard->image();
            // dotsPerMeterY times 0.0254 metres per inch; e.g. 7559 dots per metre × 0.0254 =
            // 191.999, which rounds to 192.
            const int dpi = qRound(image.dotsPerMeterY() * 0.0254);
            QVERIFY2(dpi >= 192, qPrintable(QString::number(dpi)));
            // Converted to RGB32 so that it matches what reportPicture draws at the same
            // resolution.
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                     printing::reportPicture(lines, dpi));
        } else {
            // Lines are joined with '\n', with none after the last.
            QCOMPARE(clipboard->text(), testing_support::qStrings(lines).join('\n'));
        }
        // The next print is the whole report, as it would have been.
        QCOMPARE(printed.size(), std::size_t(1));
        QCOMPARE(printed[0].size(), lines.size());
    }

    // The reference: a wall below the factor in red, every line copied with
    // Ctrl+C wherever focus is; Esc closes it, as "关闭" does.
    void referenceCopiesItsLinesAndClosesWithEscape() {
        // Runs once closing with Escape and once with the 关闭 button; both must reject the dialog.
        for (const bool escape : {true, false}) {
            ui::FrmSafe reference(
                {{"前后长面：安全系数 2.8，低于 3.8", true}, {"合计：79.4 公斤", false}}, nullptr);
            ModalDriver driver([&](QWidget*) {
                // Sent to the button, not to the list, to show that Ctrl+C copies wherever focus
                // is.
                QTest::keyClick(reference.Command2, Qt::Key_C, Qt::ControlModifier);
                escape ? QTest::keyClick(reference.List1, Qt::Key_Escape)
                       : reference.Command2->click();
            });
            QCOMPARE(reference.exec(), int(QDialog::Rejected));
            QVERIFY(!driver.timedOut());
            QCOMPARE(QApplication::clipboard()->text(),
                     QString("前后长面：安全系数 2.8，低于 3.8\n合计：79.4 公斤"));
            // Only the entry flagged true is drawn in red.
            QCOMPARE(reference.List1->item(0)->foreground().color(), QColor(Qt::red));
            QVERIFY(reference.List1->item(1)->foreground().color() != QColor(Qt::red));
        }
    }

  private:
    // Waits (a try every 10 ms) for the context menu, notes its items and their
    // shortcuts, and chooses the n-th with the arrow keys and Enter.
    static void pickFromMenu(int n, QStringList* items, int tries) {
        // Tries up to `tries` times, once every 10 ms; 500 tries is about five seconds. If no menu
        // ever appears it gives up quietly, `items` stays empty and the caller's comparison of the
        // items fails.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (tries > 0) {
                QTimer::singleShot(10, [=] { pickFromMenu(n, items, tries - 1); });
            }
            return;
        }
        for (QAction* action : menu->actions()) {
            *items << action->text() + '\t' + action->shortcut().toString();
        }
        for (int i = 0; i < n; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    }
};

QTEST_MAIN(PreviewWindowTest)
#include "preview_window_test.moc"
