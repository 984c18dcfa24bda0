/*
 * Maps error kinds to the Chinese names shown to the user and builds the message-box text. It
 * serves the program's own errors directly and, through a rethrow, anything else an operation
 * threw.
 */
#include "estimate/run_time_error.h"

#include <utility>

namespace estimate {

const char* errorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::TypeMismatch:
            return "类型不匹配";
        case ErrorKind::Overflow:
            return "溢出";
        case ErrorKind::SubscriptOutOfRange:
            return "下标越界";
        case ErrorKind::PrinterError:
            return "打印机错误";
        case ErrorKind::InvalidInput:
            return "输入有误";
    }
    // Reached only for a value outside the enum's listed kinds.
    return "未知错误";
}

RunTimeError::RunTimeError(ErrorKind kind) : std::runtime_error(errorKindName(kind)), kind_(kind) {}

RunTimeError::RunTimeError(ErrorKind kind, std::string detail)
    : std::runtime_error(errorKindName(kind)), kind_(kind), detail_(std::move(detail)) {}

std::string RunTimeError::message() const {
    std::string text = std::string("运行时错误：") + errorKindName(kind_);
    if (!detail_.empty()) {
        text += "（" + detail_ + "）";
    }
    return text;
}

std::string failureMessage() {
    try {
        // Rethrows the exception being handled, so this must be called from inside a catch block;
        // with none active, std::terminate is called.
        throw;
    } catch (const RunTimeError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return std::string(kCalculatorFailed) + error.what();
    } catch (...) {
        return std::string(kCalculatorFailed) + "未知的错误";
    }
}

}  // namespace estimate
