#pragma once

#include <span>

#include "model/layout_table.h"

namespace model {

// The safety and weight reference, the window's and the page's: its lines in
// a list and "关闭", and the page's own "复制文字" (the window copies with
// Ctrl+C).
std::span<const ControlSpec> frmSafeControls();

constexpr const char* kFrmSafeCaption = "安全与重量参考";
constexpr int kFrmSafeWidth = 10200;  // client area, twips
constexpr int kFrmSafeHeight = 3840;

}  // namespace model
