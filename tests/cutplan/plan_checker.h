#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "cutplan/cut_plan.h"

// A check of a cut plan that knows nothing of how it was made: every piece
// asked for is on a sheet once at its size (either way round) or listed as
// unplaced with a reason; every sheet is a listed stock sheet, no more of
// each than listed; everything on a sheet lies inside it less its trim, a
// gap apart; and each sheet comes apart into its pieces and offcuts by cuts
// that each run right across the glass they divide. Returns what is wrong,
// empty when nothing is.
namespace testing_support {

using cutplan::Tenths;

struct Box {
    Tenths x0, y0, x1, y1;  // x1, y1 past the far edges
};

// Whether BOXES come apart by edge-to-edge cuts, each a gap wide.
inline bool separable(std::vector<Box> boxes, Tenths gap) {
    if (boxes.size() <= 1) {
        return true;
    }
    for (const bool alongX : {true, false}) {
        std::sort(boxes.begin(), boxes.end(), [&](const Box& a, const Box& b) {
            return alongX ? std::tuple{a.x0, a.x1} < std::tuple{b.x0, b.x1}
                          : std::tuple{a.y0, a.y1} < std::tuple{b.y0, b.y1};
        });
        Tenths reach = alongX ? boxes[0].x1 : boxes[0].y1;
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            const Tenths start = alongX ? boxes[i].x0 : boxes[i].y0;
            if (reach + gap <= start) {
                return separable({boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(i)},
                                 gap) &&
                       separable({boxes.begin() + static_cast<std::ptrdiff_t>(i), boxes.end()},
                                 gap);
            }
            reach = std::max(reach, alongX ? boxes[i].x1 : boxes[i].y1);
        }
    }
    return false;
}

inline std::string checkPlan(const cutplan::Request& request, const cutplan::Plan& plan) {
    using Key = std::tuple<std::string, Tenths, Tenths>;  // name, shorter, longer side
    const auto key = [](const std::string& name, Tenths a, Tenths b) {
        return Key{name, std::min(a, b), std::max(a, b)};
    };
    std::map<Key, long> owed;
    for (const cutplan::Piece& piece : request.pieces) {
        owed[key(piece.name, piece.length, piece.width)] += piece.count;
    }
    std::vector<int> sheetsOf(request.sheets.size(), 0);
    for (std::size_t s = 0; s < plan.sheets.size(); ++s) {
        const cutplan::SheetPlan& sheet = plan.sheets[s];
        const std::string where = "sheet " + std::to_string(s + 1) + ": ";
        std::size_t stock = 0;
        while (stock < request.sheets.size() && (request.sheets[stock].length != sheet.length ||
                                                 request.sheets[stock].width != sheet.width)) {
            ++stock;
        }
        if (stock == request.sheets.size()) {
            return where + "no such stock sheet";
        }
        if (++sheetsOf[stock] > request.sheets[stock].count && request.sheets[stock].count > 0) {
            return where + "more sheets of its stock than listed";
        }
        std::vector<Box> boxes;
        for (const auto* rects : {&sheet.pieces, &sheet.offcuts}) {
            for (const cutplan::Placed& rect : *rects) {
                const Box box{rect.x, rect.y, rect.x + rect.length, rect.y + rect.width};
                if (rect.length <= 0 || rect.width <= 0 || box.x0 < request.trim ||
                    box.y0 < request.trim || box.x1 > sheet.length - request.trim ||
                    box.y1 > sheet.width - request.trim) {
                    return where + "a rectangle lies outside the sheet less its trim";
                }
                for (const Box& other : boxes) {
                    if (box.x0 < other.x1 + request.gap && other.x0 < box.x1 + request.gap &&
                        box.y0 < other.y1 + request.gap && other.y0 < box.y1 + request.gap) {
                        return where + "two rectangles closer than the gap";
                    }
                }
                boxes.push_back(box);
            }
        }
        for (const cutplan::Placed& piece : sheet.pieces) {
            if (--owed[key(piece.name, piece.length, piece.width)] < 0) {
                return where + "a piece not asked for, or once too often: " + piece.name;
            }
        }
        if (!separable(boxes, request.gap)) {
            return where + "no edge-to-edge cuts take it apart";
        }
    }
    for (const cutplan::Unplaced& piece : plan.unplaced) {
        if (piece.why.empty()) {
            return "an unplaced piece without a reason";
        }
        owed[key(piece.name, piece.length, piece.width)] -= piece.count;
    }
    for (const auto& [piece, count] : owed) {
        if (count != 0) {
            return std::get<0>(piece) + ": " + std::to_string(count) + " neither placed nor listed";
        }
    }
    return "";
}

}  // namespace testing_support
