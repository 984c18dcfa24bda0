#include "cutplan/exact_fill.h"

#include <algorithm>

namespace cutplan::detail {
namespace {

// An outline a set of pieces can be cut from, and how: a piece (PART its
// kind, TURNED) or two sets' outlines (PART and OTHER, the sets; AT and
// OTHER_AT, which of their outlines) side by side along the length or one
// beyond the other along the width.
enum class Join { Piece, AlongLength, AlongWidth };
struct Outline {
    Tenths length = 0;
    Tenths width = 0;
    Join join = Join::Piece;
    int part = 0;
    int at = 0;
    int other = 0;
    int otherAt = 0;
};

// The sets are counts of each kind, numbered in mixed radix: a set's number
// is the sum of its counts times the kinds' strides, so a part of a set has
// a smaller number, and the rest of it the difference.
class Outlines {
  public:
    Outlines(Tenths length, Tenths width, const std::vector<Kind>& kinds)
        : length_(length), width_(width), kinds_(kinds) {
        int stride = 1;
        for (const Kind& kind : kinds_) {
            stride_.push_back(stride);
            stride *= kind.left + 1;
        }
        sets_.resize(static_cast<std::size_t>(stride));
    }

    // Every set's outlines, smallest sets first; false as soon as one set
    // has none: no set holding it has any either.
    bool build(Work& work) {
        for (int set = 1; set < static_cast<int>(sets_.size()); ++set) {
            work.spend(static_cast<std::int64_t>(kinds_.size()));
            const std::vector<int> counts = countsOf(set);
            int pieces = 0;
            for (const int count : counts) {
                pieces += count;
            }
            std::vector<Outline>& outlines = sets_[static_cast<std::size_t>(set)];
            if (pieces == 1) {
                const int k =
                    static_cast<int>(std::find(counts.begin(), counts.end(), 1) - counts.begin());
                const Kind& kind = kinds_[static_cast<std::size_t>(k)];
                add(outlines, {kind.length, kind.width, Join::Piece, k, 0, 0, 0});
                if (kind.length != kind.width) {
                    add(outlines, {kind.width, kind.length, Join::Piece, k, 1, 0, 0});
                }
            } else {
                splits(set, counts, outlines, work);
            }
            if (outlines.empty() || work.out()) {
                return false;
            }
        }
        return true;
    }

    // The pieces of the whole set's smallest outline, cut from the sheet.
    Fill fill(Tenths gap) const {
        Fill fill;
        lay(static_cast<int>(sets_.size()) - 1, 0, {0, 0, length_, width_}, gap, fill);
        return fill;
    }

  private:
    std::vector<int> countsOf(int set) const {
        std::vector<int> counts(kinds_.size());
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            counts[k] = set / stride_[k] % (kinds_[k].left + 1);
        }
        return counts;
    }

    // Every split of SET into a part and the rest (each pair once), their
    // outlines combined both ways.
    void splits(int set, const std::vector<int>& counts, std::vector<Outline>& outlines,
                Work& work) {
        std::vector<int> part(counts.size(), 0);
        while (true) {
            // The next part, counting up in mixed radix below COUNTS.
            std::size_t k = 0;
            while (k < part.size() && part[k] == counts[k]) {
                part[k] = 0;
                ++k;
            }
            if (k == part.size()) {
                return;
            }
            part[k] += 1;
            int first = 0;
            for (std::size_t i = 0; i < part.size(); ++i) {
                first += part[i] * stride_[i];
            }
            work.spend(static_cast<std::int64_t>(part.size()));
            const int second = set - first;
            if (second == 0) {
                return;
            }
            if (first > second) {
                continue;
            }
            const std::vector<Outline>& a = sets_[static_cast<std::size_t>(first)];
            const std::vector<Outline>& b = sets_[static_cast<std::size_t>(second)];
            for (std::size_t i = 0; i < a.size(); ++i) {
                for (std::size_t j = 0; j < b.size(); ++j) {
                    // Each outline kept is looked at to add another.
                    work.spend(1 + static_cast<std::int64_t>(outlines.size()));
                    const auto ai = static_cast<int>(i);
                    const auto bj = static_cast<int>(j);
                    add(outlines, {a[i].length + b[j].length, std::max(a[i].width, b[j].width),
                                   Join::AlongLength, first, ai, second, bj});
                    add(outlines, {std::max(a[i].length, b[j].length), a[i].width + b[j].width,
                                   Join::AlongWidth, first, ai, second, bj});
                }
            }
        }
    }

    // Keeps OUTLINE if it fits the sheet and no outline kept is as small both
    // ways; drops those it is as small as.
    void add(std::vector<Outline>& outlines, const Outline& outline) const {
        if (outline.length > length_ || outline.width > width_) {
            return;
        }
        for (const Outline& kept : outlines) {
            if (kept.length <= outline.length && kept.width <= outline.width) {
                return;
            }
        }
        std::erase_if(outlines, [&](const Outline& kept) {
            return outline.length <= kept.length && outline.width <= kept.width;
        });
        outlines.push_back(outline);
    }

    // Cuts outline AT of SET from the glass REGION: a piece at its corner,
    // the glass beside it cut off as two rectangles; or a cut across the
    // region where its two parts meet, the second part taking the rest.
    void lay(int set, int at, const Rect& region, Tenths gap, Fill& fill) const {
        const Outline& outline = sets_[static_cast<std::size_t>(set)][static_cast<std::size_t>(at)];
        if (outline.join == Join::Piece) {
            const Kind& kind = kinds_[static_cast<std::size_t>(outline.part)];
            fill.free.push_back(region);
            // The larger rectangle of glass left kept whole.
            placeCut(fill, fill.free.size() - 1, outline.part, outline.length, outline.width,
                     kind.area, gap,
                     alongLengthFirst(Split::LargerRect, region, outline.length, outline.width));
            return;
        }
        const Outline& first =
            sets_[static_cast<std::size_t>(outline.part)][static_cast<std::size_t>(outline.at)];
        fill.cuts += 1;
        if (outline.join == Join::AlongLength) {
            fill.cutLength += region.width - gap;
            lay(outline.part, outline.at, {region.x, region.y, first.length, region.width}, gap,
                fill);
            lay(outline.other, outline.otherAt,
                {region.x + first.length, region.y, region.length - first.length, region.width},
                gap, fill);
        } else {
            fill.cutLength += region.length - gap;
            lay(outline.part, outline.at, {region.x, region.y, region.length, first.width}, gap,
                fill);
            lay(outline.other, outline.otherAt,
                {region.x, region.y + first.width, region.length, region.width - first.width}, gap,
                fill);
        }
    }

    Tenths length_;
    Tenths width_;
    const std::vector<Kind>& kinds_;
    std::vector<int> stride_;
    std::vector<std::vector<Outline>> sets_;
};

}  // namespace

std::optional<Fill> exactFill(Tenths length, Tenths width, Tenths gap,
                              const std::vector<Kind>& kinds, Work& work) {
    Tenths area = 0;
    int pieces = 0;
    for (const Kind& kind : kinds) {
        area += kind.length * kind.width * kind.left;
        pieces += kind.left;
    }
    if (pieces > kExactMost) {
        return std::nullopt;  // undecided: too many sets to try
    }
    if (area == 0) {
        Fill none;
        none.free.push_back({0, 0, length, width});
        return none;
    }
    if (area > length * width) {
        return std::nullopt;
    }
    Outlines outlines(length, width, kinds);
    if (!outlines.build(work)) {
        return std::nullopt;
    }
    return outlines.fill(gap);
}

}  // namespace cutplan::detail
