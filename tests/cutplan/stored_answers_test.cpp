#include "cutplan/stored_answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "web/cut_plan_json.h"

namespace testing_support {
namespace {

// The sheets an answer lists.
long sheetsIn(std::string_view answer) {
    long sheets = 0;
    for (std::size_t at = answer.find("\"offcuts\""); at != std::string_view::npos;
         at = answer.find("\"offcuts\"", at + 1)) {
        ++sheets;
    }
    return sheets;
}

// The same request gives the same answer, byte for byte, on every build the
// tests run on: natively, in 32- and 64-bit Windows programs and in
// WebAssembly. The requests include plans a worse planner misses (the public
// instances it plans at their published value, pieces cut from three sheets
// back on three, a production run near the pieces' own area), so that a
// change that costs a sheet fails here as well as one that plans differently.
TEST(StoredAnswers, EveryBuildGivesTheStoredAnswer) {
    ASSERT_GE(storedAnswers().size(), 4U);
    for (const StoredAnswer& stored : storedAnswers()) {
        SCOPED_TRACE(std::string(stored.name));
        const std::string answer = web::cutPlanJson(stored.request);
        EXPECT_EQ(sheetsIn(answer), sheetsIn(stored.answer));
        if (answer != stored.answer) {
            const auto differ = std::mismatch(answer.begin(), answer.end(), stored.answer.begin(),
                                              stored.answer.end());
            const auto at = static_cast<std::size_t>(differ.first - answer.begin());
            ADD_FAILURE() << "the answer differs from the stored one at byte " << at << ": "
                          << answer.substr(at < 60 ? 0 : at - 60, 120);
        }
    }
}

}  // namespace
}  // namespace testing_support
