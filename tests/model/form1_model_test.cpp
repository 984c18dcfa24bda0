#include "model/form1_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "model/estimate_address.h"
#include "model/form1_layout.h"
#include "support/sessions.h"
#include "support/worked_example.h"

namespace model {
namespace {

// What the view is told, in order: each caption, and each plate line (as List1).
struct Told : Form1Model::View, std::vector<std::pair<std::string, std::string>> {
    void captionWritten(const std::string& control, const std::string& text) override {
        emplace_back(control, text);
    }
    void plateListed(const std::string& line) override { emplace_back("List1", line); }
    void plateRemoved(std::size_t line) override { emplace_back("List1-", std::to_string(line)); }
};

// Each session as the window runs it: every caption an operation writes is
// told to the view as it is written, in the operation's order; one that fails
// part way has told those before the failure and left the rest as they were;
// a plate is listed only when added. Its address, opened on a fresh model,
// gives the same estimate and report, whatever the order of typing, adding
// and computing.
TEST(Form1Model, EachSessionIsToldInOrderAndReopensFromItsAddress) {
    const std::map<std::string, std::vector<std::string>> writes = {
        {"Command2", {"LabSize(0)", "LabSize(1)", "LabSize(2)"}},
        {"Com_Count", {"Label_HeJi(0)", "Label_HeJi(1)", "Label_HeJi(3)", "Label_HeJi(4)"}}};
    for (const testing_support::Session& session : testing_support::sessions()) {
        SCOPED_TRACE(session.name);
        Form1Model model;
        Told told;
        model.setView(&told);
        for (const testing_support::SessionStep& step : session.steps) {
            if (step.verb == "select") {
                ASSERT_TRUE(model.select(std::stoul(step.text))) << step.text;
                continue;
            }
            if (step.verb != "click") {
                ASSERT_TRUE(model.setField(step.control, step.text)) << step.control;
                continue;
            }
            const Form1Model before = model;
            told = {};
            const Form1Model::Clicked clicked = model.click(step.control);
            const std::vector<std::string> order = writes.contains(step.control)
                                                       ? writes.at(step.control)
                                                       : std::vector<std::string>{};
            const bool added = step.control == "Command1" && clicked.error.empty();
            const bool removed = step.control == "Com_Del" && clicked.error.empty();
            ASSERT_TRUE(clicked.error.empty()
                            ? told.size() == order.size() + (added || removed ? 1 : 0)
                            : told.size() < std::max<size_t>(order.size(), 1));
            for (const std::string& result : model.results()) {
                const auto at = std::find(order.begin(), order.end(), result);
                const auto i = static_cast<std::size_t>(at - order.begin());
                const bool written = i < std::min(order.size(), told.size());
                EXPECT_EQ(model.text(result), written ? told[i].second : before.text(result));
                EXPECT_TRUE(!written || told[i].first == result);
            }
            EXPECT_EQ(model.List1().size() + (removed ? 1 : 0),
                      before.List1().size() + (added ? 1 : 0));
            EXPECT_TRUE(!added || told.back().second == model.List1().back());
            if (removed) {
                // The line selected went, the others kept their order, and
                // the table holds the plates of the lines left.
                const std::size_t line = *before.selected();
                std::vector<std::string> left = before.List1();
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(line));
                EXPECT_EQ(model.List1(), left);
                EXPECT_EQ(told.back(),
                          (std::pair<std::string, std::string>("List1-", std::to_string(line))));
                EXPECT_FALSE(model.selected().has_value());
                EXPECT_EQ(model.plateTable().count(), left.size());
            }
            EXPECT_EQ(clicked.report.has_value(), step.control == "Com_Print");
            EXPECT_EQ(clicked.reference.has_value(),
                      step.control == "Com_Safe" && clicked.error.empty());
        }
        Form1Model again, reopened;
        again.restore(model.snapshot());
        const std::string address = addressOf(model.snapshot());
        reopened.restore(snapshotOf(address));
        EXPECT_TRUE(again.snapshot() == model.snapshot() && again.showsSameAs(model));
        EXPECT_TRUE(reopened.showsSameAs(model)) << address;
        EXPECT_EQ(reopened.click("Com_Print").report, model.click("Com_Print").report);
        if (session.name == "worked-example") {
            EXPECT_EQ(address,
                      "v=1&f=100,2,5,15,2,60,30,40,25,8,2&p=20*10*1,25*8*2&r=Command2,Com_Count");
            EXPECT_EQ(model.click("Com_Print").report, testing_support::workedExampleReport());
        }
        // What the first format would give back otherwise: a plate added
        // after the costs, a height changed after the sizes.
        EXPECT_TRUE(!session.name.starts_with("changed-") || address.starts_with("v=2")) << address;
    }
}

// The page hands over whatever a script sends as a control name: only the
// window's fields may take text, never a result, a label or a name it lacks.
TEST(Form1Model, OnlyTheWindowsFieldsTakeText) {
    Form1Model model;
    int fields = 0;
    for (const ControlSpec& entry : form1Controls()) {
        const std::string control = controlName(entry);
        const std::string before = model.text(control);
        const bool field = entry.kind == ControlKind::TextBox;
        EXPECT_EQ(model.setField(control, "12.5"), field) << control;
        EXPECT_EQ(model.text(control), field ? "12.5" : before) << control;
        fields += field ? 1 : 0;
    }
    EXPECT_EQ(model.fields().size(), static_cast<std::size_t>(fields));
    for (const char* stranger :
         {"", "T_Main", "T_Main(99)", "t_main(0)", "T_Main(0) ", "Text2(0)"}) {
        EXPECT_FALSE(model.setField(stranger, "1")) << '"' << stranger << '"';
        EXPECT_EQ(model.text(stranger), "") << '"' << stranger << '"';
    }
}

// A click reaches an operation only by a button that has one; only "打印预览"
// gives the report, "安全参考" the reference and "开料图" the glass to plan,
// and any other name changes nothing.
TEST(Form1Model, OnlyTheOperationsButtonsRunAndOnlyThePreviewGivesTheReport) {
    std::vector<std::string> controls = {"", "Command5", "command2", "Command2 ", "Com_Print(0)"};
    for (const ControlSpec& entry : form1Controls()) {
        controls.push_back(controlName(entry));
    }
    for (const std::string& control : controls) {
        Form1Model model;
        const Form1Model::Clicked clicked = model.click(control);
        const bool operation = control == "Command2" || control == "Command1" ||
                               control == "Com_Del" || control == "Com_Count" ||
                               control == "Com_Print" || control == "Com_Safe" ||
                               control == "Com_Cut";
        EXPECT_EQ(Form1Model::operates(control), operation) << '"' << control << '"';
        // With no line selected, "删除" has nothing to take out, and says so.
        EXPECT_EQ(clicked.error, control == "Com_Del"
                                     ? "运行时错误：下标越界（辅助板材列表里没有选中的板材）"
                                     : "")
            << control;
        EXPECT_EQ(clicked.report.has_value(), control == "Com_Print") << control;
        EXPECT_EQ(clicked.reference.has_value(), control == "Com_Safe") << control;
        EXPECT_EQ(clicked.cut.has_value(), control == "Com_Cut") << control;
        EXPECT_EQ(model.List1().size(), control == "Command1" ? 1U : 0U) << control;
        EXPECT_EQ(model.snapshot().steps.empty(), !operation || control == "Com_Print" ||
                                                      control == "Com_Safe" ||
                                                      control == "Com_Cut" || control == "Com_Del")
            << control;
    }
}

// The cut plan's pieces, as "开料图" hands them over: the panels only as the sizes shown after a
// "确定" that wrote them all, in tenths of a millimetre to the nearest; each plate of a piece or
// more its count of times, named as its line.
TEST(Form1Model, CutPiecesAreThePanelsShownAndThePlates) {
    using Pieces = std::vector<std::tuple<std::string, cutplan::Tenths, cutplan::Tenths, int>>;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> steps;  // field and text, or click
        bool panelsShown;
        Pieces pieces;
    };
    const std::vector<std::pair<std::string, std::string>> tank = {
        {"T_Main(0)", "60.3"}, {"T_Main(1)", "30"}, {"T_Main(2)", "40"}, {"Text2", "5"}};
    auto shown = tank;
    shown.push_back({"click", "Command2"});
    auto failed = shown;
    failed.insert(failed.end(), {{"Text2", "."}, {"click", "Command2"}});
    auto plates = shown;
    plates.insert(plates.end(), {{"T_FU(0)", "20"},
                                 {"T_FU(1)", "10.05"},
                                 {"T_FU(2)", "3"},
                                 {"click", "Command1"},
                                 {"T_FU(2)", "0"},
                                 {"click", "Command1"}});
    const Pieces panels = {
        {"前后长面", 6030, 4000, 2}, {"左右短面", 2900, 4000, 2}, {"底面", 5930, 2900, 1}};
    Pieces withPlates = panels;
    withPlates.push_back({"长20  *  宽  10.05   *  3块", 2000, 1005, 3});
    for (const Case& c : std::vector<Case>{{"before 确定", tank, false, {}},
                                           {"after 确定", shown, true, panels},
                                           {"after a 确定 that failed part way", failed, false, {}},
                                           {"with plates", plates, true, withPlates}}) {
        SCOPED_TRACE(c.what);
        Form1Model model;
        for (const auto& [control, text] : c.steps) {
            control == "click" ? (void)model.click(text) : (void)model.setField(control, text);
        }
        const CutPieces cut = model.click("Com_Cut").cut.value();
        Pieces pieces;
        for (const cutplan::Piece& piece : cut.pieces) {
            pieces.push_back({piece.name, piece.length, piece.width, piece.count});
        }
        EXPECT_EQ(cut.panelsShown, c.panelsShown);
        EXPECT_EQ(pieces, c.pieces);
    }
}

}  // namespace
}  // namespace model
