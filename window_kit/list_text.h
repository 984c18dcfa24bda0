#pragma once

#include <QStringList>

class QListWidget;

namespace kit {

// Every line of a list, top to bottom: what the preview and the reference
// copy and draw, rather than the one line a list's own Ctrl+C would copy.
QStringList listLines(const QListWidget& list);

// Puts every line of the list on the clipboard as one text, a line each.
void copyListText(const QListWidget& list);

}  // namespace kit
