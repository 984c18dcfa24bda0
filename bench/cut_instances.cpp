/*
 * Draws the bench's requests from seeds alone, through a small shift-and-xor generator: the
 * classic class instances, the production runs and the largest requests. Every request but the
 * stock-rows one is built on one stock size. Pieces are added through addPiece and named by their
 * position. Sides are drawn in whole millimetres and scaled by kMm into tenths, except where a
 * request needs a tenth on purpose. The two bound functions read only the first stock sheet, so
 * they fit the one-stock requests built here.
 */
#include "bench/cut_instances.h"

#include "tests/cutplan/cut_apart.h"

#include <algorithm>
#include <array>

namespace bench {
namespace {

using cutplan::Tenths;

// Tenths in a millimetre: a drawn side of 35 becomes 350 tenths.
constexpr Tenths kMm = 10;

// xorshift64*, the same on every machine.
class Draw {
  public:
    // The seed is scaled and offset so that even seed 0 starts from a nonzero state; a zero state
    // would stay zero under the shifts and xors.
    explicit Draw(std::uint64_t seed) : state_(seed * 2654435761ULL + 0x9E3779B97F4A7C15ULL) {}

    // A whole number in [LOW, HIGH].
    Tenths between(Tenths low, Tenths high) {
        // Three shift-xor steps advance the state; the multiply then mixes it, and the shift keeps
        // its top 53 bits.
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const std::uint64_t r = (state_ * 2685821657736338717ULL) >> 11;
        // Reduced modulo the range's size and offset by LOW, so HIGH must not be below LOW:
        // between(1, 10) takes r % 10, in 0 to 9, plus 1.
        return low + static_cast<Tenths>(r % static_cast<std::uint64_t>(high - low + 1));
    }

  private:
    std::uint64_t state_;
};

// A request with a single stock size, its pieces to be added afterwards by addPiece.
cutplan::Request oneStock(Tenths length, Tenths width) {
    return {{{length, width, 0}}, 0, 0, {}};
}

// Names a piece by its 1-based position in the request, so the names stay unique for pieces added
// only this way; the count is one copy unless given.
void addPiece(cutplan::Request& request, Tenths length, Tenths width, int count = 1) {
    request.pieces.push_back(
        {"块" + std::to_string(request.pieces.size() + 1), length, width, count});
}

}  // namespace

Instance classInstance(int cls, int n, std::uint64_t seed) {
    // The class, size and seed together make the generator's seed: seed 1, class 3 and 40 pieces
    // give 1000 + 300 + 40 = 1340.
    Draw draw(seed * 1000 + static_cast<std::uint64_t>(cls) * 100 + static_cast<std::uint64_t>(n));
    // Indexed by class minus one: class 3 draws sides up to 35 on a 40 by 40 sheet.
    constexpr std::array<Tenths, 6> kSides = {10, 10, 35, 35, 100, 100};
    constexpr std::array<Tenths, 6> kBins = {10, 30, 40, 100, 100, 300};
    Instance out;
    out.name = "gen" + std::to_string(cls) + "_" + std::to_string(n) + "_" + std::to_string(seed);
    if (cls <= 6) {
        const Tenths side = kSides[static_cast<std::size_t>(cls - 1)];
        const Tenths bin = kBins[static_cast<std::size_t>(cls - 1)];
        out.request = oneStock(bin * kMm, bin * kMm);
        for (int i = 0; i < n; ++i) {
            // Both sides are drawn independently in [1, side] millimetres, so a piece can be any
            // shape that fits the square sheet.
            addPiece(out.request, draw.between(1, side) * kMm, draw.between(1, side) * kMm);
        }
        return out;
    }
    // Classes 7 to 10 share a 100 mm square sheet and differ only in which piece type is their
    // own.
    constexpr Tenths W = 100;
    out.request = oneStock(W * kMm, W * kMm);
    for (int i = 0; i < n; ++i) {
        // The class's own type seven times in ten, each other type once.
        const Tenths roll = draw.between(0, 9);
        // own runs 1 to 4 for classes 7 to 10. A roll of 0 to 6 keeps it. A roll of 7, 8 or 9
        // gives 1, 2 or 3, moved up by one at or above own, so each of the other three types gets
        // exactly one roll. For class 8 (own 2), 7 gives 1, 8 gives 3 and 9 gives 4.
        const int own = cls - 6;
        int type = own;
        if (roll >= 7) {
            type = static_cast<int>(roll) - 6;  // 1, 2 or 3
            type = type >= own ? type + 1 : type;
        }
        Tenths w = 0;
        Tenths h = 0;
        switch (type) {
            // Type 1 is wide and short: w in [66, 100] (2 * 100 / 3 truncates to 66), h in [1,
            // 50]; type 2 is the same turned.
            case 1:
                w = draw.between(2 * W / 3, W);
                h = draw.between(1, W / 2);
                break;
            case 2:
                w = draw.between(1, W / 2);
                h = draw.between(2 * W / 3, W);
                break;
            case 3:
                // Type 3 is at least half the sheet both ways; type 4 falls to default, at most
                // half both ways.
                w = draw.between(W / 2, W);
                h = draw.between(W / 2, W);
                break;
            default:
                w = draw.between(1, W / 2);
                h = draw.between(1, W / 2);
                break;
        }
        addPiece(out.request, w * kMm, h * kMm);
    }
    return out;
}

Instance productionRun(int kinds, int pieces, int shortest, int longest, std::uint64_t seed) {
    // The run's shape and seed mixed into the generator's seed, so each seed of the same run draws
    // different sizes.
    Draw draw(seed * 7919 + static_cast<std::uint64_t>(kinds * 131 + pieces));
    Instance out;
    out.name = "run" + std::to_string(kinds) + "x" + std::to_string(pieces) + "_" +
               std::to_string(shortest) + "-" + std::to_string(longest) + "_" +
               std::to_string(seed);
    // Every production run is cut from 3660 by 2440 mm stock.
    out.request = oneStock(3660 * kMm, 2440 * kMm);
    // Each size's share of the copies drawn, every size at least one copy.
    std::vector<Tenths> share(static_cast<std::size_t>(kinds));
    Tenths total = 0;
    for (Tenths& s : share) {
        // Each size draws a weight in 1 to 100; total is their sum, the denominator of every share
        // below.
        s = draw.between(1, 100);
        total += s;
    }
    int given = 0;
    for (int k = 0; k < kinds; ++k) {
        // Each size but the last gets its weighted share rounded down, at least 1; the last takes
        // what remains, so the counts add up to PIECES. For 3 sizes, 300 pieces and weights 50, 30
        // and 20, the counts are 150, 90 and 300 - 240 = 60.
        const int count = k + 1 == kinds
                              ? pieces - given
                              : std::max(1, static_cast<int>(share[static_cast<std::size_t>(k)] *
                                                             pieces / total));
        given += count;
        addPiece(out.request, draw.between(shortest, longest) * kMm,
                 draw.between(shortest, longest) * kMm, count);
    }
    return out;
}

std::vector<Instance> largestRequests() {
    std::vector<Instance> out;
    // One fixed seed for the whole set, so the largest requests come out the same on every run.
    Draw draw(20261214);
    {
        Instance distinct{"10000 distinct sizes", oneStock(3660 * kMm, 2440 * kMm)};
        for (int i = 0; i < 10000; ++i) {
            // Distinct: each length its own tenth of a millimetre.
            addPiece(distinct.request, 1000 + i, draw.between(50, 1200) * kMm);
        }
        out.push_back(std::move(distinct));
    }
    {
        // The first production run with seed 1, only renamed.
        Instance run = productionRun(20, 10000, 100, 1200, 1);
        run.name = "10000 pieces of 20 sizes";
        out.push_back(std::move(run));
    }
    for (const int sheets : {3, 10}) {
        Instance cut{"pieces cut from " + std::to_string(sheets) + " sheets",
                     oneStock(3660 * kMm, 2440 * kMm)};
        // Each sheet count has its own generator (seed 93 or 310); cutApart is handed a draw in
        // [0, below - 1], and the name then reports how many pieces it made.
        Draw apart(static_cast<std::uint64_t>(sheets) * 31);
        testing_support::cutApart(cut.request, sheets, 3660 * kMm, 2440 * kMm,
                                  [&](Tenths below) { return apart.between(0, below - 1); });
        cut.name += " (" + std::to_string(cut.request.pieces.size()) + " pieces)";
        out.push_back(std::move(cut));
    }
    {
        Instance rows{"150 sizes twice on 200 stock rows", {}};
        for (int s = 0; s < 200; ++s) {
            // 200 stock sizes, each with a drawn third field of 0 to 3, and 150 piece sizes of two
            // copies each.
            rows.request.sheets.push_back({draw.between(600, 3660) * kMm,
                                           draw.between(400, 2440) * kMm,
                                           static_cast<int>(draw.between(0, 3))});
        }
        for (int i = 0; i < 150; ++i) {
            addPiece(rows.request, draw.between(100, 1500) * kMm, draw.between(100, 1200) * kMm, 2);
        }
        out.push_back(std::move(rows));
    }
    {
        Instance hair{"10000 pieces a hair under the sheet", oneStock(3660 * kMm, 2440 * kMm)};
        // One tenth short of the sheet on both sides: turned it does not fit at all, and no two
        // fit on one sheet, so the 10000 pieces need 10000 sheets.
        addPiece(hair.request, 3660 * kMm - 1, 2440 * kMm - 1, 10000);
        out.push_back(std::move(hair));
    }
    {
        Instance halves{"10000 pieces a hair over half the sheet",
                        oneStock(3660 * kMm, 2440 * kMm)};
        // The first size is one tenth over half the sheet both ways, which lowerBound counts as
        // big; the second is one tenth under half both ways.
        addPiece(halves.request, 1830 * kMm + 1, 1220 * kMm + 1, 5000);
        addPiece(halves.request, 1830 * kMm - 1, 1220 * kMm - 1, 5000);
        out.push_back(std::move(halves));
    }
    {
        Instance small{"10000 small pieces of 100 sizes", oneStock(3660 * kMm, 2440 * kMm)};
        for (int i = 0; i < 100; ++i) {
            // 100 sizes of 20 to 300 mm, 100 copies each, for 10000 small pieces.
            addPiece(small.request, draw.between(20, 300) * kMm, draw.between(20, 300) * kMm, 100);
        }
        out.push_back(std::move(small));
    }
    return out;
}

// Sums each piece's area times its count and divides by the first sheet's area: 10 pieces of 500
// by 500 tenths on a 1000 by 1000 sheet give 2.5.
double areaInSheets(const cutplan::Request& request) {
    double area = 0;
    for (const cutplan::Piece& piece : request.pieces) {
        area += static_cast<double>(piece.length * piece.width) * piece.count;
    }
    const cutplan::StockSheet& sheet = request.sheets.front();
    return area / static_cast<double>(sheet.length * sheet.width);
}

long lowerBound(const cutplan::Request& request) {
    const cutplan::StockSheet& sheet = request.sheets.front();
    const Tenths L = sheet.length;
    const Tenths W = sheet.width;
    const Tenths binArea = L * W;
    // A piece is big when, whichever way it fits, it is over half the sheet
    // both ways: no two big pieces share a sheet.
    long big = 0;
    Tenths roomBesideBig = 0;
    Tenths rest = 0;
    Tenths all = 0;
    for (const cutplan::Piece& piece : request.pieces) {
        const Tenths area = piece.length * piece.width;
        all += area * piece.count;
        bool isBig = true;
        bool fits = false;
        // isBig holds only if every way the piece fits is over half the sheet both ways. A piece
        // that fits neither way keeps isBig but not fits, so its area goes to rest.
        for (const bool turn : {false, true}) {
            const Tenths l = turn ? piece.width : piece.length;
            const Tenths w = turn ? piece.length : piece.width;
            if (l <= L && w <= W) {
                fits = true;
                isBig = isBig && 2 * l > L && 2 * w > W;
            }
        }
        if (fits && isBig) {
            big += piece.count;
            // Each big piece takes a sheet of its own, leaving the rest of that sheet's area for
            // smaller pieces.
            roomBesideBig += (binArea - area) * piece.count;
        } else {
            rest += area * piece.count;
        }
    }
    // Ceiling division: the total area needs at least this many whole sheets.
    const long byArea = static_cast<long>((all + binArea - 1) / binArea);
    // Only the small area that cannot go beside the big pieces needs more sheets. For a sheet of
    // area 100 and three big pieces of 60, the room beside them is 120; a rest of 200 leaves 80
    // over, one more sheet, so byBig is 4. The total of 380 gives byArea 4, and the bound is 4.
    const Tenths over = std::max<Tenths>(0, rest - roomBesideBig);
    const long byBig = big + static_cast<long>((over + binArea - 1) / binArea);
    return std::max(byArea, byBig);
}

}  // namespace bench
