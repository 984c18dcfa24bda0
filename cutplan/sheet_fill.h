#pragma once

#include <cstdint>
#include <vector>

#include "cutplan/cut_plan.h"
#include "cutplan/work.h"

// One sheet filled by guillotine cuts, greedily, in the planner's own
// coordinates: each piece and the sheet's usable part (less its trim) are one
// gap larger along each side, so that pieces that touch there stand a gap
// apart on the glass, and the last gap along the far edges lies off it.
namespace cutplan::detail {

// A kind of piece still to place: its size (one gap larger) and how many.
struct Kind {
    Tenths length = 0;
    Tenths width = 0;
    int left = 0;
    Tenths area = 0;  // of the piece itself, on the glass
};

struct Rect {
    Tenths x = 0;
    Tenths y = 0;
    Tenths length = 0;
    Tenths width = 0;
};

// How a fill chooses: the order it takes the kinds in, where a piece goes,
// and which way the glass left beside it is cut first.
enum class Order { Area, LongSide, ShortSide, Perimeter, Length, Width };
enum class Fit { ShortSide, Area, LongSide };
enum class Split { ShorterLeftover, LargerRect };
enum class Take { ByPiece, BySmallestRect, ByLowestRect };
struct Strategy {
    Order order;
    Fit fit;
    Split split;
    // Taken piece by piece, or rectangle by rectangle: the smallest (or the
    // lowest) rectangle left gets the piece that fills it best (by FIT; of
    // two that fill it alike, the earlier in ORDER), one no piece fits is
    // left over.
    Take take = Take::ByPiece;
};

struct PlacedKind {
    int kind = 0;
    Rect at;  // one gap larger, as it lies
};

struct Fill {
    std::vector<PlacedKind> placed;
    std::vector<Rect> free;  // the glass left, one gap larger
    Tenths used = 0;         // the pieces' area on the glass
    int cuts = 0;
    Tenths cutLength = 0;
};

// What making a fill costs however few its pieces, in steps.
inline constexpr std::int64_t kFillSteps = 16;

// The strategies a plan tries, best first.
std::vector<Strategy> strategies();

// Fills one sheet whose usable part, one gap larger, is LENGTH x WIDTH with
// the kinds (their `left` untouched), taking them in the order ORDER gives
// (an index list); WORK counts the places looked at, and where it runs out
// the fill stops there (what it placed stays placed).
Fill fillSheet(Tenths length, Tenths width, Tenths gap, const std::vector<Kind>& kinds,
               const std::vector<int>& order, const Strategy& strategy, Work& work);

// Whether the glass left beside a piece LENGTH x WIDTH at the corner of RECT
// is cut first along the sheet's length (the strip above the piece keeps the
// rectangle's whole length), as SPLIT chooses.
bool alongLengthFirst(Split split, const Rect& rect, Tenths length, Tenths width);

// Puts a piece of kind K, LENGTH x WIDTH as it lies, at the corner of the
// free rectangle AT, and cuts the glass left beside it: a strip across the
// whole rectangle (along its length if LENGTH_FIRST), then the piece from the
// rest beside it. A cut runs across the glass it divides, less the gap along
// that glass's far edge.
void placeCut(Fill& fill, std::size_t at, int k, Tenths length, Tenths width, Tenths area,
              Tenths gap, bool lengthFirst);

// Fills the rectangles FILL has free, rectangle by rectangle, from the pieces
// LEFT counts (it takes what it places), as a strategy that takes by
// rectangle does.
void fillRest(Fill& fill, Tenths gap, const std::vector<Kind>& kinds, std::vector<int>& left,
              const std::vector<int>& order, const Strategy& strategy, Work& work);

// The kinds' indexes in the order a strategy takes them, the largest first
// by its measure; ties by index. With a SEED other than 0, each measure is
// first scaled by a factor from 0.7 to 1 drawn from it: another order near
// the measure's, the same for the same seed on every machine.
std::vector<int> orderOf(const std::vector<Kind>& kinds, Order order, std::uint64_t seed = 0);

}  // namespace cutplan::detail
