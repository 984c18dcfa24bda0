// The print preview's controls. The page lays its dialogs out as a column in
// the table's order; the window places its controls and leaves the page's out.
#include "model/dialog_layouts.h"

#include <array>

namespace model {
namespace {

using K = ControlKind;
using R = Role;

constexpr std::array kControls = {
    ControlSpec{"List1", -1, K::ListBox, nullptr, nullptr, 960, 480, 6015, 4935, 0, "报告预览"},
    ControlSpec{"Command1", -1, K::CommandButton, nullptr, "打印", 7320, 480, 1095, 435, 1},
    ControlSpec{"CopyText", -1, K::CommandButton, nullptr, "复制文字", 0, 0, 0, 0, 3, nullptr,
                R::PageOnly},
    ControlSpec{"SharePicture", -1, K::CommandButton, nullptr, "分享图片", 0, 0, 0, 0, 4, nullptr,
                R::PageOnly},
    ControlSpec{"ShareLink", -1, K::CommandButton, nullptr, "分享链接", 0, 0, 0, 0, 5, nullptr,
                R::PageOnly},
    ControlSpec{"Command2", -1, K::CommandButton, nullptr, "关闭", 7320, 1080, 1095, 435, 2},
    // A chat app's browser prints nothing: what to do instead, shown after "打印".
    ControlSpec{"PrintHelp", -1, K::Frame, nullptr, nullptr, 0, 0, 0, 0, 6, nullptr, R::PageOnly},
    ControlSpec{"Label1", -1, K::Label, "PrintHelp",
                "聊天软件里打开的网页不能打印。请点右上角的「···」，选「在浏览器打开」，"
                "在手机浏览器里再点「打印」。",
                0, 0, 0, 0, 7},
    ControlSpec{"Label2", -1, K::Label, "PrintHelp",
                "也可以用估价单图片：保存后打印，或直接发给朋友。", 0, 0, 0, 0, 8},
    ControlSpec{"ShowPicture", -1, K::CommandButton, "PrintHelp", "显示估价单图片", 0, 0, 0, 0, 9},
    // The estimate's picture, to long-press in a chat app's browser.
    ControlSpec{"Picture", -1, K::Frame, nullptr, "估价单图片", 0, 0, 0, 0, 10, nullptr,
                R::PageWindow},
    ControlSpec{"Label3", -1, K::Label, "Picture", "长按图片，保存或发送给朋友", 0, 0, 0, 0, 11},
    ControlSpec{"Image", -1, K::PictureBox, "Picture", nullptr, 0, 0, 0, 0, 12, "鱼缸玻璃估价单"},
    ControlSpec{"SavePicture", -1, K::CommandButton, "Picture", "保存图片", 0, 0, 0, 0, 13},
    ControlSpec{"ClosePicture", -1, K::CommandButton, "Picture", "关闭", 0, 0, 0, 0, 14},
};

}  // namespace

DialogLayout frmPrintLayout() {
    return {"打印预览", 9045, 6300, kControls};
}

}  // namespace model
