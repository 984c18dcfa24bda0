#include "model/cut_plan_model.h"

#include "cutplan/millimetres.h"
#include "cutplan/sheet_drawing.h"
#include "estimate/run_time_error.h"

namespace model {
namespace {

[[noreturn]] void bad(const std::string& what) {
    throw estimate::RunTimeError(estimate::ErrorKind::InvalidInput, what);
}

// A typed size: millimetres to a tenth.
cutplan::Tenths typed(const std::string& text, const std::string& what) {
    const cutplan::ReadMillimetres read = cutplan::readMillimetres(text);
    if (read.tenths) {
        return *read.tenths;
    }
    switch (read.error) {
        case cutplan::MillimetresError::FinerThanATenth:
            bad(what + "最多精确到 0.1 毫米");
        case cutplan::MillimetresError::TooLarge:
            bad(what + "太大");
        case cutplan::MillimetresError::NotANumber:
            break;
    }
    bad(what + "不是数");
}

int typedCount(const std::string& text, const std::string& what) {
    if (text.empty()) {
        return 0;
    }
    const cutplan::Tenths tenths = typed(text, what);
    if (tenths % 10 != 0 || tenths > 100'000'000) {
        bad(what + "必须是整数");
    }
    return static_cast<int>(tenths / 10);
}

std::string areaText(cutplan::Tenths tenthsSquared) {
    // Square metres to two decimals: 1 m² is 10^8 square tenths.
    const cutplan::Tenths hundredths = (tenthsSquared + 500'000) / 1'000'000;
    const cutplan::Tenths cents = hundredths % 100;
    return std::to_string(hundredths / 100) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

}  // namespace

std::string CutPlanModel::stockLine(const StockRow& row) {
    return row.length + " × " + row.width + " 毫米，" +
           (row.count.empty() ? std::string("不限块数") : row.count + " 块");
}

CutPlanModel::Result CutPlanModel::plan(const Form1Model::CutPieces& pieces) const {
    Result result;
    if (!pieces.panelsShown) {
        result.note = "五面玻璃还没有排进来：请先在主窗口点「确定」算出尺寸";
    }
    try {
        for (std::size_t i = 0; i < stock.size(); ++i) {
            const std::string which = "第 " + std::to_string(i + 1) + " 种料板的";
            result.request.sheets.push_back({typed(stock[i].length, which + "长"),
                                             typed(stock[i].width, which + "宽"),
                                             typedCount(stock[i].count, which + "块数")});
        }
        result.request.trim = typed(trim, "修边");
        result.request.gap = typed(gap, "刀缝");
        result.request.pieces = pieces.pieces;
        result.plan = cutplan::plan(result.request);
    } catch (...) {
        result.error = estimate::failureMessage();
        return result;
    }
    cutplan::Tenths stockArea = 0;
    cutplan::Tenths cutLength = 0;
    int cuts = 0;
    for (const cutplan::SheetPlan& sheet : result.plan.sheets) {
        stockArea += sheet.length * sheet.width;
        cutLength += sheet.cutLength;
        cuts += sheet.cuts;
    }
    cutplan::SheetPlan all{1, stockArea, {}, {}, 0, 0};
    for (const cutplan::SheetPlan& sheet : result.plan.sheets) {
        all.pieces.insert(all.pieces.end(), sheet.pieces.begin(), sheet.pieces.end());
    }
    result.totals.push_back("共用 " + std::to_string(result.plan.sheets.size()) + " 张料板，" +
                            areaText(stockArea) + " 平方米，用料 " +
                            (stockArea > 0 ? cutplan::usageText(all) : std::string("0.0")) +
                            "%；切 " + std::to_string(cuts) + " 刀，共 " +
                            cutplan::millimetresText(cutLength) + " 毫米");
    for (const cutplan::Unplaced& piece : result.plan.unplaced) {
        result.totals.push_back("排不下：" + piece.name + "，" +
                                cutplan::millimetresText(piece.length) + " × " +
                                cutplan::millimetresText(piece.width) + " 毫米 " +
                                std::to_string(piece.count) + " 块（" + piece.why + "）");
    }
    return result;
}

}  // namespace model
