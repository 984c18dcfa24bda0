// The reference window's controls: the lines are long, so the list takes the
// window's width, "关闭" below it at the right.
#include "model/dialog_layouts.h"

#include <array>

namespace model {
namespace {

using K = ControlKind;

constexpr std::array kControls = {
    ControlSpec{"List1", -1, K::ListBox, nullptr, nullptr, 240, 240, 9720, 2760, 0,
                "安全与重量参考"},
    ControlSpec{"CopyText", -1, K::CommandButton, nullptr, "复制文字", 0, 0, 0, 0, 2, nullptr,
                Role::PageOnly},
    ControlSpec{"Command2", -1, K::CommandButton, nullptr, "关闭", 8865, 3180, 1095, 435, 1},
};

}  // namespace

DialogLayout frmSafeLayout() {
    return {"安全与重量参考", 10200, 3840, kControls};
}

}  // namespace model
