// At a scale factor of 1, 1.5 or 2 (QT_SCALE_FACTOR): the window scaled, and
// every fixed caption whole.
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include "model/form1_layout.h"
#include "ui/form1.h"
#include "window_kit/caption_label.h"

class HighDpiTest : public QObject {
    Q_OBJECT

  private:
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();

  private slots:
    // The window that many times the size, each control at its place (twips
    // to pixels, nested frames added up) that many times, drawn at the
    // screen's resolution; each note and field label shows its whole caption,
    // fitted where its own font would not fit it, never below 8 points.
    void everythingIsScaledAndEveryFixedCaptionWhole() {
        QVERIFY2(factor >= 1, "run with QT_SCALE_FACTOR set");
        ui::Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowHandle()->devicePixelRatio(), factor);
        QCOMPARE(form.size(), QSize(694, 527));  // in device-independent pixels
        // Frame2 (3900, 2520) + Frame3 (360, 180) + T_FU(2) (780, 1140) twips.
        QCOMPARE(QRect(form.T_FU[2]->mapTo(&form, QPoint()), form.T_FU[2]->size()),
                 QRect(336, 256, 61, 21));
        QCOMPARE(form.Label_HeJi[4]->mapTo(&form, QPoint()), QPoint(328, 428));
        QCOMPARE(form.grab().size(), (QSizeF(694, 527) * factor).toSize());
        int captions = 0;
        for (const model::ControlSpec& entry : model::form1Controls()) {
            const auto* label = form.findChild<kit::CaptionLabel*>(
                QString::fromStdString(model::controlName(entry)));
            if (label && entry.role != model::Role::Result) {
                QVERIFY2(label->showsWhole() && label->shownFont().pointSizeF() >= 8,
                         qPrintable(label->objectName() + " is cut off"));
                ++captions;
            }
        }
        QCOMPARE(captions, 27);
        // A caption that no size fits keeps 8 points, and is not taken for whole.
        kit::CaptionLabel tight(QStringLiteral("这段说明远远长于它的位置"), &form);
        tight.setGeometry(0, 0, 20, 10);
        QCOMPARE(tight.shownFont().pointSizeF(), 8.0);
        QVERIFY(!tight.showsWhole());
    }
};

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
