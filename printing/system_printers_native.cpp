/*
 * Every call takes a new target from QtPrinter::defaultPrinter().
 */
#include "printing/qt_printer.h"
#include "printing/system_printers.h"

namespace printing {

TargetFactory systemTargets() {
    return []() -> std::unique_ptr<PaintTarget> { return QtPrinter::defaultPrinter(); };
}

}  // namespace printing
