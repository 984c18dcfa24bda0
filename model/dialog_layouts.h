#pragma once

#include "model/layout_table.h"

namespace model {

// The print preview: the report's list, "打印" and "关闭", and the page's own
// ways out of it (the window copies from its menu).
DialogLayout frmPrintLayout();

// The safety and weight reference: its lines in a list and "关闭", and the
// page's own "复制文字" (the window copies with Ctrl+C).
DialogLayout frmSafeLayout();

// The cut plan: the stock list with its fields, 增加 and 删除, the trim and
// the gap, the note, the sheets drawn, the totals, and the window's own
// "打印" (the page shows the drawing as a picture) and "关闭".
DialogLayout frmCutLayout();

}  // namespace model
