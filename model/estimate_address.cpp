/*
 * Writes a Snapshot's field texts and ordered steps into the address fragment, and reads them
 * back. addressOf first tries inFormat1, which reduces the steps to plate additions plus at most
 * one run of each operation; when that reduction could change the estimate, it checks by replaying
 * both snapshots on fresh Form1Model instances. Failing that, it writes format 2, which keeps
 * every step and the texts it read. snapshotOf splits on '&', reads v and f, then hands the rest
 * to readFormat1 or readFormat2. Every text passes through unescaped, and a part that cannot be
 * read is dropped rather than failing the whole address.
 */
#include "model/estimate_address.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "model/form1_model.h"

namespace model {
namespace {

// The fields in the order f lists them; fixed for every address ever written,
// whatever order the window's table comes to have.
constexpr std::array<std::string_view, 11> kFields = {
    "Text1",     "T_mb",      "Text2",   "Text3",   "Text4",  "T_Main(0)",
    "T_Main(1)", "T_Main(2)", "T_FU(0)", "T_FU(1)", "T_FU(2)"};
// These fields are in the order in which a format 1 plate's three texts are joined by '*'.
constexpr std::array<std::string_view, 3> kPlateFields = {"T_FU(0)", "T_FU(1)", "T_FU(2)"};
constexpr std::string_view kAdd = "Command1";
constexpr std::string_view kRemove = "Com_Del";
constexpr std::string_view kSizes = "Command2";
constexpr std::string_view kCosts = "Com_Count";

// Only the URI unreserved characters are kept as they are.
bool keptAsIs(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' ||
           c == '-' || c == '_' || c == '~';
}

// Every other byte becomes %XX with uppercase hex, so that ',', '*', '&', '=', ':' and '#' inside
// a text never clash with the separators. For example, a space (0x20) becomes "%20", and each byte
// of a multibyte UTF-8 character is escaped separately.
void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (keptAsIs(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    // A non-hex character gives -1, which unescaped treats as a broken escape.
    return -1;
}

// Whether the bytes are UTF-8 as a typed text is: no stray or overlong bytes,
// no surrogates, nothing past U+10FFFF.
bool isUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Lead bytes 0x80–0xC1 (continuation bytes, or overlong two-byte leads) and 0xF5 and above
        // give length 0, so they are rejected.
        std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        // The mask keeps the lead byte's payload bits: 0x7F >> 2 is 0x1F (5 bits) for length 2,
        // 0x0F for length 3, and 0x07 for length 4.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = code << 6 | (next & 0x3F);
        }
        // These are the smallest code points for each length, which rejects overlong forms. For
        // example, E0 80 80 decodes to 0, below 0x800.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            return false;
        }
        i += length;
    }
    return true;
}

// A text of the address, or nothing for a broken escape or bytes that are no
// typed text. Line breaks go, as a one-line field drops them.
std::optional<std::string> unescaped(std::string_view escaped) {
    std::string text;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        char c = escaped[i];
        if (c == '%') {
            // Two characters must follow the '%'. For "ab%4", i is 2 and the size is 4, so 4 ≥ 4
            // and the text is refused.
            if (i + 2 >= escaped.size()) {
                return std::nullopt;
            }
            const int high = hexValue(escaped[i + 1]);
            const int low = hexValue(escaped[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            c = static_cast<char>(high << 4 | low);
            // Skipping past the two hex digits means a decoded '%' never starts another escape.
            i += 2;
        }
        // CR and LF are dropped whether they came literally or escaped.
        if (c != '\r' && c != '\n') {
            text += c;
        }
    }
    // UTF-8 is checked only on the decoded whole, because the escapes split one character across
    // several %XX.
    if (!isUtf8(text)) {
        return std::nullopt;
    }
    return text;
}

// The result always has at least one part: an empty text gives one empty part, and "a,,b" gives
// three parts.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

// The value of KEY's first part, if there is one.
std::optional<std::string_view> part(const std::vector<std::string_view>& parts,
                                     std::string_view key) {
    for (const std::string_view each : parts) {
        // The key must be followed by '=', so "pp=1" does not match "p", and a bare "p" matches
        // nothing. Where a key repeats, the first one wins.
        if (each.size() > key.size() && each.starts_with(key) && each[key.size()] == '=') {
            return each.substr(key.size() + 1);
        }
    }
    return std::nullopt;
}

// A field missing from the texts reads as empty.
std::string textOf(const Texts& texts, std::string_view field) {
    const auto found = texts.find(std::string(field));
    return found == texts.end() ? std::string() : found->second;
}

// The snapshot as format 1 gives it back, if it can: only plates added and the
// last run of each operation on the fields as they stand, replaying to the
// same estimate.
std::optional<Snapshot> inFormat1(const Snapshot& snapshot) {
    // The copy keeps every field text and starts with no steps.
    Snapshot format1{{}, snapshot.fields};
    int sizes = 0;
    int costs = 0;
    // This records whether any plate was added or removed after a Com_Count run, because format 1
    // runs the costs only after all plates.
    bool platesChangedAfterCosts = false;
    std::vector<std::size_t> adds;  // the places in format1.steps of the plates listed
    for (const Snapshot::Step& step : snapshot.steps) {
        if (step.control == kRemove) {
            // Format 1 lists only the plates left: the one taken out is left out.
            const auto read = step.read.find(std::string(kSelection));
            const auto line = read == step.read.end() ? std::nullopt : selectedLine(read->second);
            // A removal must read nothing but the selection, and that selection must name a plate
            // still listed.
            if (step.read.size() != 1 || !line || *line >= adds.size()) {
                return std::nullopt;
            }
            format1.steps[adds[*line]].control.clear();
            adds.erase(adds.begin() + static_cast<std::ptrdiff_t>(*line));
            platesChangedAfterCosts = platesChangedAfterCosts || costs > 0;
        } else if (step.control == kAdd) {
            for (const auto& [field, text] : step.read) {
                // Format 1 carries a plate's three texts only, so an add that reads any other
                // field cannot be written in it.
                if (!field.starts_with("T_FU(")) {
                    return std::nullopt;
                }
            }
            adds.push_back(format1.steps.size());
            format1.steps.push_back(step);
            platesChangedAfterCosts = platesChangedAfterCosts || costs > 0;
        } else if (step.control == kSizes && step.read.empty()) {
            ++sizes;
        } else if (step.control == kCosts && step.read.empty()) {
            ++costs;
        } else {
            // Any other step, including an operation that read texts, cannot be carried by format
            // 1.
            return std::nullopt;
        }
    }
    std::erase_if(format1.steps, [](const Snapshot::Step& step) { return step.control.empty(); });
    // At most one of each operation is appended after all plates, sizes first, in the order format
    // 1 lists them.
    for (const auto& [runs, control] : {std::pair{sizes, kSizes}, {costs, kCosts}}) {
        if (runs > 0) {
            format1.steps.push_back({std::string(control), {}});
        }
    }
    // The sizes read no plate, and the costs ran after every plate on the
    // fields as they stand: format 1 gives the same, as most estimates are
    // made. Anything else is replayed both ways to tell.
    if (sizes > 1 || costs > 1 || platesChangedAfterCosts) {
        Form1Model original;
        Form1Model again;
        original.restore(snapshot);
        again.restore(format1);
        // If the two replays do not show the same, the snapshot is written in format 2.
        if (!again.showsSameAs(original)) {
            return std::nullopt;
        }
    }
    return format1;
}

void appendFields(std::string& out, const Snapshot& snapshot) {
    out += "&f=";
    // All eleven fields are always written; a missing field is written as empty.
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        out += i == 0 ? "" : ",";
        appendEscaped(out, textOf(snapshot.fields, kFields[i]));
    }
}

std::string format1Address(const Snapshot& snapshot) {
    std::string out = "v=1";
    appendFields(out, snapshot);
    std::string runs;
    out += "&p=";
    bool first = true;
    for (const Snapshot::Step& step : snapshot.steps) {
        if (step.control != kAdd) {
            runs.append(runs.empty() ? "" : ",").append(step.control);
            continue;
        }
        for (std::size_t k = 0; k < kPlateFields.size(); ++k) {
            // Plates are separated by ',' and a plate's texts by '*'. A text the add did not read
            // is taken from the fields.
            out += k == 0 ? (first ? "" : ",") : "*";
            const auto read = step.read.find(std::string(kPlateFields[k]));
            appendEscaped(out, read != step.read.end() ? read->second
                                                       : textOf(snapshot.fields, kPlateFields[k]));
        }
        first = false;
    }
    // "&r=" is written even when no operation ran.
    return out + "&r=" + runs;
}

std::string format2Address(const Snapshot& snapshot) {
    std::string out = "v=2";
    appendFields(out, snapshot);
    out += "&s=";
    for (std::size_t i = 0; i < snapshot.steps.size(); ++i) {
        const Snapshot::Step& step = snapshot.steps[i];
        out += i == 0 ? "" : ",";
        appendEscaped(out, step.control);
        // Read texts are written by their place in kFields, 0 to 10, not by name.
        for (std::size_t k = 0; k < kFields.size(); ++k) {
            const auto read = step.read.find(std::string(kFields[k]));
            if (read != step.read.end()) {
                out.append("*").append(std::to_string(k)).append(":");
                appendEscaped(out, read->second);
            }
        }
        if (const auto read = step.read.find(std::string(kSelection)); read != step.read.end()) {
            // The selection is the one read text written by its name.
            out.append("*").append(kSelection).append(":");
            appendEscaped(out, read->second);
        }
    }
    return out;
}

// Format 1's plates and operations as steps.
void readFormat1(const std::vector<std::string_view>& parts, Snapshot& snapshot) {
    // An empty p gives no plates; without this check, split would produce one empty plate.
    if (const auto plates = part(parts, "p"); plates && !plates->empty()) {
        for (const std::string_view plate : split(*plates, ',')) {
            const std::vector<std::string_view> texts = split(plate, '*');
            Snapshot::Step add{std::string(kAdd), {}};
            for (std::size_t k = 0; k < texts.size() && texts.size() == kPlateFields.size(); ++k) {
                if (const auto text = unescaped(texts[k])) {
                    add.read[std::string(kPlateFields[k])] = *text;
                }
            }
            // A plate is kept only when it has exactly three texts and all three unescape.
            if (add.read.size() == kPlateFields.size()) {
                snapshot.steps.push_back(std::move(add));
            }
        }
    }
    if (const auto runs = part(parts, "r")) {
        const std::vector<std::string_view> names = split(*runs, ',');
        // Each operation is added at most once, Command2 before Com_Count, whatever order r lists
        // them in; unknown names are ignored.
        for (const std::string_view control : {kSizes, kCosts}) {
            if (std::find(names.begin(), names.end(), control) != names.end()) {
                snapshot.steps.push_back({std::string(control), {}});
            }
        }
    }
}

// Format 2's steps, each with the texts that can be read.
void readFormat2(const std::vector<std::string_view>& parts, Snapshot& snapshot) {
    const auto steps = part(parts, "s");
    if (!steps || steps->empty()) {
        return;
    }
    for (const std::string_view each : split(*steps, ',')) {
        const std::vector<std::string_view> pieces = split(each, '*');
        const auto control = unescaped(pieces.front());
        // An unreadable control drops the whole step.
        if (!control) {
            continue;
        }
        Snapshot::Step step{*control, {}};
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            const auto colon = pieces[i].find(':');
            const std::string_view place = pieces[i].substr(0, colon);
            const auto text = unescaped(
                pieces[i].substr(colon == std::string_view::npos ? pieces[i].size() : colon + 1));
            std::size_t k = kFields.size();
            // Only "0" to "9" and "10" are accepted as places; anything else, such as "03", leaves
            // k out of range.
            if (place.size() == 1 && place[0] >= '0' && place[0] <= '9') {
                k = static_cast<std::size_t>(place[0] - '0');
            } else if (place.size() == 2 && place == "10") {
                k = 10;
            }
            // A read with no ':' or with an unreadable text is ignored, but the step is still
            // kept.
            if (colon != std::string_view::npos && text && k < kFields.size()) {
                step.read[std::string(kFields[k])] = *text;
            } else if (colon != std::string_view::npos && text && place == kSelection) {
                step.read[std::string(kSelection)] = *text;
            }
        }
        snapshot.steps.push_back(std::move(step));
    }
}

}  // namespace

std::optional<std::string> pictureAddress(std::string_view page, const Snapshot& snapshot,
                                          const std::vector<std::string>& report) {
    const std::string address = addressOf(snapshot);
    Form1Model reopened;
    reopened.restore(snapshotOf(address));
    // The address counts only if replaying it on a fresh model prints exactly the report being
    // shown.
    if (reopened.click("Com_Print").report != report) {
        return std::nullopt;
    }
    return std::string(page) + "#" + address;
}

PictureLines pictureLines(bool sharesLinks) {
    // The link carries the same address as the code would: it is offered only
    // where that address reopens this estimate.
    const std::string sendLink = sharesLinks ? "：请用「分享链接」发送这份估价" : "";
    // The lines are in PictureLines' member order: code, tooLong, none, unavailable.
    return {"长按识别二维码，打开这份估价", "估价的地址太长，图里放不下二维码" + sendLink,
            "这份估价无法用链接重新打开，图里没有二维码",
            "二维码生成器没有载入（第一次要联网），图里没有二维码" + sendLink};
}

report::PictureLink pictureLink(std::string_view page, const Snapshot& snapshot,
                                const std::vector<std::string>& report, bool sharesLinks) {
    const PictureLines lines = pictureLines(sharesLinks);
    const auto address = pictureAddress(page, snapshot, report);
    if (!address) {
        return {std::nullopt, lines.none};
    }
    auto code = report::pictureCode(*address);
    // When pictureCode gives no code, the address did not fit, so the too-long line is shown.
    return {code, code ? lines.code : lines.tooLong};
}

std::string addressOf(const Snapshot& snapshot) {
    if (const auto format1 = inFormat1(snapshot)) {
        return format1Address(*format1);
    }
    return format2Address(snapshot);
}

Snapshot snapshotOf(std::string_view address) {
    const std::vector<std::string_view> parts = split(address, '&');
    const auto format = part(parts, "v");
    Snapshot snapshot;
    // An absent or unknown v gives an empty snapshot, not a partial one.
    if (format != "1" && format != "2") {
        return snapshot;
    }
    if (const auto fields = part(parts, "f")) {
        const std::vector<std::string_view> texts = split(*fields, ',');
        // Texts beyond the eleventh are ignored, and an unreadable one leaves its field unset.
        for (std::size_t i = 0; i < texts.size() && i < kFields.size(); ++i) {
            if (const auto text = unescaped(texts[i])) {
                snapshot.fields[std::string(kFields[i])] = *text;
            }
        }
    }
    if (format == "1") {
        readFormat1(parts, snapshot);
    } else {
        readFormat2(parts, snapshot);
    }
    return snapshot;
}

}  // namespace model
