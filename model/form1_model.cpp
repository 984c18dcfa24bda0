#include "model/form1_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "estimate/cost.h"
#include "estimate/panels.h"
#include "estimate/run_time_error.h"
#include "model/form1_layout.h"
#include "report/report.h"

namespace model {
namespace {

constexpr std::array<const char*, 3> kPlateFields = {"T_FU(0)", "T_FU(1)", "T_FU(2)"};

}  // namespace

Form1Model::Form1Model() {
    for (const ControlSpec& entry : form1Controls()) {
        const std::string control = controlName(entry);
        if (entry.caption != nullptr) {
            texts_[control] = entry.caption;
        }
        if (entry.role == Role::Field) {
            fields_.push_back(control);
        } else if (entry.role == Role::Result) {
            results_.push_back(control);
        } else if (entry.role == Role::Names) {
            labelOf_[entry.names] = control;
        }
    }
}

std::string Form1Model::text(const std::string& control) const {
    const auto found = texts_.find(control);
    return found == texts_.end() ? std::string() : found->second;
}

bool Form1Model::setField(const std::string& control, const std::string& text) {
    if (std::find(fields_.begin(), fields_.end(), control) == fields_.end()) {
        return false;
    }
    texts_[control] = text;
    return true;
}

bool Form1Model::setSelected(std::optional<std::size_t> line) {
    if (line && *line >= list_.size()) {
        return false;
    }
    selected_ = line;
    return true;
}

bool Form1Model::select(std::optional<std::size_t> line) {
    if (!setSelected(line)) {
        return false;
    }
    if (line) {
        const estimate::PlateFields& plate = listed_[*line];
        for (const auto& [field, text] : {std::pair{kPlateFields[0], &plate.length},
                                          {kPlateFields[1], &plate.width},
                                          {kPlateFields[2], &plate.count}}) {
            texts_[field] = *text;
        }
    }
    return true;
}

const Form1Model::Operation* Form1Model::operationOf(std::string_view control) {
    static constexpr std::array<Operation, 7> kOperations = {{
        {"Command2", &Form1Model::Command2_Click},
        {"Command1", &Form1Model::Command1_Click},
        {"Com_Del", &Form1Model::Com_Del_Click},
        {"Com_Count", &Form1Model::Com_Count_Click},
        {"Com_Print", &Form1Model::Com_Print_Click},
        {"Com_Safe", &Form1Model::Com_Safe_Click},
        {"Com_Cut", &Form1Model::Com_Cut_Click},
    }};
    const auto found =
        std::find_if(kOperations.begin(), kOperations.end(),
                     [&](const Operation& operation) { return operation.control == control; });
    return found == kOperations.end() ? nullptr : &*found;
}

bool Form1Model::operates(std::string_view control) {
    return operationOf(control) != nullptr;
}

Form1Model::Clicked Form1Model::click(std::string_view control) {
    const Operation* operation = operationOf(control);
    Clicked clicked;
    if (operation == nullptr) {
        return clicked;
    }
    running_ = Ran{nextRun_++, {std::string(control), {}}, false};
    try {
        (this->*operation->run)(clicked);
    } catch (...) {
        clicked.error = estimate::failureMessage();
    }
    // A run is kept while its work shows: a plate it listed, or a caption no
    // later run wrote over.
    ran_.push_back(std::move(*running_));
    running_.reset();
    std::erase_if(ran_, [this](const Ran& run) {
        return !run.listed &&
               std::none_of(writtenBy_.begin(), writtenBy_.end(),
                            [&](const auto& caption) { return caption.second == run.id; });
    });
    return clicked;
}

Snapshot Form1Model::snapshot() const {
    Snapshot snapshot;
    for (const std::string& field : fields_) {
        snapshot.fields[field] = text(field);
    }
    for (const Ran& run : ran_) {
        Snapshot::Step step{run.step.control, {}};
        for (const auto& [field, read] : run.step.read) {
            const auto shown = snapshot.fields.find(field);
            if (shown == snapshot.fields.end() || read != shown->second) {
                step.read[field] = read;
            }
        }
        snapshot.steps.push_back(std::move(step));
    }
    return snapshot;
}

std::string Form1Model::restore(const Snapshot& snapshot) {
    View* view = view_;
    *this = Form1Model();
    view_ = view;
    const auto handOver = [this](const Texts& texts) {
        for (const auto& [field, text] : texts) {
            if (field == kSelection) {
                if (!setSelected(selectedLine(text))) {
                    selected_.reset();
                }
            } else {
                setField(field, text);
            }
        }
    };
    // The snapshot's fields over the start texts: what each step starts from,
    // and what the fields hold at the end, whatever the steps put in.
    Texts fields = snapshot.fields;
    for (const std::string& field : fields_) {
        fields.try_emplace(field, text(field));
    }
    std::string first;
    for (const Snapshot::Step& step : snapshot.steps) {
        handOver(fields);
        handOver(step.read);
        const std::string error = click(step.control).error;
        if (first.empty()) {
            first = error;
        }
    }
    handOver(fields);
    return first;
}

std::string Form1Model::read(const std::string& field) {
    std::string read = text(field);
    if (running_) {
        running_->step.read[field] = read;
    }
    return read;
}

void Form1Model::write(const std::string& control, const std::string& text) {
    texts_[control] = text;
    if (running_) {
        writtenBy_[control] = running_->id;
    }
    if (view_ != nullptr) {
        view_->captionWritten(control, text);
    }
}

estimate::PanelFields Form1Model::readPanelFields() {
    return {read("T_Main(0)"), read("T_Main(1)"), read("T_Main(2)"), read("Text2")};
}

void Form1Model::Command2_Click(Clicked&) {
    // The sizes shown are these fields' only once every one is written.
    panelsShown_.reset();
    const estimate::PanelFields fields = readPanelFields();
    estimate::panelSizes(fields, [this](int i, const std::string& caption) {
        write(controlName("LabSize", i), caption);
    });
    panelsShown_ = fields;
}

namespace {

// Centimetres as whole tenths of a millimetre, to the nearest. A size past
// any count of tenths (a side of 10^17 cm is typed in digits alone) becomes
// one the planner says is too large, keeping its sign.
cutplan::Tenths tenths(double centimetres) {
    constexpr double kFar = 1e15;
    const double hundredths = centimetres * 100;
    if (!(std::fabs(hundredths) < kFar)) {
        return static_cast<cutplan::Tenths>(hundredths < 0 ? -kFar : kFar);
    }
    return static_cast<cutplan::Tenths>(std::llround(hundredths));
}

}  // namespace

CutPieces Form1Model::cutPieces() const {
    CutPieces cut;
    if (panelsShown_) {
        cut.panelsShown = true;
        for (const estimate::PanelPiece& panel : estimate::panelPieces(*panelsShown_)) {
            cut.pieces.push_back(
                {panel.name, tenths(panel.length), tenths(panel.width), panel.count});
        }
    }
    for (int i = 0; i < plates_.count(); ++i) {
        const estimate::Plate& plate = plates_.at(i);
        // A plate of no pieces, or fewer, has nothing to cut.
        if (plate.count >= 1) {
            cut.pieces.push_back({list_[static_cast<std::size_t>(i)], tenths(plate.length),
                                  tenths(plate.width), static_cast<int>(plate.count)});
        }
    }
    return cut;
}

void Form1Model::Command1_Click(Clicked&) {
    const estimate::PlateFields plate{read(kPlateFields[0]), read(kPlateFields[1]),
                                      read(kPlateFields[2])};
    const std::string line = plates_.add(plate);
    list_.push_back(line);
    listed_.push_back(plate);
    running_->listed = true;
    if (view_ != nullptr) {
        view_->plateListed(line);
    }
}

void Form1Model::Com_Del_Click(Clicked&) {
    // The selection is read as a field is: a replay takes out the same line.
    const std::optional<std::size_t> line = selected_;
    running_->step.read[std::string(kSelection)] = line ? std::to_string(*line) : "";
    if (!line) {
        throw estimate::RunTimeError(estimate::ErrorKind::SubscriptOutOfRange,
                                     "辅助板材列表里没有选中的板材");
    }
    // Each line is the plate at the same place of the table: a failed add
    // lists nothing.
    plates_.remove(static_cast<int>(*line));
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(*line));
    listed_.erase(listed_.begin() + static_cast<std::ptrdiff_t>(*line));
    selected_.reset();
    running_->listed = true;
    if (view_ != nullptr) {
        view_->plateRemoved(*line);
    }
}

void Form1Model::Com_Count_Click(Clicked&) {
    const estimate::CostFields fields{read("Text1"),     read("T_mb"),      read("T_Main(0)"),
                                      read("T_Main(1)"), read("T_Main(2)"), read("Text2"),
                                      read("Text3"),     read("Text4")};
    estimate::costCalculation(fields, plates_, [this](int i, const std::string& caption) {
        write(controlName("Label_HeJi", i), caption);
    });
}

void Form1Model::Com_Print_Click(Clicked& clicked) {
    clicked.report = report();
}

std::vector<std::string> Form1Model::report() const {
    // Each result the window shows, under the label that names it: the sizes,
    // then the costs, in the table's order (which holds as many of each as the
    // report has lines for, each with its label: the layout checks it).
    report::ReportSource source;
    std::size_t sizes = 0;
    std::size_t costs = 0;
    for (const std::string& control : results_) {
        const std::string label = text(labelOf_.at(control));
        if (control.starts_with("LabSize(")) {
            source.sizeLabels[sizes] = label;
            source.sizes[sizes++] = text(control);
        } else {
            source.costLabels[costs] = label;
            source.costs[costs++] = text(control);
        }
    }
    source.plateLines = list_;
    return report::buildReport(source);
}

void Form1Model::Com_Cut_Click(Clicked& clicked) {
    // Like the reference, it writes nothing of the estimate: it only hands
    // over the glass, which the plan is made of in its own window.
    clicked.cut = cutPieces();
}

void Form1Model::Com_Safe_Click(Clicked& clicked) {
    clicked.reference = estimate::safetyReference(readPanelFields(), plates_);
}

}  // namespace model
