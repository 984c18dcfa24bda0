#pragma once

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// Texts by control name: "T_Main(0)" -> "60".
using Texts = std::map<std::string, std::string>;

// An estimate as data, enough to make it again on a fresh model: what was
// handed over and what ran, keyed by control names. The main window's model
// gives one and can be set from one; the page's address and the code in the
// estimate's picture are written from it.
struct Snapshot {
    // One operation as it ran: its button, and the texts it read that are not
    // those of `fields` (the fields as they stand now).
    struct Step {
        std::string control;
        Texts read;
        bool operator==(const Step&) const = default;
    };
    // The operations whose work still shows, in the order they ran: every
    // plate added, and each run that wrote a caption still shown (a run that
    // failed part way included, for the captions it wrote).
    std::vector<Step> steps;
    // Every field as last handed over.
    Texts fields;
    bool operator==(const Snapshot&) const = default;
};

// A step reads the plate list's selection under this name, as the line's
// place from 0 in digits, or empty for none: a removal replays on the same
// line.
inline constexpr std::string_view kSelection = "List1";

// The line a selection's text names; nothing for one that names none.
inline std::optional<std::size_t> selectedLine(std::string_view text) {
    std::size_t line = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), line);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return line;
}

}  // namespace model
