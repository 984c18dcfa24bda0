/*
 * The main window builds its controls from the layout table, wires each one by its role, gives it
 * its look, and then registers as the model's view so that captions and plate lines appear as the
 * model writes them. A button click hands the fields' texts to the model, runs the operation
 * there, and opens whichever result the click yields: the error box, the safety reference, the cut
 * plan or the print preview. The listedByHand_ flag separates the user's selection changes in the
 * plate list from those the window makes itself, and only the user's own changes move a plate's
 * texts into the fields.
 */
#include "ui/form1.h"

#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "model/estimate_address.h"
#include "model/form1_layout.h"
#include "model/homepage.h"
#include "ui/cut_window.h"
#include "ui/preview_window.h"
#include "ui/program_icon.h"
#include "ui/safety_window.h"
#include "window_kit/list_removal.h"
#include "window_kit/run_time_message.h"

namespace ui {
namespace {

using model::Role;

QString fromUtf8(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

Form1::Form1(report::PrinterFactory printers, std::string pageAddress, QWidget* parent)
    : QWidget(parent),
      keyFilter_(this),
      printers_(std::move(printers)),
      pageAddress_(std::move(pageAddress)) {
    setWindowTitle(QStringLiteral("Quillmere"));
    setWindowIcon(programIcon());
    // A 9-point face of the default font: the captions were laid out for it.
    QFont base = font();
    base.setPointSize(9);
    // The font is set before the layout is built, so the controls created there inherit the
    // 9-point size.
    setFont(base);
    layout_ = kit::buildLayout(this, model::form1Controls(), model::form1Lines());
    findControls();
    applyRoles();
    applyLooks();
    // The view is registered only after the controls exist, because the model's callbacks write
    // into them.
    model_.setView(this);
    kit::sizeAndCentre(this, model::kForm1Width, model::kForm1Height);
    T_Main[0]->setFocus();
}

void Form1::findControls() {
    // The loop bounds match the sizes of the arrays they fill.
    for (int i = 0; i < 3; ++i) {
        T_Main[i] = layout_.get<QLineEdit>("T_Main", i);
        T_FU[i] = layout_.get<QLineEdit>("T_FU", i);
        LabSize[i] = layout_.get<kit::CaptionLabel>("LabSize", i);
    }
    for (int i = 0; i < 5; ++i) {
        Label_HeJi[i] = layout_.get<kit::CaptionLabel>("Label_HeJi", i);
    }
    T_mb = layout_.get<QLineEdit>("T_mb");
    Text1 = layout_.get<QLineEdit>("Text1");
    Text2 = layout_.get<QLineEdit>("Text2");
    Text3 = layout_.get<QLineEdit>("Text3");
    Text4 = layout_.get<QLineEdit>("Text4");
    Command1 = layout_.get<QPushButton>("Command1");
    Command2 = layout_.get<QPushButton>("Command2");
    Com_Count = layout_.get<QPushButton>("Com_Count");
    Com_Print = layout_.get<QPushButton>("Com_Print");
    Com_Safe = layout_.get<QPushButton>("Com_Safe");
    Com_Cut = layout_.get<QPushButton>("Com_Cut");
    Com_Del = layout_.get<QPushButton>("Com_Del");
    Command5 = layout_.get<QPushButton>("Command5");
    List1 = layout_.get<QListWidget>("List1");
    Picture1 = layout_.get<QWidget>("Picture1");
    Label11 = layout_.get<QLabel>("Label11");
    Label2 = layout_.get<QLabel>("Label2");
    Label24 = layout_.get<QLabel>("Label24");
}

void Form1::applyRoles() {
    for (const model::ControlSpec& entry : model::form1Controls()) {
        QWidget* widget = layout_.get<QWidget>(entry.name, entry.index);
        const std::string control = model::controlName(entry);
        switch (entry.role) {
            // Once unparented, the widget is owned by unseen_, which deletes it with the window.
            case Role::UnseenResult:
                // Off the window nothing can reach it, a screen reader included.
                widget->setParent(nullptr);
                unseen_.emplace_back(widget);
                break;
            case Role::Field:
                widget->installEventFilter(&keyFilter_);
                break;
            case Role::Link:
                widget->installEventFilter(this);
                break;
            case Role::Names: {
                // A screen reader names a field, or the list, by the label beside it.
                QWidget* named = layout_.get<QWidget>(entry.names);
                // A label is made a buddy only when its field or list can take focus, because the
                // buddy exists to move focus there.
                if (named->focusPolicy() != Qt::NoFocus) {
                    static_cast<QLabel*>(widget)->setBuddy(named);
                }
                break;
            }
            case Role::Close:
                connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                        &QWidget::close);
                break;
            case Role::Removes:
                // The list is the one named in the entry; the button both removes the line and
                // runs its operation in the model.
                wireRemoval(static_cast<QPushButton*>(widget),
                            layout_.get<QListWidget>(entry.names), control);
                break;
            default:
                // Only buttons whose operation the model knows are connected; any other entry here
                // is left unwired.
                if (model::Form1Model::operates(control)) {
                    connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                            [this, control] { click(control); });
                }
                break;
        }
    }
}

void Form1::applyLooks() {
    for (const model::ControlSpec& entry : model::form1Controls()) {
        QWidget* widget = layout_.get<QWidget>(entry.name, entry.index);
        auto* label = qobject_cast<QLabel*>(widget);
        if (entry.kind == model::ControlKind::PictureBox) {
            // The banner: a grey strip whose labels show it through, one line each.
            QPalette banner = widget->palette();
            banner.setColor(QPalette::Window, QColor(224, 224, 224));
            widget->setPalette(banner);
            for (QLabel* shown :
                 widget->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
                // With autofill off, each label shows the strip's grey instead of its own
                // background.
                shown->setAutoFillBackground(false);
                shown->setWordWrap(false);
            }
        } else if (entry.role == Role::Heading) {
            QFont title = font();
            // 黑体 where the system has it, else a CJK sans-serif that shows the same text.
            title.setFamilies({QStringLiteral("黑体"), QStringLiteral("SimHei"),
                               QStringLiteral("Noto Sans CJK SC"), title.family()});
            title.setPointSize(12);
            title.setBold(true);
            title.setItalic(true);
            label->setFont(title);
        } else if (entry.role == Role::Emphasis) {
            QPalette red = label->palette();
            red.setColor(QPalette::WindowText, QColor(255, 0, 0));
            label->setPalette(red);
        } else if (entry.role == Role::Link) {
            QFont link = font();
            // The default family comes last, as the fallback.
            link.setFamilies({QStringLiteral("MS Sans Serif"), link.family()});
            link.setPointSizeF(8.25);
            link.setBold(true);
            link.setUnderline(false);
            label->setFont(link);
            QPalette green = label->palette();
            green.setColor(QPalette::WindowText, QColor(0, 128, 0));
            label->setPalette(green);
            // Only the host part of the homepage address is shown, after the greeting, without its
            // scheme or path.
            label->setText(QString::fromUtf8(model::kHomepageGreeting) +
                           QUrl(QString::fromUtf8(model::kHomepageUrl)).host());
        }
    }
}

void Form1::wireRemoval(QPushButton* button, QListWidget* list, const std::string& control) {
    kit::wireRemoval(*list, *button);
    connect(button, &QPushButton::clicked, this, [this, control] { click(control); });
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
        // The first selected row, or nullopt when nothing is selected.
        const QModelIndexList chosen = list->selectionModel()->selectedRows();
        const std::optional<std::size_t> line =
            chosen.isEmpty()
                ? std::nullopt
                : std::optional<std::size_t>(static_cast<std::size_t>(chosen[0].row()));
        if (listedByHand_) {
            // A line chosen by hand puts its plate's texts into the plate's fields.
            handOverFields();
            model_.select(line);
            showFields();
        } else {
            // A selection the window made itself reaches the model without touching the fields.
            model_.setSelected(line);
        }
    });
}

void Form1::handOverFields() {
    for (const std::string& field : model_.fields()) {
        model_.setField(field, layout_.get<QLineEdit>(field.c_str())->text().toStdString());
    }
}

void Form1::showFields() {
    for (const std::string& field : model_.fields()) {
        auto* edit = layout_.get<QLineEdit>(field.c_str());
        const QString text = fromUtf8(model_.text(field));
        // A field whose text already matches is left untouched, its cursor included.
        if (edit->text() != text) {
            edit->setText(text);
        }
    }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the banner's link opens the homepage, and the event is
    // consumed.
    if (watched == Label24 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label24_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::click(const std::string& control) {
    kit::runOperation(this, [&] {
        // The operation always sees the fields as they are on screen.
        handOverFields();
        const model::Form1Model::Clicked clicked = model_.click(control);
        // The checks run in a fixed order, and each ends the click, so one click shows at most one
        // window.
        if (!clicked.error.empty()) {
            kit::showError(this, clicked.error);
            return;
        }
        if (clicked.reference) {
            FrmSafe(*clicked.reference, this).exec();
            return;
        }
        if (clicked.cut) {
            FrmCut(*clicked.cut, sheetPrinters_, this).exec();
            return;
        }
        if (!clicked.report) {
            return;
        }
        // The plate list ends with its last line selected, as when the lines
        // were read by selecting each in turn; the fields keep their texts.
        if (List1->count() > 0) {
            // The flag is lowered around setCurrentRow so that this selection goes to the model
            // through setSelected and the fields keep their texts.
            listedByHand_ = false;
            List1->setCurrentRow(List1->count() - 1);
            listedByHand_ = true;
        }
        FrmPrint preview(printers_, this);
        for (const std::string& line : *clicked.report) {
            preview.addLine(line);
        }
        // Without a page address the preview gets no picture link.
        if (!pageAddress_.empty()) {
            preview.setPictureLink(
                model::pictureLink(pageAddress_, model_.snapshot(), *clicked.report, false));
        }
        preview.exec();
    });
}

void Form1::captionWritten(const std::string& control, const std::string& text) {
    // The caption goes to the label the model names, unseen ones included.
    layout_.get<kit::CaptionLabel>(control.c_str())->setResultText(fromUtf8(text));
}

void Form1::plateListed(const std::string& line) {
    List1->addItem(fromUtf8(line));
}

void Form1::plateRemoved(std::size_t line) {
    // The model has let go of the selection: so does the list, without a
    // line of its own choosing taking its place.
    listedByHand_ = false;
    // The flag stays down through takeItem as well, because removing the current line can itself
    // change the selection.
    delete List1->takeItem(static_cast<int>(line));
    List1->clearSelection();
    List1->setCurrentRow(-1);
    listedByHand_ = true;
}

void Form1::Label24_Click() {
    // A machine with no browser simply opens nothing; the link reports no error.
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(model::kHomepageUrl)));
}

}  // namespace ui
