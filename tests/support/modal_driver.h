#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace testing_support {

// Acts on the next modal window as soon as it opens, from inside its event loop.
// A watchdog closes any modal window still open after the time limit and records
// it, so a test fails instead of hanging.
class ModalDriver {
  public:
    explicit ModalDriver(std::function<void(QWidget*)> action, int limitMs = 10000)
        : action_(std::move(action)), limitMs_(limitMs) {
        ++armed();
        clock_.start();
        QObject::connect(&poll_, &QTimer::timeout, [this] { tick(); });
        poll_.start(5);
    }
    ~ModalDriver() { --armed(); }

    // How many drivers wait for a window now.
    static int& armed() {
        static int count = 0;
        return count;
    }

    bool acted() const { return acted_; }
    bool timedOut() const { return timedOut_; }

  private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (clock_.elapsed() > limitMs_) {
            timedOut_ = true;
            poll_.stop();
            while (QWidget* open = QApplication::activeModalWidget()) {
                open->close();
                if (auto* dialog = qobject_cast<QDialog*>(open)) {
                    dialog->reject();
                }
            }
            return;
        }
        if (!acted_ && modal) {
            acted_ = true;
            action_(modal);
        }
    }

    std::function<void(QWidget*)> action_;
    int limitMs_;
    QTimer poll_;
    QElapsedTimer clock_;
    bool acted_ = false;
    bool timedOut_ = false;
};

// Fails the running test at once when a modal window or a menu opens that no
// driver waits for (a refused plate's box, a menu opened by mistake), and
// closes it: the test goes on to its end instead of waiting out its time limit.
class UnexpectedWindows {
  public:
    UnexpectedWindows() {
        QObject::connect(&poll_, &QTimer::timeout, [] {
            QWidget* open = QApplication::activeModalWidget();
            if ((open = open ? open : QApplication::activePopupWidget()) && !ModalDriver::armed()) {
                const auto* box = qobject_cast<QMessageBox*>(open);
                const QString what = box ? box->text() : open->metaObject()->className();
                open->close();
                QTest::qFail(qPrintable("an unexpected window opened: " + what), __FILE__,
                             __LINE__);
            }
        });
        poll_.start(5);
    }

  private:
    QTimer poll_;
};

}  // namespace testing_support
