#pragma once

#include <span>

#include "model/layout_table.h"

namespace model {

// The print preview, the window's and the page's: the report's list, "打印" and
// "关闭", and the page's own ways out of it (the window copies from its menu).
std::span<const ControlSpec> frmPrintControls();

constexpr const char* kFrmPrintCaption = "打印预览";
constexpr int kFrmPrintWidth = 9045;  // client area, twips
constexpr int kFrmPrintHeight = 6300;

}  // namespace model
