/*
 * Checks the key filter on a QLineEdit, and model::InputNumb, which decides for each character
 * code whether it passes. init builds a window with two fields, puts the filter on the first field
 * only, waits until the window is active and gives the first field focus. cleanup deletes the
 * window, and with it its children. The tests test each 16-bit code, typed keys, keys that carry
 * only text, input-method commits, editing keys, clipboard shortcuts and Tab; pasted text is shown
 * to pass unfiltered.
 */
#include "ui/key_filter.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>
#include <string>

#include "model/input_numb.h"

class KeyFilterTest : public QObject {
    Q_OBJECT

  private:
    // The window is the parent of both fields and of the filter, so deleting it in cleanup frees
    // all four.
    QWidget* window = nullptr;
    QLineEdit* field = nullptr;
    QLineEdit* other = nullptr;
    ui::KeyFilter* filter = nullptr;

    // An input method delivers composed text as a commit string, not as key events; this checks
    // that the filter catches that path too.
    void commit(const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(field, &event);
    }

  private slots:
    void init() {
        window = new QWidget;
        field = new QLineEdit(window);
        other = new QLineEdit(window);
        other->move(0, 40);
        filter = new ui::KeyFilter(window);
        field->installEventFilter(filter);
        window->show();
        window->activateWindow();
        // The window must be active before key clicks reach the focused field and before
        // focusWidget is compared.
        QVERIFY(QTest::qWaitForWindowActive(window));
        field->setFocus();
    }
    void cleanup() { delete window; }

    // Every one of the 65,536 codes against the rule written another way: a code
    // passes unchanged exactly when it is a digit, the point, backspace or enter
    // (13 of them), and becomes 0 otherwise; so a code swapped for another fails.
    void everyCodeFollowsTheRule() {
        // The thirteen accepted characters: ten digits, the point, backspace (8) and carriage
        // return (13).
        const std::string accepted = "0123456789.\b\r";
        int passed = 0;
        // The code > 0 && code < 128 test is needed because static_cast<char> wraps. Without it,
        // code 304 would become '0' (304 − 256 = 48) and would be counted as accepted.
        for (int code = -32768; code <= 32767; ++code) {
            const bool passes = code > 0 && code < 128 &&
                                accepted.find(static_cast<char>(code)) != std::string::npos;
            const std::int16_t want = passes ? static_cast<std::int16_t>(code) : 0;
            auto key = static_cast<std::int16_t>(code);
            // InputNumb takes the key by reference and may rewrite it, so both the rewritten key
            // and the return value must equal `want`.
            const std::int16_t returned = model::InputNumb(key);
            if (key != want || returned != want) {
                // Stops at the first code that goes wrong and names it, instead of logging 65,536
                // comparisons.
                QFAIL(qPrintable(
                    QString("%1 became %2, returned %3").arg(code).arg(key).arg(returned)));
            }
            passed += passes;
        }
        // Checks the rule written here as well: exactly 13 codes must pass.
        QCOMPARE(passed, 13);
    }

    void typedKeys() {
        for (const auto& [typed, left] : {std::pair{"12.5", "12.5"},
                                          {"-3", "3"},
                                          {"1,5", "15"},
                                          {"1e3", "13"},
                                          {"1 +2", "12"},
                                          {"1.2.3", "1.2.3"},
                                          {"abcXYZ", ""},
                                          {"!@#$%^&*()_=[]{};:'\"<>/?`~|\\", ""}}) {
            field->clear();
            QTest::keyClicks(field, typed);
            // The filter drops characters one at a time and does not check the shape of the
            // number. So "-3" loses its sign, and "1.2.3" keeps all of its points.
            QCOMPARE(field->text(), QString(left));
        }
    }

    // Control codes other than Backspace and Enter, and characters outside
    // ASCII, as a key brings them.
    void controlCodesAndNonAsciiCharactersAreDropped() {
        field->setText("7");
        field->end(false);
        for (const QString& text :
             {QString(QChar(1)), QString(QChar(7)), QString(QChar(0x0b)), QString(QChar(0x1f)),
              QString(QChar(0x7f)), QString("１"), QString("。"), QString("é"), QString("中"),
              QString::fromUtf8("\xF0\x9F\x90\x9F")}) {
            // Key_unknown with text carries the character only in the event's text, as a key the
            // platform cannot name would.
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, text, Qt::NoModifier);
        }
        QCOMPARE(field->text(), QString("7"));
    }

    void inputMethodCommitsAreFiltered() {
        field->clear();
        commit("１２");  // full-width digits from a Chinese input method
        QCOMPARE(field->text(), QString());
        commit("3");
        // The full-width point is dropped and the ASCII point is kept, so "4.5" is appended to the
        // "3".
        commit("4。.5");
        QCOMPARE(field->text(), QString("34.5"));
    }

    void backspaceEmptiesTheField() {
        field->setText("12");
        field->end(false);
        // Backspace is one of the accepted codes, so it still deletes.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString());
    }

    // Keys that carry no text, and the Ctrl shortcuts, must get through the filter to QLineEdit's
    // own editing and undo.
    void editingKeysAndShortcutsStillWork() {
        field->setText("123");
        field->end(false);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QString("23"));
        QTest::keyClick(field, Qt::Key_Right);
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);  // undo the delete
        QCOMPARE(field->text(), QString("123"));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("123"));
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field->text(), QString());
        // Pasted text is not filtered: the conversions judge it later.
        QApplication::clipboard()->setText("-1,5e3");
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QString("-1,5e3"));
    }

    void tabStillMovesTheFocus() {
        QCOMPARE(QApplication::focusWidget(), field);
        // Relies on init having focused `field`; Tab is not an accepted code, yet focus must still
        // move to `other`.
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), other);
        QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), field);
    }
};

QTEST_MAIN(KeyFilterTest)
#include "key_filter_test.moc"
