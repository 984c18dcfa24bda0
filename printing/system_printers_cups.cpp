/*
 * Every call makes a fresh CupsPrinter to paint on.
 */
#include "printing/cups_printer.h"
#include "printing/system_printers.h"

namespace printing {

TargetFactory systemTargets() {
    return []() -> std::unique_ptr<PaintTarget> { return std::make_unique<CupsPrinter>(); };
}

}  // namespace printing
