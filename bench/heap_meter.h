#pragma once

#include <cstddef>

// The heap the program holds, counted by the program's own operator new and
// delete (heap_meter.cpp): the most it held since the last reset, in bytes.
namespace bench {

std::size_t heapPeak();
void resetHeapPeak();

}  // namespace bench
