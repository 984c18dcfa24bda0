#pragma once

class QListWidget;
class QPushButton;

namespace kit {

// The button that takes a list's selected line out: off, and heard as
// unavailable, while no line is selected (the selection, not the current
// line: a list that takes the focus by Tab marks a current line no one
// chose), and pressed by the Delete key in the list.
void wireRemoval(QListWidget& list, QPushButton& button);

}  // namespace kit
