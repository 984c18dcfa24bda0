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
// each size than the rows of that size list; everything on a sheet lies
// inside it less its trim, a gap apart; each sheet comes apart into its
// pieces and offcuts by cuts that each run right across the glass they
// divide; and the pieces, the offcuts and the cuts account for the glass:
// with no gap they cover it, each cut between two of them, so that the cuts
// are one fewer than they are (and four for the trim) and as long as the
// edges they share; with a gap, the glass the cuts take is at most a gap
// along each. Returns what is wrong, empty when nothing is.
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

// What is wrong with the cuts of SHEET, whose pieces and offcuts are BOXES:
// their number and length, and the glass they leave.
inline std::string checkCuts(const cutplan::Request& request, const cutplan::SheetPlan& sheet,
                             const std::vector<Box>& boxes) {
    const Tenths trim = request.trim;
    const Tenths gap = request.gap;
    const Tenths length = sheet.length - 2 * trim;
    const Tenths width = sheet.width - 2 * trim;
    const int trimCuts = trim > 0 ? 4 : 0;
    const Tenths trimLength = trim > 0 ? 2 * sheet.length + 2 * width : 0;
    Tenths area = 0;
    Tenths edges = 0;  // half the edges of every box
    for (const Box& box : boxes) {
        area += (box.x1 - box.x0) * (box.y1 - box.y0);
        edges += box.x1 - box.x0 + box.y1 - box.y0;
    }
    const auto cuts = static_cast<Tenths>(boxes.size()) - 1 + trimCuts;
    if (gap == 0) {
        if (area != length * width) {
            return "the pieces and offcuts do not cover the glass";
        }
        if (sheet.cuts != cuts) {
            return std::to_string(sheet.cuts) + " cuts where " + std::to_string(cuts) +
                   " divide the glass";
        }
        // Every cut runs along edges two boxes share, each edge cut once.
        const Tenths shared = edges - (length + width) + trimLength;
        if (sheet.cutLength != shared) {
            return "cuts " + std::to_string(sheet.cutLength) + " long where the edges shared are " +
                   std::to_string(shared);
        }
        return "";
    }
    if (sheet.cuts < cuts) {
        return std::to_string(sheet.cuts) + " cuts cannot divide the glass into " +
               std::to_string(boxes.size());
    }
    if (sheet.cutLength < trimLength ||
        area + gap * (sheet.cutLength - trimLength) < length * width) {
        return "the pieces, offcuts and cuts leave glass unaccounted for";
    }
    return "";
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
    // The sheets each size may have: the rows of that size together, any of
    // them as many as needed (-1).
    std::map<std::pair<Tenths, Tenths>, long> allowed;
    for (const cutplan::StockSheet& stock : request.sheets) {
        long& count = allowed[{stock.length, stock.width}];
        count = count < 0 || stock.count == 0 ? -1 : count + stock.count;
    }
    for (std::size_t s = 0; s < plan.sheets.size(); ++s) {
        const cutplan::SheetPlan& sheet = plan.sheets[s];
        const std::string where = "sheet " + std::to_string(s + 1) + ": ";
        const auto rows = allowed.find({sheet.length, sheet.width});
        if (rows == allowed.end()) {
            return where + "no such stock sheet";
        }
        if (rows->second == 0) {
            return where + "more sheets of its size than listed";
        }
        rows->second -= rows->second > 0 ? 1 : 0;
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
        if (const std::string fault = checkCuts(request, sheet, boxes); !fault.empty()) {
            return where + fault;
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
