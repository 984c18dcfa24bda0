#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The main window's sessions (sessions.txt), for the suites of both faces, as
// sessions.py reads them: compiled in, since the suites run under Wine and
// node as well, where the source tree is out of reach.
namespace testing_support {

struct SessionStep {
    std::string verb;  // "type", "paste", "select" (the list's line from 0) or "click"
    std::string control;
    std::string text;  // decoded
};

struct Session {
    std::string name;
    std::vector<SessionStep> steps;
};

inline const std::vector<Session>& sessions() {
    static const std::vector<Session> all = {
#include "support/sessions.inc"
    };
    return all;
}

inline const Session& session(std::string_view name) {
    for (const Session& each : sessions()) {
        if (each.name == name) {
            return each;
        }
    }
    throw std::runtime_error("no session " + std::string(name));
}

}  // namespace testing_support
