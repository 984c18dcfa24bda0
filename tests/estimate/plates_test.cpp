/*
 * Tests PlateTable. add converts a length, width and count text (a count of "2.5" rounds to 2),
 * stores them in the next free slot, and returns a caption built from the texts as typed. A failed
 * add leaves every slot unchanged. The table holds kSlots (101) plates and refuses a further add
 * with SubscriptOutOfRange before it converts anything. at reads any index from 0 to 100, giving
 * zeros for unused slots, and remove shifts the later plates down.
 */
#include "estimate/plates.h"

#include <gtest/gtest.h>

#include <string>

#include "estimate/run_time_error.h"

namespace estimate {
namespace {

// Exact comparison is sound here because the texts are small integers that a float holds exactly.
void expectPlate(const Plate& p, float length, float width, float count) {
    EXPECT_EQ(p.length, length);
    EXPECT_EQ(p.width, width);
    EXPECT_EQ(p.count, count);
}

// When the add does not throw, the test records a failure and returns PrinterError, a kind that no
// caller expects, so the caller's comparison fails too.
ErrorKind failedAddKind(PlateTable& table, const PlateFields& fields) {
    try {
        table.add(fields);
    } catch (const RunTimeError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "the add did not fail";
    return ErrorKind::PrinterError;
}

TEST(PlateTable, StartFieldsAddTheFirstPlate) {
    PlateTable table;
    EXPECT_EQ(table.count(), 0);
    // The caption places the three texts between the fixed pieces 长, "  *  宽  ", "   *  " and 块.
    EXPECT_EQ(table.add({"0", "0", "1"}), "长0  *  宽  0   *  1块");
    EXPECT_EQ(table.count(), 1);
    expectPlate(table.at(0), 0, 0, 1);
}

TEST(PlateTable, PlatesTakeTheNextSlotInOrder) {
    PlateTable table;
    EXPECT_EQ(table.add({"20", "10", "2"}), "长20  *  宽  10   *  2块");
    EXPECT_EQ(table.add({"30", "15", "1"}), "长30  *  宽  15   *  1块");
    EXPECT_EQ(table.count(), 2);
    expectPlate(table.at(0), 20, 10, 2);
    expectPlate(table.at(1), 30, 15, 1);
    // A slot past the count reads as all zeros.
    expectPlate(table.at(2), 0, 0, 0);
}

TEST(PlateTable, LineShowsTheTextsAsTypedWhileTheTableHoldsNumbers) {
    PlateTable table;
    EXPECT_EQ(table.add({"020", "10", "2.5"}), "长020  *  宽  10   *  2.5块");
    expectPlate(table.at(0), 20, 10, 2);  // 2.5 rounds to the even neighbour
    // plateLine only formats the texts, so an empty width is shown as blanks instead of raising an
    // error.
    EXPECT_EQ(plateLine({"20", "", "2"}), "长20  *  宽     *  2块");
}

// what names the case when googletest prints it.
struct FailedAdd {
    const char* what;
    PlateFields fields;
    ErrorKind error;
};

void PrintTo(const FailedAdd& c, std::ostream* os) {
    *os << c.what;
}

class FailedAdds : public ::testing::TestWithParam<FailedAdd> {};

TEST_P(FailedAdds, LeaveNoTraceAndTheNextAddTakesTheSameSlot) {
    PlateTable table;
    table.add({"1", "2", "3"});
    EXPECT_EQ(failedAddKind(table, GetParam().fields), GetParam().error) << GetParam().what;
    EXPECT_EQ(table.count(), 1);
    // Nothing of the failed add reached the free slot, not even the fields that
    // converted before the failing one.
    expectPlate(table.at(1), 0, 0, 0);
    table.add({"7", "8", "9"});
    EXPECT_EQ(table.count(), 2);
    expectPlate(table.at(1), 7, 8, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FailedAdds,
    ::testing::Values(FailedAdd{"empty length", {"", "10", "2"}, ErrorKind::TypeMismatch},
                      FailedAdd{"empty width", {"20", "", "2"}, ErrorKind::TypeMismatch},
                      FailedAdd{"empty count", {"20", "10", ""}, ErrorKind::TypeMismatch},
                      FailedAdd{"two points", {"20", "1.0.", "2"}, ErrorKind::TypeMismatch},
                      FailedAdd{"count above 16 bits", {"20", "10", "32768"}, ErrorKind::Overflow},
                      FailedAdd{"count below 16 bits", {"20", "10", "-32769"}, ErrorKind::Overflow},
                      FailedAdd{"length beyond a single",
                                {std::string(40, '9'), "10", "2"},
                                ErrorKind::Overflow}));

TEST(PlateTable, HoldsExactly101PlatesThenRefusesWithoutChange) {
    PlateTable table;
    // The lengths 0 to 100 fill the slots in order, so slot i ends up holding length i.
    for (int i = 0; i < PlateTable::kSlots; ++i) {
        table.add({std::to_string(i), "1", "1"});
    }
    EXPECT_EQ(table.count(), 101);
    expectPlate(table.at(100), 100, 1, 1);

    EXPECT_EQ(failedAddKind(table, {"5", "5", "5"}), ErrorKind::SubscriptOutOfRange);
    // A full table is reported before the texts are judged.
    EXPECT_EQ(failedAddKind(table, {"", "", ""}), ErrorKind::SubscriptOutOfRange);
    EXPECT_EQ(table.count(), 101);
    for (int i = 0; i < PlateTable::kSlots; ++i) {
        expectPlate(table.at(i), static_cast<float>(i), 1, 1);
    }
}

TEST(PlateTable, IndexesOutside0To100AreSubscriptErrors) {
    PlateTable table;
    for (int index : {-1, 101, 255}) {
        try {
            table.at(index);
            ADD_FAILURE() << index;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::SubscriptOutOfRange);
        }
    }
}

// A removal closes the gap: the plates after it move down in order, the count
// drops, and the freed slot is zero again, so a full table takes a plate
// again. An index that holds no plate changes nothing.
TEST(PlateTable, RemovalClosesTheGapOrRefusesWithoutChange) {
    // The number of plates added before the removal, the index removed, and whether the removal
    // should succeed.
    struct Case {
        int plates;
        int index;
        bool removes;
    };
    for (const Case c : {Case{3, 0, true},
                         {3, 1, true},
                         {3, 2, true},
                         {101, 0, true},
                         {101, 100, true},
                         {3, 3, false},
                         {3, -1, false},
                         {0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.plates << " plates, index " << c.index);
        PlateTable table;
        for (int i = 0; i < c.plates; ++i) {
            table.add({std::to_string(i + 1), "1", "1"});
        }
        try {
            table.remove(c.index);
            EXPECT_TRUE(c.removes);
        } catch (const RunTimeError& e) {
            EXPECT_FALSE(c.removes);
            EXPECT_EQ(e.kind(), ErrorKind::SubscriptOutOfRange);
        }
        const int left = c.plates - (c.removes ? 1 : 0);
        EXPECT_EQ(table.count(), left);
        for (int i = 0; i < PlateTable::kSlots; ++i) {
            // A slot at or past the removed index now holds the plate from the slot above it. For
            // example, with lengths 1, 2 and 3, removing index 1 leaves 1 and 3 followed by zeros.
            const int was = c.removes && i >= c.index ? i + 1 : i;
            expectPlate(table.at(i), i < left ? static_cast<float>(was + 1) : 0, i < left ? 1 : 0,
                        i < left ? 1 : 0);
        }
        // The next add lands at slot left. After a removal from a full table that is slot 100,
        // which shows the freed room can be used again.
        table.add({"7", "8", "9"});
        expectPlate(table.at(left), 7, 8, 9);
    }
}

}  // namespace
}  // namespace estimate
