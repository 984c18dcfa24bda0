#include "model/cut_plan_model.h"

#include "cutplan/millimetres.h"
#include "cutplan/sheet_drawing.h"
#include "estimate/run_time_error.h"

namespace model {
namespace {

// A count as typed: blank is as many as needed.
int typedCount(const std::string& text, const std::string& what) {
    return text.empty() ? 0 : cutplan::wholeCount(text, what);
}

std::string areaText(cutplan::Tenths tenthsSquared) {
    // Square metres to two decimals: 1 m² is 10^8 square tenths.
    const cutplan::Tenths hundredths = (tenthsSquared + 500'000) / 1'000'000;
    const cutplan::Tenths cents = hundredths % 100;
    return std::to_string(hundredths / 100) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

}  // namespace

void CutPlanModel::checkRow(const StockRow& row) {
    cutplan::checkSize(cutplan::millimetres(row.length, "料板的长"), "料板的长");
    cutplan::checkSize(cutplan::millimetres(row.width, "料板的宽"), "料板的宽");
    if (typedCount(row.count, "料板的块数") < 0) {
        cutplan::invalidInput("料板的块数不能小于 0");
    }
}

std::string CutPlanModel::stockLine(const StockRow& row) {
    return row.length + " × " + row.width + " 毫米，" +
           (row.count.empty() ? std::string("不限块数") : row.count + " 块");
}

CutPlanModel::Result CutPlanModel::plan(const CutPieces& pieces) const {
    Result result;
    if (!pieces.panelsShown) {
        result.note = "五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸";
    }
    try {
        for (std::size_t i = 0; i < stock.size(); ++i) {
            const std::string which = "第 " + std::to_string(i + 1) + " 种料板的";
            result.request.sheets.push_back({cutplan::millimetres(stock[i].length, which + "长"),
                                             cutplan::millimetres(stock[i].width, which + "宽"),
                                             typedCount(stock[i].count, which + "块数")});
        }
        result.request.trim = cutplan::millimetres(trim, "修边");
        result.request.gap = cutplan::millimetres(gap, "刀缝");
        result.request.pieces = pieces.pieces;
        result.plan = cutplan::plan(result.request);
    } catch (...) {
        result.error = estimate::failureMessage();
        return result;
    }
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
    for (const cutplan::Unplaced& piece : result.plan.unplaced) {
        result.totals.push_back("排不下：" + piece.name + "，" +
                                cutplan::millimetresText(piece.length) + " × " +
                                cutplan::millimetresText(piece.width) + " 毫米 " +
                                std::to_string(piece.count) + " 块（" + piece.why + "）");
    }
    return result;
}

}  // namespace model
