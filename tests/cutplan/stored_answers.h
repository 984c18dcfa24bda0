#pragma once

#include <string_view>
#include <vector>

// Cut plan requests kept with the answer the engine gave them
// (tests/cutplan/answers/NAME.request.json and NAME.answer.json, which
// `bench_cut --answer < NAME.request.json` writes), compiled into the tests.
namespace testing_support {

struct StoredAnswer {
    std::string_view name;
    std::string_view request;
    std::string_view answer;
};

const std::vector<StoredAnswer>& storedAnswers();

}  // namespace testing_support
