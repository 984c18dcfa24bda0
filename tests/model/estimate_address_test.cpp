#include "model/estimate_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/form1_model.h"

namespace model {
namespace {

// Every field, and the texts that need escaping: the address's separators,
// the escape itself, a NUL, Chinese and a character outside the BMP.
TEST(Form1Address, EveryTextComesBackAsItWasHanded) {
    Form1Model model;
    using namespace std::string_literals;
    const std::vector<std::string> texts = {"60",         "",     "1.5", "a&b=c", "1,2*3", "%41",
                                            "1\0"s + "2", "六十", "5🐟",  "#x?y",  " 7 ",   "0"};
    for (std::size_t i = 0; i < model.fields().size(); ++i) {
        model.setField(model.fields()[i], texts[i % texts.size()]);
    }
    // And each text a step read, where the field holds another now.
    for (const auto& [field, text] : {std::pair{"T_FU(0)", " 7 "}, {"T_FU(1)", "+1.5"}}) {
        model.setField(field, text);
    }
    ASSERT_EQ(model.click("Command1").error, "");
    model.setField("T_FU(0)", "%2C*:");
    Form1Model reopened;
    reopened.restore(snapshotOf(addressOf(model.snapshot())));
    EXPECT_TRUE(reopened.snapshot() == model.snapshot());
}

// Addresses a person could be sent: each opens with what can be read, runs
// each text through the operation and shows the first failure.
TEST(Form1Address, WhatCannotBeReadIsLeftOut) {
    struct Case {
        const char* what;
        std::string address;
        std::string text1;  // the first field afterwards
        std::size_t plates;
        bool fails;
    };
    std::string full = "v=1&p=1*1*1";
    for (int i = 1; i < 10000; ++i) {
        full += ",1*1*1";
    }
    const std::vector<Case> cases = {
        {"empty", "", "0", 0, false},
        {"another format", "v=3&f=7&p=1*1*1", "0", 0, false},
        {"no format", "f=7&p=1*1*1", "0", 0, false},
        {"a broken escape", "v=1&f=%zz,30", "0", 0, false},
        {"an escape cut short", "v=1&f=7%4", "0", 0, false},
        {"bytes that are no text", "v=1&f=%E4%B8", "0", 0, false},
        {"an overlong byte", "v=1&f=%C0%B1", "0", 0, false},
        {"a lone surrogate", "v=1&f=%ED%A0%80", "0", 0, false},
        {"a script is only a text", "v=1&f=%3Cscript%3E&r=Com_Count", "<script>", 0, true},
        {"garbled plates are left out", "v=1&f=7&p=1*1,1*1*1*1,%zz*1*1,2*3*4", "7", 1, false},
        {"an unknown operation", "v=1&f=7&r=Form_Unload,Command5", "7", 0, false},
        {"the first part of a name wins", "v=1&f=8&f=9", "8", 0, false},
        {"a plate the table cannot take", full, "0", 101, true},
        {"a plate that fails is left out", "v=1&p=1*1*1,x*1*1,2*2*2&r=Com_Count", "0", 2, true},
        {"steps of the second format", "v=2&f=7&s=Command1*9:3,Command1*8:x", "7", 1, true},
        {"a step's field out of place", "v=2&s=Command1*11:x*1*:9*99:x*-1:x,Com_Print", "0", 1,
         false},
        {"an unknown step", "v=2&s=Command5,%zz,,Form_Unload*0:1", "0", 0, false},
    };
    for (const Case& each : cases) {
        Form1Model model;
        const std::string error = model.restore(snapshotOf(each.address));
        EXPECT_EQ(model.text("Text1"), each.text1) << each.what;
        EXPECT_EQ(model.List1().size(), each.plates) << each.what;
        EXPECT_EQ(!error.empty(), each.fails) << each.what << ": " << error;
    }
    // A megabyte of anything opens too.
    Form1Model model;
    model.restore(snapshotOf("v=1&f=" + std::string(1 << 20, '%')));
    EXPECT_EQ(model.text("Text1"), "0");
}

}  // namespace
}  // namespace model
