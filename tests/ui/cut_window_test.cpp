// The cut plan's window: its stock list kept as typed and planned again at
// every change, a sheet a page on the printer with every failure told, and
// the drawing copied as a picture.
#include "ui/cut_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <tuple>

#include "estimate/run_time_error.h"
#include "model/form1_model.h"
#include "printing/scripted_target.h"
#include "printing/sheet_painter.h"
#include "support/modal_driver.h"

using testing_support::DeviceScript;
using testing_support::ModalDriver;
using Calls = std::vector<std::string>;

Q_DECLARE_METATYPE(DeviceScript)
Q_DECLARE_METATYPE(Calls)

namespace {

// The worked example's glass after 确定: 60 x 30 x 40 cm at 5 mm, and a plate.
model::CutPieces workedExample(bool pressed) {
    model::Form1Model form;
    for (const auto& [field, text] : {std::pair{"T_Main(0)", "60"},
                                      {"T_Main(1)", "30"},
                                      {"T_Main(2)", "40"},
                                      {"Text2", "5"},
                                      {"T_FU(0)", "25"},
                                      {"T_FU(1)", "8"},
                                      {"T_FU(2)", "2"}}) {
        form.setField(field, text);
    }
    form.click("Command1");
    if (pressed) {
        form.click("Command2");
    }
    return *form.click("Com_Cut").cut;
}

// A sheet of 1000 x 500 mm with one piece, drawn 200 pixels wide.
cutplan::SheetDrawing sheet(int number) {
    cutplan::SheetPlan plan{10000, 5000, {{"底面", 0, 0, 4000, 3000}}, {}, 2, 7000};
    return cutplan::drawSheet(plan, 0, number, 200);
}

// What the target was asked, the painted texts left out.
Calls calls(const DeviceScript& script) {
    Calls out;
    std::copy_if(script.calls.begin(), script.calls.end(), std::back_inserter(out),
                 [](const std::string& call) { return !call.starts_with("line "); });
    return out;
}

// Presses a button and answers the box it shows; returns the box's text.
QString pressAndRead(QPushButton* button) {
    QString told;
    ModalDriver driver([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told = box->text();
        }
        modal->close();
    });
    button->click();
    return told;
}

}  // namespace

class CutWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void printingTellsEveryFailure_data();
    void printingTellsEveryFailure();
    void theStockListIsPlannedAsTyped();
    void printingFromTheWindow();
    void theDrawingCopiesAsAPicture();
};

// Each point where the printer can fail, with two sheets to print: nothing
// is handed over after a failure, a started document is abandoned, and each
// sheet starts a page of its own.
void CutWindowTest::printingTellsEveryFailure_data() {
    QTest::addColumn<DeviceScript>("script");
    QTest::addColumn<QString>("told");
    QTest::addColumn<Calls>("calls");
    const QString failed = "运行时错误：打印机错误（设备的原因）";
    DeviceScript refuses;
    refuses.begins = false;
    QTest::newRow("the device refuses to begin")
        << refuses << failed << Calls{"open", "begin", "reason"};
    DeviceScript noNewPage;
    noNewPage.startsPages = false;
    QTest::newRow("a new page fails")
        << noNewPage << failed << Calls{"open", "begin", "new page", "reason", "abandon", "end"};
    DeviceScript noEnd;
    noEnd.ends = false;
    QTest::newRow("the end fails")
        << noEnd << failed << Calls{"open", "begin", "new page", "end", "reason"};
    DeviceScript noResolution;
    noResolution.dpiY = 0;
    QTest::newRow("no resolution")
        << noResolution << "运行时错误：打印机错误（无法使用的原因）" << Calls{"open", "unusable"};
    QTest::newRow("two sheets print")
        << DeviceScript() << "" << Calls{"open", "begin", "new page", "end", "finish"};
}

void CutWindowTest::printingTellsEveryFailure() {
    QFETCH(DeviceScript, script);
    QFETCH(QString, told);
    QFETCH(Calls, calls);
    testing_support::ScriptedTarget target(script);
    QString message;
    try {
        printing::printSheets(target, {sheet(1), sheet(2)}, {"共用 2 张料板"});
    } catch (const estimate::RunTimeError& error) {
        message = QString::fromStdString(error.message());
    }
    QCOMPARE(message, told);
    QCOMPARE(::calls(script), calls);
    if (told.isEmpty()) {
        // Each sheet on a page of its own, under its caption, its pieces
        // labelled; the totals after the last.
        QStringList pages = {""};
        for (const std::string& call : script.calls) {
            if (call == "new page") {
                pages << "";
            } else if (call.starts_with("line ")) {
                pages.back() += QString::fromStdString(call.substr(5));
            }
        }
        QCOMPARE(
            pages,
            (QStringList{"第 1 张 1000 × 500 毫米：用料 24.0%，切 2 刀，共 700 毫米底面400 × 300",
                         "第 2 张 1000 × 500 毫米：用料 24.0%，切 2 刀，共 700 毫米底面400 × "
                         "300共用 2 张料板"}));
    }
}

// The stock starts as one row of 3660 x 2440; a row the plan would refuse is
// never listed (the box says why, the fields keep it); a row added or taken
// out plans again; a trim that leaves nothing says so and nothing is printed.
void CutWindowTest::theStockListIsPlannedAsTyped() {
    ui::FrmCut window(workedExample(true), {}, nullptr);
    QCOMPARE(window.List1->count(), 1);
    QCOMPARE(window.List1->item(0)->text(), QString("3660 × 2440 毫米，不限块数"));
    QCOMPARE(window.LabNote->text(), QString());
    QVERIFY(window.LabTotal->text().startsWith("共用 1 张料板，8.93 平方米"));
    QVERIFY(window.Command1->isEnabled());
    QVERIFY(!window.Com_Del->isEnabled());

    struct Row {
        const char* length;
        const char* width;
        const char* count;
        const char* told;
    };
    for (const Row& row :
         {Row{"", "800", "", "运行时错误：输入有误（料板的长不是数）"},
          Row{"1000", "0", "", "运行时错误：输入有误（料板的宽必须大于 0）"},
          Row{"1000", "800", "1.5", "运行时错误：输入有误（料板的块数必须是整数）"},
          Row{"1000", "800", "1", ""}}) {
        window.T_Len->setText(row.length);
        window.T_Wid->setText(row.width);
        window.T_Num->setText(row.count);
        QCOMPARE(pressAndRead(window.Com_Add), QString(row.told));
        QCOMPARE(window.T_Len->text(), QString(row.length));
    }
    QCOMPARE(window.List1->count(), 2);
    QCOMPARE(window.List1->item(1)->text(), QString("1000 × 800 毫米，1 块"));
    // The glass is more than the small sheet: one large sheet is less stock
    // than both.
    QCOMPARE(window.result().plan.sheets.size(), 1U);
    QCOMPARE(window.result().plan.sheets[0].length, 36600);

    window.List1->item(0)->setSelected(true);
    QVERIFY(window.Com_Del->isEnabled());
    QTest::keyClick(window.List1, Qt::Key_Delete);
    QCOMPARE(window.List1->count(), 1);
    QVERIFY(!window.Com_Del->isEnabled());
    // One sheet of 1000 x 800 holds less than the glass: the rest is listed.
    QVERIFY(window.LabTotal->text().contains("列出的料板已经用完"));

    // A trim that leaves nothing of the only row: it is named, and nothing is
    // planned or printed.
    window.T_Trim->setText("400");
    emit window.T_Trim->editingFinished();
    QCOMPARE(
        window.LabNote->text(),
        QString("运行时错误：输入有误（没有料板：请至少列出一种料板）；第 1 种料板（1000 × 800 "
                "毫米，1 块）去掉两边修边后什么也不剩，没有用"));
    QVERIFY(!window.Command1->isEnabled());
}

// Before 确定 the panels are not in the plan yet, and a line says so. 打印
// prints a page a sheet; without a printer it is the printer error.
void CutWindowTest::printingFromTheWindow() {
    DeviceScript script;
    ui::FrmCut window(
        workedExample(false),
        [&] { return std::make_unique<testing_support::ScriptedTarget>(script); }, nullptr);
    QCOMPARE(window.LabNote->text(),
             QString("五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸"));
    QCOMPARE(pressAndRead(window.Command1), QString());
    QCOMPARE(calls(script), (Calls{"open", "begin", "end", "finish"}));

    ui::FrmCut nowhere(workedExample(true), {}, nullptr);
    QCOMPARE(pressAndRead(nowhere.Command1), QString("运行时错误：打印机错误"));
}

// Ctrl+Shift+C copies every sheet and the totals as one picture, wherever
// the focus is; a plan of many sheets as one no larger than a phone's
// browser could make, all of it.
void CutWindowTest::theDrawingCopiesAsAPicture() {
    model::CutPieces many;
    many.panelsShown = true;
    many.pieces.push_back({"大板", 36590, 24390, 300});
    for (const auto& [glass, wide, tall] :
         {std::tuple{workedExample(true), 720, 480 + 40}, std::tuple{many, 0, 0}}) {
        ui::FrmCut window(glass, {}, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::clipboard()->clear();
        QTest::keyClick(window.T_Gap, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QImage picture = QApplication::clipboard()->image();
        QVERIFY(!picture.isNull());
        const QString size = QString("%1 x %2").arg(picture.width()).arg(picture.height());
        // A sheet of 3660 x 2440 drawn 720 pixels wide, its caption, the totals.
        QVERIFY2(picture.width() >= wide && picture.height() > tall, qPrintable(size));
        QVERIFY2(picture.height() <= cutplan::kLongestPictureSide &&
                     double(picture.width()) * picture.height() <= cutplan::kMostPicturePixels,
                 qPrintable(size));
        // The last sheet is in it: 300 sheets of 480 pixels, scaled down.
        QVERIFY2(glass.pieces.size() != 1 || picture.height() > 30000, qPrintable(size));
    }
}

QTEST_MAIN(CutWindowTest)
#include "cut_window_test.moc"
