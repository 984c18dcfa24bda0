#pragma once

#include <functional>
#include <string>

class QWidget;

namespace kit {

// The error box: a modal message box over `parent` with an operation's
// failure message ("运行时错误：类型不匹配"); returns when it is dismissed.
void showError(QWidget* parent, const std::string& message);

// Runs an operation of a window. Whatever it throws stops it where it stands,
// keeps what it wrote, and is shown in the error box in the words the model
// gives every failure, never ending the program. The fields keep everything
// typed.
void runOperation(QWidget* parent, const std::function<void()>& operation);

}  // namespace kit
