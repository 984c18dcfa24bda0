// The cut plan's window: the stock list and its fields along the top, the
// trim and the gap under them, the sheets drawn below, the totals under the
// drawing, "打印" and "关闭" at the bottom right.
#include "model/dialog_layouts.h"

#include <array>

namespace model {
namespace {

using K = ControlKind;
using R = Role;

constexpr std::array kControls = {
    ControlSpec{"Label1", -1, K::Label, nullptr, "料板：", 240, 180, 2400, 315, 20, nullptr,
                R::Names, "List1"},
    ControlSpec{"List1", -1, K::ListBox, nullptr, nullptr, 240, 480, 4200, 1380, 0, "料板"},
    ControlSpec{"Label2", -1, K::Label, nullptr, "长（毫米）：", 4680, 540, 1140, 315, 21, nullptr,
                R::Names, "T_Len"},
    ControlSpec{"T_Len", -1, K::TextBox, nullptr, "", 5820, 480, 1080, 375, 1, "料板的长（毫米）",
                R::Field},
    ControlSpec{"Label3", -1, K::Label, nullptr, "宽（毫米）：", 7080, 540, 1140, 315, 22, nullptr,
                R::Names, "T_Wid"},
    ControlSpec{"T_Wid", -1, K::TextBox, nullptr, "", 8220, 480, 1080, 375, 2, "料板的宽（毫米）",
                R::Field},
    ControlSpec{"Label4", -1, K::Label, nullptr, "块数：", 9480, 540, 660, 315, 23, nullptr,
                R::Names, "T_Num"},
    ControlSpec{"T_Num", -1, K::TextBox, nullptr, "", 10140, 480, 1380, 375, 3,
                "料板块数（空着为不限）", R::Field},
    ControlSpec{"Com_Add", -1, K::CommandButton, nullptr, "增加", 4680, 1020, 975, 375, 4},
    ControlSpec{"Com_Del", -1, K::CommandButton, nullptr, "删除", 5760, 1020, 975, 375, 5, nullptr,
                R::Removes, "List1"},
    ControlSpec{"Label5", -1, K::Label, nullptr, "修边（毫米）：", 4680, 1530, 1380, 315, 24,
                nullptr, R::Names, "T_Trim"},
    ControlSpec{"T_Trim", -1, K::TextBox, nullptr, "0", 6060, 1470, 900, 375, 6,
                "修边（每边，毫米）", R::Field},
    ControlSpec{"Label6", -1, K::Label, nullptr, "刀缝（毫米）：", 7320, 1530, 1380, 315, 25,
                nullptr, R::Names, "T_Gap"},
    ControlSpec{"T_Gap", -1, K::TextBox, nullptr, "0", 8700, 1470, 900, 375, 7, "刀缝（毫米）",
                R::Field},
    // The note before 确定, or what is wrong with the stock as typed.
    ControlSpec{"LabNote", -1, K::Label, nullptr, "", 240, 1980, 11520, 315, 26, "提示",
                R::Emphasis},
    ControlSpec{"Picture1", -1, K::PictureBox, nullptr, nullptr, 240, 2340, 11520, 5460, 8,
                "开料图"},
    ControlSpec{"LabTotal", -1, K::Label, nullptr, "", 240, 7920, 11520, 720, 27, "合计"},
    ControlSpec{"Command1", -1, K::CommandButton, nullptr, "打印", 9120, 8880, 1095, 435, 9,
                nullptr, R::WindowOnly},
    ControlSpec{"Command2", -1, K::CommandButton, nullptr, "关闭", 10425, 8880, 1095, 435, 10},
};

}  // namespace

DialogLayout frmCutLayout() {
    return {"开料图", 12000, 9540, kControls};
}

}  // namespace model
