// Runs the main window's sessions (support/sessions.h) on its model, natively,
// and prints what a person would see at the end of each: the results the phone
// page must show for the same session. The output is one JSON object per
// session: its name, every field and caption, the plate list, the error
// messages in the order shown, the report lines of the last preview, the
// lines of the last safety reference, the note and totals of the last cut
// plan on the stock it starts with, the page's address at the end and what
// that address opens on a fresh window ("reopened": its state, the message it
// shows, its report).
#include <iostream>
#include <string>
#include <vector>

#include "model/estimate_address.h"
#include "model/form1_model.h"
#include "support/sessions.h"
#include "web/json_text.h"

int main() {
    for (const testing_support::Session& session : testing_support::sessions()) {
        model::Form1Model model;
        std::vector<std::string> errors;
        std::vector<std::string> report;
        std::string reference = "[]";
        std::vector<std::string> cutPlan;
        for (const testing_support::SessionStep& step : session.steps) {
            if (step.verb == "select") {
                model.select(std::stoul(step.text));
                continue;
            }
            if (step.verb != "click") {
                model.setField(step.control, step.text);
                continue;
            }
            model::Form1Model::Clicked clicked = model.click(step.control);
            if (!clicked.error.empty()) {
                errors.push_back(clicked.error);
            }
            if (clicked.report) {
                report = std::move(*clicked.report);
            }
            if (clicked.reference) {
                reference = web::referenceJson(*clicked.reference);
            }
            if (clicked.cut) {
                const model::CutPlanModel::Result plan = model::CutPlanModel().plan(*clicked.cut);
                cutPlan = plan.totals;
                const std::string& said = plan.message();
                if (!said.empty()) {
                    cutPlan.insert(cutPlan.begin(), said);
                }
            }
        }
        const std::string address = model::addressOf(model.snapshot());
        model::Form1Model reopened;
        const std::string error = reopened.restore(model::snapshotOf(address));
        std::cout << "{\"session\": " << web::jsonText(session.name)
                  << ", \"state\": " << web::stateJson(model)
                  << ", \"errors\": " << web::jsonTexts(errors)
                  << ", \"FrmPrint.List1\": " << web::jsonTexts(report)
                  << ", \"FrmSafe.List1\": " << reference
                  << ", \"FrmCut\": " << web::jsonTexts(cutPlan)
                  << ", \"address\": " << web::jsonText(address)
                  << ", \"reopened\": {\"state\": " << web::stateJson(reopened)
                  << ", \"error\": " << web::jsonText(error)
                  << ", \"FrmPrint.List1\": " << web::jsonTexts(*reopened.click("Com_Print").report)
                  << "}}\n";
    }
    return 0;
}
