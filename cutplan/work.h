#pragma once

#include <algorithm>
#include <cstdint>

// The planner's work: one count of steps that every loop of the planner
// draws from, never a clock, so that the same request gives the same plan on
// every machine, in a time bounded by the count alone. A step is about what
// it costs to look at one free rectangle for one piece.
namespace cutplan::detail {

class Work {
  public:
    explicit Work(std::int64_t budget) : limit_(budget) {}

    void spend(std::int64_t steps) { spent_ += steps; }
    // Whether the work allowed here is used up: every loop stops there.
    bool out() const { return spent_ >= limit_; }
    std::int64_t spent() const { return spent_; }
    // What is left of the work allowed here.
    std::int64_t left() const { return std::max<std::int64_t>(0, limit_ - spent_); }

    // A part of the work with a limit of its own, STEPS from now at most
    // (never past the limit around it), for as long as it lives.
    class Share {
      public:
        Share(Work& work, std::int64_t steps) : work_(work), outer_(work.limit_) {
            work.limit_ = std::min(outer_, work.spent_ + std::max<std::int64_t>(0, steps));
        }
        ~Share() { work_.limit_ = outer_; }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

      private:
        Work& work_;
        std::int64_t outer_;
    };

  private:
    std::int64_t limit_;
    std::int64_t spent_ = 0;
};

}  // namespace cutplan::detail
