/*
 * Solves the cover program by a revised simplex that keeps the basis inverse explicitly. The
 * constructor seeds one single-kind pattern per kind and inverts that basis, add appends candidate
 * patterns, and solve pivots until no pattern or slack has a negative reduced cost. Each pivot
 * updates inverse_ and values_ in place and reprices, and every kRefactor pivots refactor rebuilds
 * both from the basis and the demand.
 */
#include "cutplan/cover_lp.h"

#include <cmath>
#include <utility>

namespace cutplan::detail {
namespace {

// Below this, a number is taken for 0: a cost, a count or a step.
constexpr double kTiny = 1e-9;
// The pivots after which the basis is inverted anew, its rounding errors
// dropped.
constexpr int kRefactor = 64;
// The most pivots in one solve.
constexpr int kMostPivots = 5000;
// A kind's slack in the basis: past every pattern there may ever be.
constexpr std::size_t kSlack = std::size_t{1} << 30;

}  // namespace

CoverLp::CoverLp(std::vector<double> demand, const std::vector<int>& alone,
                 const std::vector<double>& aloneCost)
    : rows_(demand.size()), demand_(std::move(demand)), prices_(rows_, 0.0) {
    // The starting basis is diagonal, with entries above 0, so it is invertible and its values,
    // demand over count, are never negative; for a demand of 7 and 3 alone, that pattern is cut
    // 7/3 ≈ 2.33 times.
    for (std::size_t k = 0; k < rows_; ++k) {
        std::vector<int> counts(rows_, 0);
        counts[k] = alone[k];
        add(counts, aloneCost[k]);
        basis_.push_back(k);
    }
    // The first inversion spends its n³ steps from a budget of its own, n³ + 1, not from any
    // caller's work.
    Work setUp(static_cast<std::int64_t>(rows_ * rows_ * rows_ + 1));
    refactor(setUp);
}

std::size_t CoverLp::add(const std::vector<int>& counts, double cost) {
    counts_.push_back(counts);
    cost_.push_back(cost);
    return counts_.size() - 1;
}

double CoverLp::cost() const {
    double total = 0;
    for (std::size_t r = 0; r < rows_; ++r) {
        // Slack rows have no cost and add nothing.
        if (basis_[r] < kSlack) {
            total += cost_[basis_[r]] * values_[r];
        }
    }
    return total;
}

std::vector<double> CoverLp::times() const {
    std::vector<double> times(counts_.size(), 0.0);
    for (std::size_t r = 0; r < rows_; ++r) {
        // Patterns outside the basis stay at 0, and slacks get no entry.
        if (basis_[r] < kSlack) {
            times[basis_[r]] = values_[r];
        }
    }
    return times;
}

// The basis inverted by Gauss-Jordan elimination, the largest pivot of each
// column first, and its values from the demand.
void CoverLp::refactor(Work& work) {
    const std::size_t n = rows_;
    work.spend(static_cast<std::int64_t>(n * n * n));
    // [B | I] reduced to [I | B^-1].
    std::vector<double> b(n * n, 0.0);
    inverse_.assign(n * n, 0.0);
    for (std::size_t r = 0; r < n; ++r) {
        const std::size_t column = basis_[r];
        for (std::size_t k = 0; k < n; ++k) {
            // A slack is a surplus column, −1 in its kind's row, so each row reads: pieces cut by
            // the patterns, less the surplus, equals the demand, which lets a kind be cut more
            // often than asked.
            b[k * n + r] = column < kSlack ? static_cast<double>(counts_[column][k])
                                           : (column - kSlack == k ? -1.0 : 0.0);
        }
        inverse_[r * n + r] = 1.0;
    }
    std::vector<std::size_t> order(n);
    for (std::size_t r = 0; r < n; ++r) {
        order[r] = r;
    }
    for (std::size_t c = 0; c < n; ++c) {
        // The row with the largest entry in this column is swapped up before dividing, which keeps
        // rounding growth small.
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r) {
            if (std::fabs(b[r * n + c]) > std::fabs(b[pivot * n + c])) {
                pivot = r;
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            std::swap(b[c * n + j], b[pivot * n + j]);
            std::swap(inverse_[c * n + j], inverse_[pivot * n + j]);
        }
        const double head = b[c * n + c];
        for (std::size_t j = 0; j < n; ++j) {
            b[c * n + j] /= head;
            inverse_[c * n + j] /= head;
        }
        for (std::size_t r = 0; r < n; ++r) {
            const double factor = b[r * n + c];
            if (r == c || factor == 0.0) {
                continue;
            }
            for (std::size_t j = 0; j < n; ++j) {
                b[r * n + j] -= factor * b[c * n + j];
                inverse_[r * n + j] -= factor * inverse_[c * n + j];
            }
        }
    }
    values_.assign(n, 0.0);
    // The basic values are the inverse times the demand.
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t k = 0; k < n; ++k) {
            values_[r] += inverse_[r * n + k] * demand_[k];
        }
    }
    price();
}

void CoverLp::price() {
    const std::size_t n = rows_;
    for (std::size_t k = 0; k < n; ++k) {
        prices_[k] = 0.0;
    }
    // Prices are the basic costs times the inverse, so every basic pattern's cost equals the
    // summed prices of its pieces.
    for (std::size_t r = 0; r < n; ++r) {
        if (basis_[r] >= kSlack) {
            continue;  // a slack costs nothing
        }
        const double cost = cost_[basis_[r]];
        for (std::size_t k = 0; k < n; ++k) {
            prices_[k] += cost * inverse_[r * n + k];
        }
    }
}

void CoverLp::solve(Work& work) {
    const std::size_t n = rows_;
    std::vector<bool> basic;
    for (int pivot = 0; pivot < kMostPivots && !work.out(); ++pivot) {
        const std::size_t columns = counts_.size();
        // Patterns are marked by their index, and a kind's slack at columns plus that kind.
        basic.assign(columns + n, false);
        for (const std::size_t column : basis_) {
            basic[column >= kSlack ? columns + column - kSlack : column] = true;
        }
        // The entering column: the one whose cost falls most below its
        // pieces' prices (a slack: a kind priced below 0).
        std::size_t entering = columns + n;
        // Starting at −kTiny lets only a strictly improving column enter; among equal ones, the
        // first in index order stays.
        double lowest = -kTiny;
        work.spend(static_cast<std::int64_t>((columns + 1) * n));
        for (std::size_t j = 0; j < columns + n; ++j) {
            if (basic[j]) {
                continue;
            }
            double reduced = 0;
            if (j < columns) {
                reduced = cost_[j];
                for (std::size_t k = 0; k < n; ++k) {
                    reduced -= prices_[k] * counts_[j][k];
                }
                // Dividing by the cost, when it is above 1, compares patterns by saving per unit
                // of stock: a reduced cost of −2 at cost 4 counts as −0.5 and loses to −1 at cost
                // 1.
                reduced /= std::max(1.0, cost_[j]);
            } else {
                // A slack's reduced cost is minus its price times −1, which is the price itself.
                reduced = prices_[j - columns];
            }
            if (reduced < lowest) {
                lowest = reduced;
                entering = j;
            }
        }
        if (entering == columns + n) {
            return;  // optimal
        }
        // Its column in the basis' terms, and the row it leaves by.
        std::vector<double> step(n, 0.0);
        // step is the inverse times the entering column.
        for (std::size_t r = 0; r < n; ++r) {
            for (std::size_t k = 0; k < n; ++k) {
                const double a = entering < columns ? static_cast<double>(counts_[entering][k])
                                                    : (entering - columns == k ? -1.0 : 0.0);
                step[r] += inverse_[r * n + k] * a;
            }
        }
        std::size_t leaving = n;
        double ratio = 0;
        // In the ratio test, the row that reaches 0 first as the column enters is the one that
        // leaves; ratios within kTiny tie, and the tie goes to the row whose basic column has the
        // lower index, a rule that rests on indices alone.
        for (std::size_t r = 0; r < n; ++r) {
            if (step[r] > kTiny) {
                const double t = values_[r] / step[r];
                if (leaving == n || t < ratio - kTiny ||
                    (t <= ratio + kTiny && basis_[r] < basis_[leaving])) {
                    leaving = r;
                    ratio = t;
                }
            }
        }
        if (leaving == n) {
            return;  // unbounded: cannot be, every cost is above 0
        }
        // The pivot: the entering column becomes the leaving row's unit column.
        const double head = step[leaving];
        // The leaving row is divided by the pivot and then subtracted from every other row, so the
        // entering column becomes a unit column.
        for (std::size_t k = 0; k < n; ++k) {
            inverse_[leaving * n + k] /= head;
        }
        values_[leaving] /= head;
        for (std::size_t r = 0; r < n; ++r) {
            if (r == leaving || step[r] == 0.0) {
                continue;
            }
            for (std::size_t k = 0; k < n; ++k) {
                inverse_[r * n + k] -= step[r] * inverse_[leaving * n + k];
            }
            values_[r] -= step[r] * values_[leaving];
            // Rounding can leave a value just below 0; setting it to 0 keeps later ratios from
            // going negative.
            if (values_[r] < 0 && values_[r] > -kTiny) {
                values_[r] = 0;
            }
        }
        basis_[leaving] = entering < columns ? entering : kSlack + entering - columns;
        work.spend(static_cast<std::int64_t>(n * n));
        // Every kRefactor pivots, the inverse and values are rebuilt from the basis and the
        // demand; in between, only the prices are recomputed from the updated inverse.
        if (++pivots_ % kRefactor == 0) {
            refactor(work);
        } else {
            price();
        }
    }
}

}  // namespace cutplan::detail
