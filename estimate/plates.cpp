/*
 * Keeps the plate list as a fixed table filled in order. Every conversion and the slot check
 * happen before a plate is stored, and removing a plate closes the gap it leaves.
 */
#include "estimate/plates.h"

#include <algorithm>

#include "estimate/conversions.h"
#include "estimate/run_time_error.h"

namespace estimate {
namespace {

void checkIndex(int index) {
    if (index < 0 || index >= PlateTable::kSlots) {
        throw RunTimeError(ErrorKind::SubscriptOutOfRange);
    }
}

}  // namespace

std::string plateLine(const PlateFields& fields) {
    return "长" + fields.length + "  *  宽  " + fields.width + "   *  " + fields.count + "块";
}

const Plate& PlateTable::at(int index) const {
    checkIndex(index);
    return slots_[static_cast<std::size_t>(index)];
}

std::string PlateTable::add(const PlateFields& fields) {
    const int index = count_;
    checkIndex(index);
    Plate plate;
    plate.length = toSingle(fields.length);
    plate.width = toSingle(fields.width);
    plate.count = toInteger(fields.count);
    // Worked out before the store, so any failure here happens while the table is still untouched.
    const std::uint8_t next = toByte(index + 1);
    std::string line = plateLine(fields);

    slots_[static_cast<std::size_t>(index)] = plate;
    count_ = next;
    return line;
}

void PlateTable::remove(int index) {
    if (index < 0 || index >= count_) {
        throw RunTimeError(ErrorKind::SubscriptOutOfRange);
    }
    const auto at = slots_.begin() + index;
    // Slides the later plates down one slot; the last occupied slot, now a duplicate, is then
    // zeroed so that the slots above the count stay zero.
    std::move(at + 1, slots_.begin() + count_, at);
    --count_;
    slots_[count_] = Plate{};
}

}  // namespace estimate
