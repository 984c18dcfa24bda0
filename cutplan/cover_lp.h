#pragma once

#include <vector>

#include "cutplan/work.h"

// The linear program of a cutting-stock plan: how many times to cut each
// pattern (a sheet cut one way, holding so many pieces of each kind) so that
// every kind is cut as often as asked, for the least stock, patterns cut any
// fraction of times. Its prices of the kinds say which pattern would lower
// it next. Solved by the simplex method on a basis of at most as many
// patterns as kinds, in doubles, the same steps in the same order on every
// machine.
namespace cutplan::detail {

class CoverLp {
  public:
    // DEMAND of each kind, and for each kind a pattern of COUNT of it alone
    // (every count above 0) at COST: the first basis, each cut often enough.
    CoverLp(std::vector<double> demand, const std::vector<int>& alone,
            const std::vector<double>& aloneCost);

    // Adds a pattern of COUNTS of each kind at COST; returns its index (the
    // kinds' own patterns come first, their kind's index).
    std::size_t add(const std::vector<int>& counts, double cost);

    // Pivots until no pattern lowers the cost, or WORK runs out.
    void solve(Work& work);

    // Each kind's price: the stock a piece of it is worth in the plan.
    const std::vector<double>& prices() const { return prices_; }
    // How many times each pattern is cut.
    std::vector<double> times() const;
    double cost() const;

  private:
    void refactor(Work& work);
    void price();

    std::size_t rows_;
    std::vector<double> demand_;
    std::vector<std::vector<int>> counts_;  // a pattern's counts by kind
    std::vector<double> cost_;
    std::vector<std::size_t> basis_;  // a row's pattern; past the patterns, a kind's slack
    std::vector<double> inverse_;     // rows_ x rows_, row-major
    std::vector<double> values_;      // a row's basic variable
    std::vector<double> prices_;
    int pivots_ = 0;
};

}  // namespace cutplan::detail
