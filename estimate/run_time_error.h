#pragma once

#include <stdexcept>
#include <string>

namespace estimate {

// The ways an operation can stop. Each carries the Chinese name the window
// shows in its error message. InvalidInput is the cut plan's: what it was
// asked to plan cannot be planned, and the detail says what.
enum class ErrorKind { TypeMismatch, Overflow, SubscriptOutOfRange, PrinterError, InvalidInput };

// "类型不匹配", "溢出", "下标越界", "打印机错误" or "输入有误".
const char* errorKindName(ErrorKind kind);

// The one exception type of the program. An operation that throws it stops at the
// failing step; whatever it wrote through its sink before that step stays written.
class RunTimeError : public std::runtime_error {
  public:
    explicit RunTimeError(ErrorKind kind);
    // With what the failing party said, e.g. the print system's reason.
    RunTimeError(ErrorKind kind, std::string detail);

    ErrorKind kind() const noexcept { return kind_; }
    const std::string& detail() const noexcept { return detail_; }

    // "运行时错误：" followed by the kind's name, the text of the message box; a
    // detail follows in brackets: "运行时错误：打印机错误（……）".
    std::string message() const;

  private:
    ErrorKind kind_;
    std::string detail_;
};

// What the error box says before the words of a failure that is no run-time
// error of an operation, on both faces (the page adds a script's own).
inline constexpr const char* kCalculatorFailed = "计算器出错：";

// Inside a catch block: the error box's message for whatever an operation
// threw, the same in the window and on the page: a run-time error's own
// message, anything else "计算器出错：" and what it says, so that no failure
// ends the program or passes in silence.
std::string failureMessage();

}  // namespace estimate
