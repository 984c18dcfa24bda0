#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cutplan/cut_plan.h"
#include "estimate/panels.h"
#include "estimate/plates.h"
#include "estimate/safety.h"
#include "model/cut_plan_model.h"
#include "model/snapshot.h"

namespace model {

// The main window without a window: the texts of its fields and captions by the
// window's control names ("T_Main(0)", "Text2", "LabSize(2)", "Label_HeJi(4)",
// ...), its plate list and its plate table, and the operations behind its
// buttons, which read the fields and write the captions as they go. The window
// and the phone page are its two views: at a click a view hands it the fields'
// texts as they stand, and it tells the view each caption the moment it writes
// it, so a failure leaves the captions written before it shown.
class Form1Model {
  public:
    // What a view is told as the model writes it.
    class View {
      public:
        virtual ~View() = default;
        virtual void captionWritten(const std::string& control, const std::string& text) = 0;
        virtual void plateListed(const std::string& line) = 0;
        // The line at LINE (from 0) taken out of the list; none is selected.
        virtual void plateRemoved(std::size_t line) = 0;
    };

    // What a click did: the error box's message, empty when the operation
    // succeeded; after "打印预览" the report's lines, after "安全参考" the
    // safety and weight reference's, after "开料图" the glass to plan.
    struct Clicked {
        std::string error;
        std::optional<std::vector<std::string>> report;
        std::optional<std::vector<estimate::ReferenceLine>> reference;
        std::optional<CutPieces> cut;
    };

    // Every field and caption as the window starts.
    Form1Model();

    // The view told of every caption and plate line written from now on; none
    // with nullptr.
    void setView(View* view) { view_ = view; }

    // The text of a field or caption; a name the window lacks is empty.
    std::string text(const std::string& control) const;
    // Puts text into a field as typed or pasted; false for a name that is not
    // one of the window's fields.
    bool setField(const std::string& control, const std::string& text);

    // The line of List1 that is selected (from 0), or none: the plate "删除"
    // takes out. Selecting a line by hand (`select`) also puts the texts its
    // plate was added with into 长, 宽 and 块数, so that a plate typed wrong is
    // one removal and one add from right; `setSelected` only marks the line,
    // as the preview's reading of the list does. Both refuse a line the list
    // lacks, changing nothing.
    bool select(std::optional<std::size_t> line);
    bool setSelected(std::optional<std::size_t> line);
    std::optional<std::size_t> selected() const { return selected_; }

    // Whether CONTROL is a button whose operation the model runs: "确定"
    // (Command2), "增加" (Command1), "删除" (Com_Del), "开始计算" (Com_Count),
    // "打印预览" (Com_Print), "安全参考" (Com_Safe) or "开料图" (Com_Cut).
    static bool operates(std::string_view control);
    // Runs the operation of the button CONTROL, with the fields as they stand.
    // Whatever it throws stops it where it stands, keeps the captions written
    // before, and becomes the error box's message; after "打印预览", the
    // report's lines, from the captions as they stand; after "安全参考", the
    // reference, which writes nothing of the estimate. A control that runs no
    // operation does nothing.
    Clicked click(std::string_view control);

    // The estimate as data, and the estimate made again from it: the model
    // starts afresh (its view told what the replay writes) and runs the steps
    // in order, each on the snapshot's fields with the texts it read put back.
    // Returns the first failure's message, empty when none failed; a step
    // that fails does not stop the ones after it, as it did not originally.
    Snapshot snapshot() const;
    std::string restore(const Snapshot& snapshot);
    // Whether the two show the same fields, captions and plate list.
    bool showsSameAs(const Form1Model& other) const {
        return texts_ == other.texts_ && list_ == other.list_;
    }

    const std::vector<std::string>& List1() const { return list_; }

    // The glass the estimate cuts, for its cut plan: the five panels as the
    // sizes shown after "确定" cut them (none before it, or after a "确定"
    // that failed part way), and each plate of one piece or more its count of
    // times, named as its line; sizes in whole tenths of a millimetre, to the
    // nearest.
    CutPieces cutPieces() const;
    // The report's lines from the captions and the list as they stand: what
    // "打印预览" shows, without running it.
    std::vector<std::string> report() const;
    const estimate::PlateTable& plateTable() const { return plates_; }

    // The window's fields, and the result captions it shows, in the table's
    // order.
    const std::vector<std::string>& fields() const { return fields_; }
    const std::vector<std::string>& results() const { return results_; }

  private:
    // A button's operation, by the button's control name.
    struct Operation {
        std::string_view control;
        void (Form1Model::*run)(Clicked&);
    };
    static const Operation* operationOf(std::string_view control);
    // An operation that ran, kept while its work shows: a plate it listed, or
    // a caption no later run wrote over.
    struct Ran {
        std::uint64_t id;
        Snapshot::Step step;
        bool listed;
    };

    void Command2_Click(Clicked&);
    void Command1_Click(Clicked&);
    void Com_Del_Click(Clicked&);
    void Com_Count_Click(Clicked&);
    void Com_Print_Click(Clicked& clicked);
    void Com_Safe_Click(Clicked& clicked);
    void Com_Cut_Click(Clicked& clicked);
    // A field's text, noted as read by the running operation.
    std::string read(const std::string& field);
    // The tank's length, width and height and the glass's thickness, read.
    estimate::PanelFields readPanelFields();
    void write(const std::string& control, const std::string& text);

    std::vector<std::string> fields_;
    std::vector<std::string> results_;
    std::map<std::string, std::string> labelOf_;  // a result's name: the label that names it
    std::map<std::string, std::string> texts_;
    std::vector<std::string> list_;
    std::vector<estimate::PlateFields> listed_;  // the texts of each line's plate
    std::optional<std::size_t> selected_;
    std::optional<estimate::PanelFields> panelsShown_;  // what the sizes shown were made from
    estimate::PlateTable plates_;
    View* view_ = nullptr;
    std::vector<Ran> ran_;
    std::map<std::string, std::uint64_t> writtenBy_;  // a caption: the run that wrote it
    std::uint64_t nextRun_ = 0;
    std::optional<Ran> running_;
};

}  // namespace model
