#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The main window's sessions (sessions.txt), for the suites of both faces: a
// step a line, "session NAME", then "type CONTROL TEXT", "paste CONTROL TEXT"
// (TEXT percent-encoded) or "click CONTROL".
namespace testing_support {

struct SessionStep {
    std::string verb;  // "type", "paste" or "click"
    std::string control;
    std::string text;  // decoded
};

struct Session {
    std::string name;
    std::vector<SessionStep> steps;
};

// The sessions of a file's text; a line that is no step throws, naming it.
inline std::vector<Session> parseSessions(const std::string& text) {
    std::vector<Session> sessions;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string verb, control, encoded, more;
        words >> verb >> control >> encoded >> more;
        std::string decoded;
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            const bool escape = encoded[i] == '%' && i + 2 < encoded.size();
            decoded += escape ? static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16))
                              : encoded[i];
            i += escape ? 2 : 0;
        }
        if (verb.empty() || verb[0] == '#') {
            continue;
        } else if (verb == "session" && encoded.empty()) {
            sessions.push_back({control, {}});
        } else if ((verb == "type" || verb == "paste" || verb == "click") && !control.empty() &&
                   more.empty() && !sessions.empty()) {
            sessions.back().steps.push_back({verb, control, decoded});
        } else {
            throw std::runtime_error("sessions, line " + std::to_string(number) + ": not a step");
        }
    }
    return sessions;
}

// The sessions of sessions.txt, compiled in: the suites run under Wine and
// node as well, where the source tree is out of reach.
inline const std::vector<Session>& sessions() {
    static const std::vector<Session> all = parseSessions(
#include "support/sessions.inc"
    );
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
