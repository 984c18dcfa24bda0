#include "window_kit/list_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>

namespace kit {

QStringList listLines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) {
        lines << list.item(i)->text();
    }
    return lines;
}

void copyListText(const QListWidget& list) {
    // The clipboard gives each platform its own line ends.
    QGuiApplication::clipboard()->setText(listLines(list).join(u'\n'));
}

}  // namespace kit
