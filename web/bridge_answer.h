#pragma once

#include <exception>
#include <new>
#include <string>

#include "estimate/run_time_error.h"
#include "web/json_text.h"

// The one way out of the engine to the page's script: an answer, or a
// failure the page shows in its box. Nothing thrown in a call reaches the
// page, where it would end the module or leave a button doing nothing.
namespace web {

// What the box says when the engine's memory has run out, and the answer
// that carries it when even the failure's own text cannot be made.
#define QUILLMERE_OUT_OF_MEMORY "计算器的内存用完了：请关闭本页后重新打开"
inline constexpr const char* kOutOfMemory = QUILLMERE_OUT_OF_MEMORY;
inline constexpr const char* kOutOfMemoryAnswer = "{\"failure\": \"" QUILLMERE_OUT_OF_MEMORY "\"}";
#undef QUILLMERE_OUT_OF_MEMORY

// Runs CALL, keeps its answer in KEPT and returns it as a C string, valid
// until the next call; whatever CALL throws becomes {"failure": message}, the
// message the window's box would show.
template <typename Call>
const char* bridgeAnswer(std::string& kept, Call&& call) noexcept {
    try {
        try {
            kept = call();
        } catch (const std::bad_alloc&) {
            return kOutOfMemoryAnswer;
        } catch (...) {
            kept = "{\"failure\": " + jsonText(estimate::failureMessage()) + "}";
        }
        return kept.c_str();
    } catch (...) {
        return kOutOfMemoryAnswer;
    }
}

}  // namespace web
