// The main window's controls. The order of the fields, buttons and frames on the
// screen is not their focus order: the tab indexes give that.
#include "model/form1_layout.h"

#include <array>
#include <string_view>

#include "report/report.h"

namespace model {
namespace {

using K = ControlKind;
using R = Role;

// The window's control table, in the order Form1Model walks it: an index of -1 marks a lone
// control, and 0 or more marks an element of a control array, named "name(index)" by controlName.
// A Names entry points at its target by that same name, e.g. "T_Main(1)". Only Field and Result
// roles feed the model's field and result lists, in this order. So the results come out as
// LabSize(0..2), then Label_HeJi 0, 1, 3 and 4; Label_HeJi(2) is UnseenResult and never counts.
constexpr std::array kControls = {
    // A result caption no operation writes and no one sees: the window and the
    // page leave it out, so a screen reader meets no empty label.
    ControlSpec{"Label_HeJi", 2, K::Label, nullptr, "", 0, 0, 1815, 435, 45, nullptr,
                R::UnseenResult},
    // The banner strip starts 240 twips left of the window so it spans the width.
    ControlSpec{"Picture1", -1, K::PictureBox, nullptr, nullptr, -240, 0, 10635, 555, 18,
                "标题横幅：Quillmere 正式版1.01"},
    ControlSpec{"Label11", -1, K::Label, "Picture1", " Quillmere", 480, 180, 4155, 435, 33, nullptr,
                R::Heading},
    ControlSpec{"Label25", -1, K::Label, "Picture1", "（正式版1.01）", 2880, 240, 1695, 255, 58},
    ControlSpec{"Label2", -1, K::Label, "Picture1", "单位：公分（厘米）", 4740, 240, 1755, 375, 19,
                nullptr, R::Emphasis},
    ControlSpec{"Label24", -1, K::Label, "Picture1", nullptr, 7440, 180, 3075, 375, 57, nullptr,
                R::Link},
    ControlSpec{"Label19", -1, K::Label, nullptr,
                "注：本软件采用四面包底的做法设计鱼缸五面的尺寸。打印结果只供参考。其它拉筋和过滤用"
                "玻璃在'辅助板材'栏里输入。",
                480, 720, 9555, 315, 48},
    ControlSpec{"Label23", -1, K::Label, nullptr, "具体尺寸可参考鱼缸主体计算结果...........", 840,
                960, 9375, 255, 56},
    ControlSpec{"Frame4", -1, K::Frame, nullptr, nullptr, 480, 1200, 9555, 1155, 22,
                "单价与玻璃厚度"},
    ControlSpec{"Label6", -1, K::Label, "Frame4", "玻璃每平方米价格（元）：", 180, 300, 2295, 315,
                26, nullptr, R::Names, "Text1"},
    ControlSpec{"Text1", -1, K::TextBox, "Frame4", "0", 2340, 240, 735, 315, 24,
                "玻璃每平方米价格（元）", R::Field},
    ControlSpec{"Label7", -1, K::Label, "Frame4", "玻璃每米磨边价格（元）：", 3420, 300, 2175, 375,
                25, nullptr, R::Names, "T_mb"},
    ControlSpec{"T_mb", -1, K::TextBox, "Frame4", "0", 5580, 240, 675, 315, 23,
                "玻璃每米磨边价格（元）", R::Field},
    ControlSpec{"Label9", -1, K::Label, "Frame4", "玻璃厚度（毫米）：", 6840, 300, 1695, 375, 27,
                nullptr, R::Names, "Text2"},
    ControlSpec{"Text2", -1, K::TextBox, "Frame4", "5", 8520, 240, 735, 315, 28, "玻璃厚度（毫米）",
                R::Field},
    ControlSpec{"Label13", -1, K::Label, "Frame4", "玻璃胶每支价格：", 180, 720, 1635, 375, 35,
                nullptr, R::Names, "Text3"},
    ControlSpec{"Text3", -1, K::TextBox, "Frame4", "0", 1800, 720, 795, 315, 36, "玻璃胶每支价格",
                R::Field},
    ControlSpec{"Label14", -1, K::Label, "Frame4", "玻璃胶数量（支）：", 3420, 720, 1875, 315, 37,
                nullptr, R::Names, "Text4"},
    ControlSpec{"Text4", -1, K::TextBox, "Frame4", "0", 5160, 720, 795, 315, 38, "玻璃胶数量（支）",
                R::Field},
    ControlSpec{"Frame1", -1, K::Frame, nullptr, "鱼缸主体（厘米）", 480, 2520, 3315, 1935, 0},
    ControlSpec{"Label1", 0, K::Label, "Frame1", "长：", 240, 240, 675, 435, 1, nullptr, R::Names,
                "T_Main(0)"},
    ControlSpec{"Label1", 1, K::Label, "Frame1", "宽：", 1020, 240, 675, 435, 2, nullptr, R::Names,
                "T_Main(1)"},
    ControlSpec{"Label1", 2, K::Label, "Frame1", "高：", 1800, 240, 675, 435, 3, nullptr, R::Names,
                "T_Main(2)"},
    ControlSpec{"T_Main", 0, K::TextBox, "Frame1", "0", 240, 480, 675, 315, 4, "鱼缸主体 长",
                R::Field},
    ControlSpec{"T_Main", 1, K::TextBox, "Frame1", "0", 1020, 480, 675, 315, 5, "鱼缸主体 宽",
                R::Field},
    ControlSpec{"T_Main", 2, K::TextBox, "Frame1", "0", 1800, 480, 675, 315, 6, "鱼缸主体 高",
                R::Field},
    ControlSpec{"Command2", -1, K::CommandButton, "Frame1", "确定", 2520, 480, 615, 315, 49},
    ControlSpec{"Label20", -1, K::Label, "Frame1", "前后长面尺寸：", 300, 960, 1335, 375, 50,
                nullptr, R::Names, "LabSize(0)"},
    ControlSpec{"LabSize", 0, K::Label, "Frame1", "0", 1680, 960, 1515, 315, 53, "前后长面尺寸",
                R::Result},
    ControlSpec{"Label21", -1, K::Label, "Frame1", "左右短面尺寸：", 300, 1260, 1275, 375, 51,
                nullptr, R::Names, "LabSize(1)"},
    ControlSpec{"LabSize", 1, K::Label, "Frame1", "0", 1680, 1260, 1575, 315, 54, "左右短面尺寸",
                R::Result},
    ControlSpec{"Label22", -1, K::Label, "Frame1", "底面尺寸：", 300, 1560, 1095, 315, 52, nullptr,
                R::Names, "LabSize(2)"},
    ControlSpec{"LabSize", 2, K::Label, "Frame1", "0", 1680, 1560, 1575, 315, 55, "底面尺寸",
                R::Result},
    ControlSpec{"Frame2", -1, K::Frame, nullptr, "辅助板材（过滤、拉筋等用料）厘米", 3900, 2520,
                3255, 1935, 7},
    ControlSpec{"Frame3", -1, K::Frame, "Frame2", nullptr, 360, 180, 1935, 1635, 8, "辅助板材尺寸"},
    ControlSpec{"Label3", -1, K::Label, "Frame3", "长：", 240, 360, 375, 315, 9, nullptr, R::Names,
                "T_FU(0)"},
    ControlSpec{"T_FU", 0, K::TextBox, "Frame3", "0", 780, 300, 915, 315, 12, "辅助板材 长",
                R::Field},
    ControlSpec{"Label4", -1, K::Label, "Frame3", "宽：", 240, 780, 495, 495, 10, nullptr, R::Names,
                "T_FU(1)"},
    ControlSpec{"T_FU", 1, K::TextBox, "Frame3", "0", 780, 720, 915, 315, 13, "辅助板材 宽",
                R::Field},
    ControlSpec{"Label5", -1, K::Label, "Frame3", "块数：", 240, 1200, 615, 375, 11, nullptr,
                R::Names, "T_FU(2)"},
    ControlSpec{"T_FU", 2, K::TextBox, "Frame3", "1", 780, 1140, 915, 315, 14, "辅助板材 块数",
                R::Field},
    ControlSpec{"Command1", -1, K::CommandButton, "Frame2", "增加", 2460, 300, 735, 435, 15},
    // Takes the plate selected in the list out again: a plate typed wrong.
    ControlSpec{"Com_Del", -1, K::CommandButton, "Frame2", "删除", 2460, 840, 735, 435, 16, nullptr,
                R::Removes, "List1"},
    ControlSpec{"Label10", -1, K::Label, nullptr, "辅助板材列表：", 7320, 2580, 1335, 315, 21,
                nullptr, R::Names, "List1"},
    ControlSpec{"List1", -1, K::ListBox, nullptr, nullptr, 7320, 2880, 2655, 1230, 17,
                "辅助板材列表"},
    ControlSpec{"Com_Count", -1, K::CommandButton, nullptr, "开始计算", 480, 4740, 1875, 555, 29},
    ControlSpec{"Com_Print", -1, K::CommandButton, nullptr, "打印预览", 480, 5280, 1875, 555, 31},
    // The safety and weight reference, beside the estimate: near the end of the focus order.
    ControlSpec{"Com_Safe", -1, K::CommandButton, nullptr, "安全参考", 480, 5955, 1875, 375, 59},
    // The cut plan of the estimate's glass on the shop's stock, after it.
    ControlSpec{"Com_Cut", -1, K::CommandButton, nullptr, "开料图", 480, 6840, 1875, 375, 60},
    ControlSpec{"Command5", -1, K::CommandButton, nullptr, "关闭退出", 900, 6420, 975, 375, 32,
                nullptr, R::Close},
    ControlSpec{"Frame5", -1, K::Frame, nullptr, "计算结果", 2760, 4680, 7215, 2355, 30},
    ControlSpec{"Label15", -1, K::Label, "Frame5", "玻璃面积费用合计：", 300, 480, 1635, 495, 39,
                nullptr, R::Names, "Label_HeJi(0)"},
    ControlSpec{"Label_HeJi", 0, K::Label, "Frame5", "", 2160, 420, 3795, 435, 43,
                "玻璃面积费用合计", R::Result},
    ControlSpec{"Label16", -1, K::Label, "Frame5", "玻璃磨边费用合计：", 300, 840, 1755, 315, 40,
                nullptr, R::Names, "Label_HeJi(1)"},
    ControlSpec{"Label_HeJi", 1, K::Label, "Frame5", "", 2160, 780, 4395, 435, 44,
                "玻璃磨边费用合计", R::Result},
    ControlSpec{"Label17", -1, K::Label, "Frame5", "玻璃胶费用合计：", 300, 1200, 1575, 495, 41,
                nullptr, R::Names, "Label_HeJi(3)"},
    ControlSpec{"Label_HeJi", 3, K::Label, "Frame5", "", 2160, 1140, 4695, 435, 46,
                "玻璃胶费用合计", R::Result},
    ControlSpec{"Label18", -1, K::Label, "Frame5", "总费用合计：", 300, 1800, 1515, 315, 42,
                nullptr, R::Names, "Label_HeJi(4)"},
    ControlSpec{"Label_HeJi", 4, K::Label, "Frame5", "", 2160, 1740, 4635, 435, 47, "总费用合计",
                R::Result},
    ControlSpec{"Label12", -1, K::Label, nullptr, "计算结果仅供参考。", 2820, 7140, 2595, 315, 34},
    ControlSpec{"Label8", -1, K::Label, nullptr,
                "提示：输入框只接受数字和小数点；尺寸单位为厘米，玻璃厚度单位为毫米。", 120, 7620,
                10335, 435, 20},
};

// Drawn lines follow the same container rule as kControls: Line2 sits inside Frame5, and Line1,
// with nullptr, sits on the window itself.
constexpr std::array kLines = {
    LineSpec{"Line2", "Frame5", 300, 1680, 6960, 1680, 192, 192, 192},
    LineSpec{"Line1", nullptr, 0, 7560, 10380, 7560, 0, 0, 0},
};

// What the model asks of the table, checked as it is compiled: the panel sizes
// and the costs, as many of each as the report has lines for, and no other
// result; a label naming each.
constexpr std::size_t results(std::string_view name = {}) {
    // Runs at compile time through the static_asserts below, so the table must stay
    // constexpr-readable.
    std::size_t count = 0;
    for (const ControlSpec& entry : kControls) {
        // An empty NAME counts every Result. A given NAME compares the whole base name without the
        // index, so "LabSize" matches all three LabSize elements and only those. UnseenResult
        // entries are never counted.
        count += entry.role == R::Result && (name.empty() || entry.name == name) ? 1 : 0;
    }
    // With the table as it stands, this gives 3 for "LabSize", 4 for "Label_HeJi" and 7 with no
    // name.
    return count;
}
// Whether NAMES ("LabSize(0)", "Text1") is the name of ENTRY.
constexpr bool isNameOf(std::string_view names, const ControlSpec& entry) {
    // NAMES is compared against the name that controlName would build for ENTRY.
    const std::string_view name = entry.name;
    // Only one-digit elements (0 to 9) are matched. Any other index is treated as a lone control
    // and matches only if it is negative.
    if (entry.index < 0 || entry.index > 9) {
        // For a lone control, the names must equal the bare name exactly. An array element with
        // index 10 or more never matches anything.
        return entry.index < 0 && names == name;
    }
    // The expected suffix is built as three chars: '(' , the digit and ')'. There is no
    // terminating zero, and the length 3 is passed explicitly below.
    const char element[] = {'(', static_cast<char>('0' + entry.index), ')'};
    // Traced example: for LabSize index 2, "LabSize(2)" has length 10 = 7 + 3, starts with
    // "LabSize", and its tail from position 7 is "(2)", so it is true. A bare "LabSize" fails the
    // length test.
    return names.size() == name.size() + 3 && names.starts_with(name) &&
           names.substr(name.size()) == std::string_view(element, 3);
}
// Holds only if every Result entry is named by exactly one Names entry. Zero labels fails, and so
// do two labels on the same result.
constexpr bool everyResultHasOneLabel() {
    // Labels are counted for every entry, but only Result entries are judged. So List1, which is
    // named by both Label10 and Com_Del, and the T_Main fields are never checked here.
    for (const ControlSpec& result : kControls) {
        std::size_t labels = 0;
        for (const ControlSpec& label : kControls) {
            // The role test comes first and short-circuits. That matters because non-Names entries
            // carry a nullptr names, which is never turned into a string_view.
            labels += label.role == R::Names && isNameOf(label.names, result) ? 1 : 0;
        }
        // Quadratic over the table, but evaluated once, while compiling.
        if (result.role == R::Result && labels != 1) {
            return false;
        }
    }
    return true;
}
// The build fails unless the table has exactly kSizeLines LabSize results. Form1Model::report
// fills the report's size slots by counting these, in table order.
static_assert(results("LabSize") == report::kSizeLines);
// The same check for the cost captions, which fill the report's cost slots.
static_assert(results("Label_HeJi") == report::kCostLines);
// Rules out any Result under a third name, since Form1Model::report files every result that does
// not start with "LabSize(" as a cost.
static_assert(results() == report::kSizeLines + report::kCostLines);
// Form1Model::report looks up each result's label with map::at, which would throw
// std::out_of_range for a result that has no label. This assertion keeps every result labelled.
static_assert(everyResultHasOneLabel());

}  // namespace

// The span views a static array, so it stays valid for the program's whole run and never dangles.
std::span<const ControlSpec> form1Controls() {
    return kControls;
}
// Same as form1Controls, for the two drawn lines.
std::span<const LineSpec> form1Lines() {
    return kLines;
}

// Builds the key used by Form1Model's text map and by the Names targets. NAME must not be null,
// since it is copied into a std::string.
std::string controlName(const char* name, int index) {
    std::string control = name;
    // A negative index means a lone control, so the bare name is returned: ("Text1", -1) gives
    // "Text1".
    if (index >= 0) {
        // An array element gets its decimal index in brackets: ("LabSize", 2) gives "LabSize(2)".
        // Unlike isNameOf, this accepts any count of digits.
        control.append("(").append(std::to_string(index)).append(")");
    }
    return control;
}

// The table entry's own name and index, passed through. Form1Model's constructor uses this to key
// each control's caption.
std::string controlName(const ControlSpec& entry) {
    return controlName(entry.name, entry.index);
}

}  // namespace model
