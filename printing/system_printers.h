#pragma once

#include <functional>
#include <memory>

#include "printing/paint_target.h"
#include "report/line_printer.h"

namespace printing {

// What a press of a window's "打印" paints on: a target made for the
// system's default printer as it is at that moment. Which print system that
// is depends on the platform the program was built for.
using TargetFactory = std::function<std::unique_ptr<PaintTarget>()>;
TargetFactory systemTargets();

// The printers the preview's "打印" prints the report on: the report's one
// painter on a target of systemTargets().
report::PrinterFactory systemPrinters();

}  // namespace printing
