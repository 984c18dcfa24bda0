/*
 * Drives the main window through its real widgets and holds it to model::Form1Model and to the
 * sessions compiled into the suite. Each test slot gets a freshly shown form from
 * testing_support::shownForm, whose printer appends every printed document to `printed`. The
 * session test replays every session on both the widgets and a model side by side, comparing
 * boxes, preview and reference lines, cut plan texts, printed lines and every field after each
 * click. The other slots check start state, banner pixels and fonts, window size and centring, tab
 * order, inert Enter and Escape, the homepage link, Chinese toolkit texts and exit. main installs
 * the Chinese toolkit texts before any test runs.
 */
#include "ui/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>
#include <vector>

#include "support/modal_driver.h"
#include "support/recorded_form.h"
#include "support/recording_printer.h"
#include "support/sessions.h"
#include "support/worked_example.h"
#include "ui/cut_window.h"
#include "ui/preview_window.h"
#include "window_kit/qt_translation.h"

using testing_support::ModalDriver;
using testing_support::RecordingPrinter;

// Receives the addresses the homepage link asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    // Every address handed to the slot, in order; the link test expects exactly one.
    QList<QUrl> opened;
  public slots:
    // Found by its name: setUrlHandler is given the string "open", so renaming this slot breaks
    // the link test.
    void open(const QUrl& url) { opened.append(url); }
};

class Form1Test : public QObject {
    Q_OBJECT

  private:
    // Replaced before each slot by init and dropped in cleanup; the session test also calls init
    // itself, so reassigning here destroys the previous form.
    std::unique_ptr<ui::Form1> form;
    // Cleared by init, so printed.back() is always the latest document of the current form.
    std::vector<RecordingPrinter::Document> printed;

    const std::vector<testing_support::SessionStep>& workedExample() const {
        // session throws std::runtime_error if no session carries this name.
        return testing_support::session("worked-example").steps;
    }

    // The size captions first, then the totals; startState expects eight texts in all, three "0"
    // then five empty.
    QStringList captions() const {
        QStringList out;
        for (const QLabel* l : form->LabSize) {
            out << l->text();
        }
        for (const QLabel* l : form->Label_HeJi) {
            out << l->text();
        }
        return out;
    }

  private slots:
    // QtTest runs this before every test slot, so no slot sees another's typing or printing.
    void init() {
        printed.clear();
        form = testing_support::shownForm(&printed);
        QVERIFY(form);
    }
    void cleanup() { form.reset(); }

    void startState() {
        for (QLineEdit* f : {form->T_Main[0], form->T_Main[1], form->T_Main[2], form->Text1,
                             form->T_mb, form->Text3, form->Text4, form->T_FU[0], form->T_FU[1]}) {
            QCOMPARE(f->text(), QString("0"));
        }
        QCOMPARE(form->Text2->text(), QString("5"));
        QCOMPARE(form->T_FU[2]->text(), QString("1"));
        QCOMPARE(captions(), QStringList({"0", "0", "0", "", "", "", "", ""}));
        QCOMPARE(form->List1->count(), 0);
        QCOMPARE(int(form->plateTable().count()), 0);
        QCOMPARE(form->focusWidget(), form->T_Main[0]);
        QCOMPARE(form->windowTitle(), QString("Quillmere"));
        QVERIFY(!form->windowIcon().isNull());
    }

    // What the banner looks like on screen: grey, the title bold and italic in a
    // CJK face, the unit red and the homepage link green, the grey showing
    // through behind every label.
    void looksOfTheBannerAndLabels() {
        // The grabbed image is in the form's coordinates, which is why inWindow maps each child's
        // origin onto the form.
        const QImage shot = form->grab().toImage();
        const auto inWindow = [&](QWidget* w) {
            return QRect(w->mapTo(form.get(), QPoint()), w->size());
        };
        // Visits every pixel of the area, right and bottom edges included, and adds the
        // predicate's bool as 0 or 1.
        const auto count = [&](const QRect& area, auto&& wanted) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    n += wanted(QColor(shot.pixel(x, y)));
                }
            }
            return n;
        };
        const QColor grey(224, 224, 224);
        const QRect banner = inWindow(form->Picture1).intersected(form->rect());
        // Two pixels in from the banner's corner, away from any edge drawing.
        QCOMPARE(QColor(shot.pixel(banner.right() - 2, banner.bottom() - 2)), grey);
        // The title is shorter than its label: the banner shows at its end.
        const QRect title = inWindow(form->Label11);
        QCOMPARE(QColor(shot.pixel(title.right() - 2, title.center().y())), grey);

        // Loose thresholds, so antialiased text still counts as red or green while the grey
        // background counts as neither.
        const auto red = [](const QColor& c) {
            return c.red() > 180 && c.green() < 90 && c.blue() < 90;
        };
        const auto green = [](const QColor& c) {
            return c.green() > 90 && c.red() < 60 && c.blue() < 60;
        };
        QVERIFY(count(inWindow(form->Label2), red) > 20);
        QCOMPARE(count(inWindow(form->Label2), green), 0);
        QVERIFY(count(inWindow(form->Label24), green) > 20);
        QCOMPARE(count(inWindow(form->Label24), red), 0);

        // 黑体 is rarely installed here: the title falls back to a CJK face.
        const QFontInfo face(form->Label11->font());
        QVERIFY2(
            face.family().contains("CJK") || face.family() == "SimHei" || face.family() == "黑体",
            qPrintable(face.family()));
        QVERIFY(face.bold() && face.italic());
        QCOMPARE(face.pointSize(), 12);
        QVERIFY(QFontInfo(form->Label24->font()).bold());
        QCOMPARE(form->Label11->text(), QString(" Quillmere"));
        QCOMPARE(form->Label24->cursor().shape(), Qt::ArrowCursor);
    }

    void windowIsCentredAtItsClientSize() {
        QCOMPARE(form->size(), QSize(694, 527));
        const QRect screen = form->screen()->availableGeometry();
        // Centred before the frame exists: off by at most the frame's border.
        const QMargins frame = form->windowHandle()->frameMargins();
        // For example, frame margins of 4 left and 30 top give a slack of 31 pixels.
        const int slack = 1 + qMax(frame.left(), frame.top());
        QVERIFY(qAbs(form->geometry().center().x() - screen.center().x()) <= slack);
        QVERIFY(qAbs(form->geometry().center().y() - screen.center().y()) <= slack);
    }

    // "安全参考" and "开料图" last, after the eighteen the window was laid out with.
    void tabVisitsTheTwentyControlsAndWraps() {
        // The first control is repeated at the end, so twenty Tab presses must wrap back to it;
        // the backward loop starts at the second to last entry and walks Shift+Tab back to index
        // 0.
        const QList<QWidget*> order = {
            form->T_Main[0], form->T_Main[1], form->T_Main[2], form->T_FU[0],   form->T_FU[1],
            form->T_FU[2],   form->Command1,  form->List1,     form->Picture1,  form->T_mb,
            form->Text1,     form->Text2,     form->Com_Count, form->Com_Print, form->Command5,
            form->Text3,     form->Text4,     form->Command2,  form->Com_Safe,  form->Com_Cut,
            form->T_Main[0]};
        form->T_Main[0]->setFocus();
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        for (int i = order.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
    }

    void enterRunsNothingAndEscapeClosesNothing() {
        std::vector<testing_support::SessionStep> typed;
        // Only typing steps are kept, so no button is pressed; the captions and the plate list
        // must stay at their start values afterwards.
        std::copy_if(workedExample().begin(), workedExample().end(), std::back_inserter(typed),
                     [](const auto& step) { return step.verb == "type"; });
        testing_support::playSession(*form, typed);
        for (QLineEdit* f : {form->T_Main[0], form->Text4, form->T_FU[2]}) {
            f->setFocus();
            QTest::keyClick(f, Qt::Key_Return);
            QTest::keyClick(f, Qt::Key_Enter);
            QTest::keyClick(f, Qt::Key_Escape);
        }
        // Escape is also sent to the window itself, which must remain visible.
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QCOMPARE(captions(), QStringList({"0", "0", "0", "", "", "", "", ""}));
        QCOMPARE(form->List1->count(), 0);
    }

    // Each session through the widgets: every box, caption, plate line and
    // report line the window shows, and every line it prints, is what its
    // model writes for the fields as the window holds them, a failure part way
    // included; a press loses nothing typed, and each preview is fresh.
    void eachSessionShowsAndPrintsWhatTheModelWrites() {
        const auto control = [&](const std::string& name) {
            // A model field name is also the widget's objectName, so the same name finds both.
            return form->findChild<QWidget*>(QString::fromStdString(name));
        };
        for (const testing_support::Session& session : testing_support::sessions()) {
            // A fresh form and an empty printed list for each session.
            init();
            model::Form1Model model;
            QStringList expected, previewed;
            // The first callback sees each dialog a click opens, the second runs after each step;
            // the returned list is compared below with the errors the model reports.
            const QStringList shown = testing_support::playSession(
                *form, session.steps,
                [&](QDialog* window) {
                    // The cut plan's note and totals, on the stock it starts with.
                    if (const auto* cut = qobject_cast<ui::FrmCut*>(window)) {
                        // The note only when there is one, then the totals line by line, matching
                        // the order in which the model side builds its lines.
                        if (!cut->LabNote->text().isEmpty()) {
                            previewed << cut->LabNote->text();
                        }
                        previewed << cut->LabTotal->text().split('\n');
                        return;
                    }
                    // The preview's lines, printed; the reference's, a marked one in red.
                    const auto* list = window->findChild<QListWidget*>("List1");
                    for (int i = 0; i < list->count(); ++i) {
                        const bool red = list->item(i)->foreground().color() == Qt::red;
                        previewed << (red ? "! " : "") + list->item(i)->text();
                    }
                    if (auto* preview = qobject_cast<ui::FrmPrint*>(window)) {
                        // Pressing 打印 here is what puts a document into printed for the check
                        // further down.
                        QTest::mouseClick(preview->Command1, Qt::LeftButton);
                    }
                },
                [&](const testing_support::SessionStep& step) {
                    if (step.verb == "select") {
                        // The step's text is the row, from 0; std::stoul throws if it is not a
                        // number.
                        model.select(std::stoul(step.text));
                        return;
                    }
                    // "type" and "paste" both just set the field on the model.
                    if (step.verb != "click") {
                        model.setField(step.control, step.text);
                        return;
                    }
                    const model::Form1Model::Clicked clicked = model.click(step.control);
                    // An empty error adds nothing; otherwise exactly one expected box text.
                    expected << testing_support::qStrings(clicked.error.empty()
                                                              ? std::vector<std::string>{}
                                                              : std::vector{clicked.error});
                    std::vector<std::string> lines =
                        clicked.report.value_or(std::vector<std::string>{});
                    for (const estimate::ReferenceLine& line :
                         clicked.reference.value_or(std::vector<estimate::ReferenceLine>{})) {
                        lines.push_back((line.marked ? "! " : "") + line.text);
                    }
                    if (clicked.cut) {
                        const auto plan = model::CutPlanModel().plan(*clicked.cut);
                        const std::string& said = plan.message();
                        if (!said.empty()) {
                            lines.push_back(said);
                        }
                        lines.insert(lines.end(), plan.totals.begin(), plan.totals.end());
                    }
                    // previewed holds only what windows opened by this click showed, so a click
                    // that opens nothing must leave the model's lines empty too.
                    QCOMPARE(previewed, testing_support::qStrings(lines));
                    for (int i = 0; clicked.report && i < previewed.size(); ++i) {
                        QCOMPARE(printed.back()[i], (RecordingPrinter::Line{0, 500, 1000 + 350 * i,
                                                                            (*clicked.report)[i]}));
                    }
                    // Emptied so the next click's windows are compared on their own.
                    previewed.clear();
                    // Every field and caption as the model holds it: nothing typed lost.
                    for (const auto* names : {&model.fields(), &model.results()}) {
                        for (const std::string& name : *names) {
                            QCOMPARE(control(name)->property("text").toString().toStdString(),
                                     model.text(name));
                        }
                    }
                });
            QCOMPARE(shown, expected);
            QStringList listed;
            for (int i = 0; i < form->List1->count(); ++i) {
                listed << form->List1->item(i)->text();
            }
            QCOMPARE(listed, testing_support::qStrings(model.List1()));
            QCOMPARE(int(form->plateTable().count()), int(model.List1().size()));
            // The last plate line is current; with an empty list both sides are -1.
            QCOMPARE(form->List1->currentRow(), form->List1->count() - 1);
        }
    }

    void homepageLinkOpensTheAddress() {
        UrlCatcher catcher;
        // Routes https addresses to the catcher instead of the desktop; unset right after so later
        // slots open nothing.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QTest::mouseClick(form->Label24, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened[0].host(), QString("quillmere.example.org"));
        QVERIFY(form->Label24->text().endsWith("quillmere.example.org"));
        QVERIFY(!form->Label24->font().underline());
    }

    // The toolkit's own texts read in Chinese under any locale (ctest runs this
    // suite with LANG=C); the shortcuts keep their usual keys.
    void toolkitTextsAreChinese() {
        QMessageBox box(QMessageBox::Critical, "Quillmere", "", QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QString("确定"));
        // createStandardContextMenu hands the menu to the caller, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(form->T_Main[0]->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                // The part before the tab is the action's text; the shortcut follows the tab.
                texts << action->text().section('\t', 0, 0);
                // Two Latin letters in a row mean an untranslated word; a single letter is
                // allowed.
                QVERIFY2(!texts.last().contains(QRegularExpression("[a-zA-Z]{2}")),
                         qPrintable(action->text()));
            }
        }
        QVERIFY2(texts.size() >= 7, qPrintable(texts.join(", ")));
        // The first action's shortcut must read as the platform's own text for Undo.
        QCOMPARE(menu->actions().first()->text().section('\t', 1),
                 QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
    }

    void exitClosesAtOnceWithoutAQuestion() {
        // Every worked example step but the last, so the fields hold typed values when exit is
        // pressed.
        testing_support::playSession(*form, {workedExample().begin(), workedExample().end() - 1});
        ModalDriver noQuestion([](QWidget* modal) { modal->close(); }, 2000);
        QTest::mouseClick(form->Command5, Qt::LeftButton);
        // acted() being false means no modal came up for the driver to close.
        QVERIFY(!noQuestion.acted());
        QVERIFY(!form->isVisible());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without this, closing the form in the exit test would quit the application and stop the
    // remaining slots.
    app.setQuitOnLastWindowClosed(false);
    // A non-zero exit instead of running slots, since toolkitTextsAreChinese and every Chinese box
    // text depend on these texts.
    if (!kit::installQtChineseTexts(app)) {
        return 1;
    }
    Form1Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_test.moc"
