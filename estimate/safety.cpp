#include "estimate/safety.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "estimate/conversions.h"
#include "estimate/number_text.h"

namespace estimate {
namespace {

constexpr double kBendingStrength = 19.2;  // N/mm², float glass
constexpr double kGlassWeight = 2.5;       // kg a square metre and a millimetre
// Two figures the same but for rounding count as equal: a thickness whose
// factor is 3.8 to within that reaches it, and shows 3.8.
constexpr double kRelative = 1e-9;

struct Point {
    double ratio;
    double beta;
};
constexpr Point kWall[] = {{0.5, 0.085}, {0.666, 0.1156}, {1.0, 0.16}, {1.5, 0.26},
                           {2.0, 0.32},  {2.5, 0.35},     {3.0, 0.37}};
// The classic table of a simply supported rectangular plate under uniform load.
constexpr Point kBottom[] = {{1.0, 0.2874}, {1.2, 0.3762}, {1.4, 0.4530},
                             {1.6, 0.5172}, {1.8, 0.5688}, {2.0, 0.6102},
                             {3.0, 0.7134}, {4.0, 0.7410}, {5.0, 0.7476}};

double interpolated(std::span<const Point> table, double ratio, double beyond) {
    if (!(ratio > table.front().ratio)) {
        return table.front().beta;
    }
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (ratio <= table[i].ratio) {
            const Point& a = table[i - 1];
            const Point& b = table[i];
            return a.beta + (ratio - a.ratio) / (b.ratio - a.ratio) * (b.beta - a.beta);
        }
    }
    return beyond;
}

bool reaches(double factor) {
    return factor >= kSafetyFactor * (1 - kRelative);
}

// Tenths for reading, never on the unsafe side: a factor down, a thickness
// needed up; a weight to the nearest.
std::string down(double value) {
    return figureText(std::floor(value * 10 * (1 + kRelative)) / 10);
}
std::string up(double value) {
    return figureText(std::ceil(value * 10 * (1 - kRelative)) / 10);
}
std::string nearest(double value) {
    return figureText(std::round(value * 10) / 10);
}

const char* const kNoSize = "无法计算：长、宽、高和玻璃厚度都须大于 0";
const char* const kNoCut = "无法计算：切割后的尺寸为 0 或负数";
const char* const kOutOfRange = "无法计算：数值超出范围";

// A panel's line: LOAD is β H³ 10⁻⁵ for a wall, β H b² 10⁻⁵ for the bottom,
// so that the factor of a thickness t is 19.2 t² / LOAD. REASON, when it is
// set, is why the panel's figures cannot be worked out.
ReferenceLine panelLine(const std::string& name, double load, double t, const char* reason,
                        bool wall) {
    const double factor = kBendingStrength * t * t / load;
    const double needed = std::sqrt(load * kSafetyFactor / kBendingStrength);
    if (!reason && !(std::isfinite(factor) && std::isfinite(needed) && load > 0)) {
        reason = kOutOfRange;
    }
    if (reason) {
        return {name + "：" + reason};
    }
    ReferenceLine line{name + "：" + figureText(t) + " 毫米的安全系数 " + down(factor)};
    line.marked = wall && !reaches(factor);
    if (line.marked) {
        line.text += "，低于 " + figureText(kSafetyFactor);
    }
    line.text += "；需 " + up(needed) + " 毫米，";
    for (const int common : kCommonThicknesses) {
        if (reaches(kBendingStrength * common * common / load)) {
            return {line.text + "常用 " + std::to_string(common) + " 毫米", line.marked};
        }
    }
    return {line.text + "常用的单层玻璃都达不到，需加拉筋或减小尺寸", line.marked};
}

// A weight's or a volume's line, or why it cannot be worked out.
ReferenceLine amountLine(const std::string& name, double value, const char* reason,
                         const std::string& shown) {
    if (!reason && !std::isfinite(value)) {
        reason = kOutOfRange;
    } else if (!reason && !(value > 0)) {
        reason = "无法计算：结果为 0 或负数";
    }
    return {name + "：" + (reason ? reason : shown)};
}

}  // namespace

double wallCoefficient(double ratio) {
    return interpolated(kWall, ratio, kWall[std::size(kWall) - 1].beta);
}

double bottomCoefficient(double ratio) {
    return interpolated(kBottom, ratio, 0.75);
}

std::vector<ReferenceLine> safetyReference(const PanelFields& fields, const PlateTable& plates) {
    // In centimetres as typed, the thickness in millimetres.
    const double length = toSingle(fields.length);
    const double width = toSingle(fields.width);
    const double height = toSingle(fields.height);
    const double t = toSingle(fields.thickness);
    const double tc = t / 10;
    // Each panel as cut, in millimetres; the water as deep as the tank is high.
    const double h = height * 10;
    const double side = width * 10 - 2 * t;
    const double bottomLong = std::max(length * 10 - 2 * t, side);
    const double bottomShort = std::min(length * 10 - 2 * t, side);

    const bool sized = length > 0 && width > 0 && height > 0 && t > 0;
    const char* const sizes = sized ? nullptr : kNoSize;
    const char* const walls = sizes ? sizes : side > 0 ? nullptr : kNoCut;
    const char* const bottom = walls ? walls : bottomShort > 0 ? nullptr : kNoCut;
    const char* const water = bottom ? bottom : height > tc ? nullptr : kNoCut;

    std::vector<ReferenceLine> lines;
    lines.push_back(
        panelLine("前后长面", wallCoefficient(length * 10 / h) * h * h * h * 1e-5, t, sizes, true));
    lines.push_back(
        panelLine("左右短面", wallCoefficient(side / h) * h * h * h * 1e-5, t, walls, true));
    lines.push_back(panelLine(
        "底面（框架撑住四边时）",
        bottomCoefficient(bottomLong / bottomShort) * h * bottomShort * bottomShort * 1e-5, t,
        bottom, false));

    // The five panels and the plates of the table, in m² at the typed thickness.
    double area = (2 * length * height + 2 * (width - 2 * tc) * height +
                   (length - 2 * tc) * (width - 2 * tc)) /
                  10000;
    for (int i = 0; i < plates.count(); ++i) {
        const Plate& plate = plates.at(i);
        area += static_cast<double>(plate.length) * plate.width * plate.count / 10000;
    }
    const double glass = area * t * kGlassWeight;
    const double litres = (length - 2 * tc) * (width - 2 * tc) * (height - tc) / 1000;
    lines.push_back(
        amountLine("玻璃重量", glass, bottom,
                   nearest(glass) + " 公斤（五面和辅助板材，厚 " + figureText(t) + " 毫米）"));
    lines.push_back(amountLine("水", litres, water,
                               nearest(litres) + " 升，" + nearest(litres) + " 公斤（满水）"));
    lines.push_back(amountLine("合计", glass + litres, water,
                               nearest(glass + litres) + " 公斤（底柜承受的重量）"));
    for (const char* note :
         {"底面的数字是框架只撑住四边时的：整面放在平整的柜面（加垫）上时，受力小得多。",
          "辅助板材只计入重量；拉筋能提高长面的安全系数，这里没有算进去。",
          "换成常用厚度后切割尺寸会变：改好玻璃厚度再点「确定」。",
          "按浮法玻璃抗弯强度 19.2 N/mm²、安全系数 3.8、缸内满水计算；以上数字仅供参考，"
          "请店家结合实际判断。"}) {
        lines.push_back({note});
    }
    return lines;
}

}  // namespace estimate
