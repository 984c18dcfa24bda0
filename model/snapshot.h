#pragma once

#include <map>
#include <string>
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

}  // namespace model
