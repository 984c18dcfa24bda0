/*
 * Turns the typed stock list, trim and gap into a cutplan request, plans the estimate's pieces on
 * it, and gathers the notes and totals that the window and the page show. Every typed text is read
 * through cutplan's parsers, so a bad text fails the whole plan; plan catches that and returns the
 * failure message with the notes gathered up to that point. A stock row the trim uses up is noted
 * and skipped instead of failing. After a plan succeeds, one totals line sums every sheet, and one
 * more line follows for each piece that could not be placed.
 */
#include "model/cut_plan_model.h"

#include <algorithm>

#include "cutplan/millimetres.h"
#include "cutplan/sheet_drawing.h"
#include "estimate/run_time_error.h"

namespace model {
namespace {

// A count as typed: blank is as many as needed; 0, which a request reads
// so, is refused where it is typed (a shop that types 0 has none).
int typedCount(const std::string& text, const std::string& what) {
    // A blank count is 0, which the request reads as "as many as needed".
    if (text.empty()) {
        return 0;
    }
    const int count = cutplan::wholeCount(text, what);
    // A typed 0 would also be read as unlimited, so it is refused here through invalidInput.
    if (count == 0) {
        cutplan::invalidInput(what + "不能是 0：不限块数请让块数空着");
    }
    return count;
}

std::string areaText(cutplan::Tenths tenthsSquared) {
    // Square metres to two decimals: 1 m² is 10^8 square tenths.
    const cutplan::Tenths hundredths = (tenthsSquared + 500'000) / 1'000'000;
    // The cents are padded so that 805 hundredths shows as "8.05", not "8.5".
    const cutplan::Tenths cents = hundredths % 100;
    return std::to_string(hundredths / 100) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

}  // namespace

void CutPlanModel::checkRow(const StockRow& row) {
    cutplan::checkSize(cutplan::millimetres(row.length, "料板的长"), "料板的长");
    cutplan::checkSize(cutplan::millimetres(row.width, "料板的宽"), "料板的宽");
    // typedCount refuses only 0, so a count below 0 that it passes through is refused here.
    if (typedCount(row.count, "料板的块数") < 0) {
        cutplan::invalidInput("料板的块数不能小于 0");
    }
}

std::string CutPlanModel::stockLine(const StockRow& row) {
    // The sizes are shown exactly as typed, not reformatted.
    return row.length + " × " + row.width + " 毫米，" +
           (row.count.empty() ? std::string("不限块数") : row.count + " 块");
}

CutPlanModel::Result CutPlanModel::plan(const CutPieces& pieces) const {
    Result result;
    std::vector<std::string> notes;
    // The note is queued first, so that it goes with every return below, including a failure.
    if (!pieces.panelsShown) {
        notes.push_back("五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸");
    }
    // Notes are joined with "；". Each return calls this again, so the text includes every note
    // pushed up to that moment.
    const auto noteOf = [&notes] {
        std::string joined;
        for (const std::string& note : notes) {
            joined += (joined.empty() ? "" : "；") + note;
        }
        return joined;
    };
    try {
        result.request.trim = cutplan::millimetres(trim, "修边");
        result.request.gap = cutplan::millimetres(gap, "刀缝");
        for (std::size_t i = 0; i < stock.size(); ++i) {
            const std::string which = "第 " + std::to_string(i + 1) + " 种料板";
            const cutplan::StockSheet sheet{cutplan::millimetres(stock[i].length, which + "的长"),
                                            cutplan::millimetres(stock[i].width, which + "的宽"),
                                            typedCount(stock[i].count, which + "的块数")};
            // A row the trim leaves nothing of is said and left out: the rest
            // is planned all the same.
            if (sheet.length > 0 && sheet.width > 0 &&
                2 * result.request.trim >= std::min(sheet.length, sheet.width)) {
                // Only rows with sizes above 0 are tested here; a size of 0 or below goes on to
                // cutplan::plan to judge. For example, with a trim of 20 on a row 30 mm wide, 40 ≥
                // 30, so the row is noted and left out.
                notes.push_back(which + "（" + stockLine(stock[i]) +
                                "）去掉两边修边后什么也不剩，没有用");
                continue;
            }
            result.request.sheets.push_back(sheet);
        }
        result.request.pieces = pieces.pieces;
        // Nothing to cut before 确定: the note says what to do, no error.
        if (pieces.pieces.empty() && !pieces.panelsShown) {
            result.note = noteOf();
            return result;
        }
        // With panels shown but no pieces, the plan still runs, on an empty piece list.
        result.plan = cutplan::plan(result.request);
    } catch (...) {
        // The error text comes from estimate::failureMessage inside the handler, and the notes
        // gathered before the failure go with it.
        result.error = estimate::failureMessage();
        result.note = noteOf();
        return result;
    }
    result.note = noteOf();
    // Areas are in square tenths of a millimetre, because each sheet's sides are in tenths.
    cutplan::Tenths stockArea = 0;
    cutplan::Tenths used = 0;
    cutplan::Tenths cutLength = 0;
    int cuts = 0;
    for (const cutplan::SheetPlan& sheet : result.plan.sheets) {
        stockArea += sheet.length * sheet.width;
        used += cutplan::usedArea(sheet);
        cutLength += sheet.cutLength;
        cuts += sheet.cuts;
    }
    result.totals.push_back("共用 " + std::to_string(result.plan.sheets.size()) + " 张料板，" +
                            areaText(stockArea) + " 平方米，用料 " +
                            cutplan::usageText(used, stockArea) + "%；切 " + std::to_string(cuts) +
                            " 刀，共 " + cutplan::millimetresText(cutLength) + " 毫米");
    // Each unplaced piece gets its own line, with its count and the planner's reason.
    for (const cutplan::Unplaced& piece : result.plan.unplaced) {
        result.totals.push_back("排不下：" + piece.name + "，" +
                                cutplan::millimetresText(piece.length) + " × " +
                                cutplan::millimetresText(piece.width) + " 毫米 " +
                                std::to_string(piece.count) + " 块（" + piece.why + "）");
    }
    return result;
}

}  // namespace model
