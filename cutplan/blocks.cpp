/*
 * Builds, from every copy still left of each kind, a tree of blocks by joining two blocks at a
 * time along a side they share, then turns a tree back into placed pieces. joinBlocks keeps every
 * block ever made in one vector: leaves are kinds, and joins refer to their two parts by index.
 * roots lists the blocks not yet inside another. Each round rebuilds the side index, picks one
 * join by its key and replaces its two roots with the new block, until no join fits a sheet or the
 * work is spent. piecesOf lays out a root's leaves from a corner.
 */
#include "cutplan/blocks.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace cutplan::detail {
namespace {

// Whether the size fits some sheet either way round, sheets given as (length, width).
bool fitsSheet(Tenths length, Tenths width, const std::vector<std::pair<Tenths, Tenths>>& sheets) {
    return std::any_of(sheets.begin(), sheets.end(), [&](const auto& sheet) {
        return (length <= sheet.first && width <= sheet.second) ||
               (width <= sheet.first && length <= sheet.second);
    });
}

}  // namespace

std::vector<Block> joinBlocks(const std::vector<Kind>& kinds,
                              const std::vector<std::pair<Tenths, Tenths>>& sheets, Tenths gap,
                              Join join, std::vector<int>& roots, Work& work) {
    std::vector<Block> blocks;
    // The caller's roots are reused: cleared here, then holding the indices of the top blocks on
    // return.
    roots.clear();
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        // One leaf block for each copy left; a kind with none left adds no block.
        for (int copy = 0; copy < kinds[k].left; ++copy) {
            roots.push_back(static_cast<int>(blocks.size()));
            blocks.push_back({kinds[k].length, kinds[k].width, kinds[k].area, static_cast<int>(k)});
        }
    }
    while (!work.out()) {
        // Each side of each block not yet joined, by its length: a look at
        // each block, and at the few beside it that share a side.
        work.spend(16 * static_cast<std::int64_t>(roots.size()));
        // Each root is listed under its width (flag false) and, if different, under its length
        // (flag true); a square is listed once.
        std::map<Tenths, std::vector<std::pair<int, bool>>> bySide;  // block, side is its length
        for (const int r : roots) {
            const Block& block = blocks[static_cast<std::size_t>(r)];
            bySide[block.width].push_back({r, false});
            if (block.length != block.width) {
                bySide[block.length].push_back({r, true});
            }
        }
        // The join to make: two blocks along a side they share.
        std::optional<Block> best;
        // Keys compare known joins before guessed ones, then by area, smaller first or larger
        // first under LargestFirst, then by the two indices, so ties resolve the same way every
        // time.
        std::tuple<bool, Tenths, int, int> bestKey;
        // Whether a join's new side is a side of another block, or a sheet's:
        // then it is likely the glass the two were cut from.
        const auto known = [&](Tenths side, int a, int b) {
            // Known if a root other than the two being joined has this side, or if any sheet has
            // it as its length or width.
            const auto found = bySide.find(side);
            if (found != bySide.end() &&
                std::any_of(found->second.begin(), found->second.end(), [&](const auto& entry) {
                    return entry.first != a && entry.first != b;
                })) {
                return true;
            }
            return std::any_of(sheets.begin(), sheets.end(), [&](const auto& sheet) {
                return sheet.first == side || sheet.second == side;
            });
        };
        for (const auto& [side, sharing] : bySide) {
            for (std::size_t i = 0; i < sharing.size(); ++i) {
                // Each entry is paired only with the next seven under the same side, which bounds
                // a round's pairs to about seven per listed side.
                for (std::size_t j = i + 1; j < sharing.size() && j < i + 8; ++j) {
                    const auto [a, aTurned] = sharing[i];
                    const auto [b, bTurned] = sharing[j];
                    if (a == b) {
                        continue;
                    }
                    const Block& first = blocks[static_cast<std::size_t>(a)];
                    const Block& second = blocks[static_cast<std::size_t>(b)];
                    // The new length is the two blocks' other sides added up, and the shared side
                    // becomes its width: 300 by 200 and 400 by 200, sharing 200, make 700 by 200.
                    const Tenths length = (aTurned ? first.width : first.length) +
                                          (bTurned ? second.width : second.length);
                    if (!fitsSheet(length, side, sheets)) {
                        continue;
                    }
                    const Tenths area = first.area + second.area;
                    const bool guessed = !known(length, a, b);
                    if (guessed && join == Join::KnownOnly) {
                        continue;
                    }
                    const std::tuple key{guessed, join == Join::LargestFirst ? -area : area, a, b};
                    if (!best || key < bestKey) {
                        bestKey = key;
                        // Kind -1 marks a join, which piecesOf follows into its two parts; the
                        // join adds one cut to its parts' cuts, and its cut length is the shared
                        // side less the gap.
                        best = Block{length,
                                     side,
                                     area,
                                     -1,
                                     a,
                                     b,
                                     true,
                                     bTurned,
                                     aTurned,
                                     first.cuts + second.cuts + 1,
                                     first.cutLength + second.cutLength + side - gap};
                    }
                }
            }
        }
        if (!best) {
            break;
        }
        // The two parts leave roots and the new block joins them, so each round has one root fewer
        // and there are at most roots - 1 joins.
        std::erase_if(roots, [&](int r) { return r == best->first || r == best->second; });
        roots.push_back(static_cast<int>(blocks.size()));
        blocks.push_back(*best);
    }
    return blocks;
}

void piecesOf(const std::vector<Block>& blocks, int b, Tenths x, Tenths y, bool turned,
              std::vector<PlacedKind>& out) {
    const Block& block = blocks[static_cast<std::size_t>(b)];
    // A leaf becomes a placed piece at (x, y), its length and width swapped when turned.
    if (block.kind >= 0) {
        out.push_back(
            {block.kind,
             {x, y, turned ? block.width : block.length, turned ? block.length : block.width}});
        return;
    }
    // The first at the corner, the second beside it along the block's length;
    // a block turned lies with its length along the sheet's width.
    const Block& first = blocks[static_cast<std::size_t>(block.first)];
    // The first part's extent along the block's length decides where the second part starts.
    const Tenths firstLength = block.firstTurned ? first.width : first.length;
    piecesOf(blocks, block.first, x, y, turned != block.firstTurned, out);
    // The second part is offset by that extent along x, or along y when the block is turned, and
    // each part's turn flips against the block's. For 300 + 400 by 200 at (0, 0) not turned, the
    // parts go at (0, 0) and (300, 0).
    piecesOf(blocks, block.second, turned ? x : x + firstLength, turned ? y + firstLength : y,
             turned != block.secondTurned, out);
}

}  // namespace cutplan::detail
