#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/snapshot.h"
#include "report/picture_code.h"

// The estimate in the page's address, so that a link, or a code in the
// estimate's picture, carries it: the fragment after '#'. Written from a
// snapshot, on the desktop and on the page alike. For the worked example
//   v=1&f=100,2,5,15,2,60,30,40,25,8,2&p=20*10*1,25*8*2&r=Command2,Com_Count
// v  the format;
// f  every field's text as last handed over, in the fixed order Text1, T_mb,
//    Text2, Text3, Text4, T_Main(0..2), T_FU(0..2);
// and, in format 1, which opens as a person would redo the estimate (every
// plate added and not taken out again, then the operations run on the fields
// as they stand):
// p  the plates listed, in order, each its three texts joined by '*';
// r  the operations to run after them, of Command2 ("确定") and Com_Count
//    ("开始计算"), in that order;
// or, in format 2, for an estimate that format 1 would not give back (a plate
// added after "开始计算", a field changed since an operation read it):
// s  the steps of the snapshot in order, each the operation's name followed,
//    for each text it read other than the field's in f, by '*', the field's
//    place in f's order, ':' and the text; a removal ("删除") reads the
//    line it took out, as '*List1:' and the line's place from 0.
// A text keeps its digits, letters and ".-_~"; every other byte is %XX.
namespace model {

// Format 1 wherever it gives the same estimate back, else format 2.
std::string addressOf(const Snapshot& snapshot);

// The snapshot an address carries. An address is only data: a part or text
// that cannot be read is left out (a field keeps its start text), and the
// model judges every text it replays, as a typed one. A format it does not
// know carries nothing.
Snapshot snapshotOf(std::string_view address);

// What the estimate's picture carries of it below the report: the QR code of
// the page's address PAGE with the estimate in it, where that address reopens
// exactly the report REPORT shown (its snapshot replayed on a fresh model) and
// fits the code; and the line beside it, which says to long-press the code, or
// why there is none and, where the face has a link to share (SHARES_LINKS),
// to send that instead.
report::PictureLink pictureLink(std::string_view page, const Snapshot& snapshot,
                                const std::vector<std::string>& report, bool sharesLinks);
// Its parts, for a face that makes the code itself (the page loads the
// encoder only when it needs it): the address, if it reopens the report, and
// the lines: beside a code, for an address too long for one, for an estimate
// no address reopens, and for an encoder that could not be loaded.
std::optional<std::string> pictureAddress(std::string_view page, const Snapshot& snapshot,
                                          const std::vector<std::string>& report);
struct PictureLines {
    std::string code;
    std::string tooLong;
    std::string none;
    std::string unavailable;
};
PictureLines pictureLines(bool sharesLinks);

}  // namespace model
