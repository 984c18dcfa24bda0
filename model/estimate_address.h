#pragma once

#include <string>
#include <string_view>

#include "model/snapshot.h"

// The estimate in the page's address, so that a link, or a code in the
// estimate's picture, carries it: the fragment after '#'. Written from a
// snapshot, on the desktop and on the page alike. For the worked example
//   v=1&f=100,2,5,15,2,60,30,40,25,8,2&p=20*10*1,25*8*2&r=Command2,Com_Count
// v  the format;
// f  every field's text as last handed over, in the fixed order Text1, T_mb,
//    Text2, Text3, Text4, T_Main(0..2), T_FU(0..2);
// and, in format 1, which opens as a person would redo the estimate (every
// plate added, then the operations run on the fields as they stand):
// p  the plates added, in order, each its three texts joined by '*';
// r  the operations to run after them, of Command2 ("确定") and Com_Count
//    ("开始计算"), in that order;
// or, in format 2, for an estimate that format 1 would not give back (a plate
// added after "开始计算", a field changed since an operation read it):
// s  the steps of the snapshot in order, each the operation's name followed,
//    for each text it read other than the field's in f, by '*', the field's
//    place in f's order, ':' and the text.
// A text keeps its digits, letters and ".-_~"; every other byte is %XX.
namespace model {

// Format 1 wherever it gives the same estimate back, else format 2.
std::string addressOf(const Snapshot& snapshot);

// The snapshot an address carries. An address is only data: a part or text
// that cannot be read is left out (a field keeps its start text), and the
// model judges every text it replays, as a typed one. A format it does not
// know carries nothing.
Snapshot snapshotOf(std::string_view address);

}  // namespace model
