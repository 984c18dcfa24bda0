#include "model/estimate_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/form1_model.h"
#include "support/sessions.h"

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
        {"line breaks go, as a one-line field drops them", "v=1&f=1%0D%0A2%0D", "12", 0, false},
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

// The picture's code is the page's address with the estimate, and only where
// that address reopens the report shown and fits a code of at most version 20:
// else the picture's line says why, and on the page to send the link.
TEST(Form1Address, PictureCarriesACodeOnlyWhereItsAddressReopensTheReport) {
    std::string many = "v=1&p=12.5*8.25*2";  // the table's 101 plates
    for (int i = 1; i < 101; ++i) {
        many += ",12.5*8.25*2";
    }
    Form1Model plates;
    plates.restore(snapshotOf(many));
    Form1Model worked;
    for (const auto& step : testing_support::session("worked-example").steps) {
        step.verb == "click" ? (void)worked.click(step.control)
                             : (void)worked.setField(step.control, step.text);
    }
    const auto report = [](Form1Model& model) { return *model.click("Com_Print").report; };
    const std::string page = "https://quillmere.example.org/page/";
    struct Case {
        Form1Model* model;
        std::vector<std::string> report;
        bool page;
        std::string line;
    };
    for (const Case& c :
         {Case{&worked, report(worked), true, "长按识别二维码，打开这份估价"},
          Case{&plates, report(plates), true,
               "估价的地址太长，图里放不下二维码：请用「分享链接」发送这份估价"},
          Case{&plates, report(plates), false, "估价的地址太长，图里放不下二维码"},
          Case{&worked, report(plates), false, "这份估价无法用链接重新打开，图里没有二维码"},
          // The link would open another estimate: not offered.
          Case{&worked, report(plates), true, "这份估价无法用链接重新打开，图里没有二维码"}}) {
        const report::PictureLink link = pictureLink(page, c.model->snapshot(), c.report, c.page);
        EXPECT_EQ(link.line, c.line);
        EXPECT_EQ(link.code.has_value(), c.line == "长按识别二维码，打开这份估价") << c.line;
        EXPECT_TRUE(!link.code || link.code->size <= 97);
    }
    EXPECT_EQ(pictureAddress(page, worked.snapshot(), report(worked)),
              page + "#" + addressOf(worked.snapshot()));
}

}  // namespace
}  // namespace model
