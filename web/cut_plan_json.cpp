/*
 * Reads cut-plan requests from JSON into the planner's types and writes plans, drawn sheets and
 * requests back as JSON text. Each field is checked as it is read, and a bad one is reported
 * through cutplan::invalidInput with a Chinese message that names the field. cutPlanJson parses,
 * plans and writes the answer. cutSheetsJson instead fills a CutPlanModel with the typed strings
 * and draws each planned sheet at the requested pixel width. stockRowJson checks a single typed
 * row. Only run-time errors become an "error" member; any other exception leaves these functions.
 */
#include "web/cut_plan_json.h"

#include <optional>
#include <utility>
#include <vector>

#include "cutplan/cut_plan.h"
#include "cutplan/millimetres.h"
#include "cutplan/sheet_drawing.h"
#include "estimate/run_time_error.h"
#include "model/cut_plan_model.h"
#include "web/json_reader.h"
#include "web/json_text.h"

namespace web {
namespace {

using cutplan::Tenths;

using Value = JsonValue;

// A number of the request, read as typed millimetres are
// (cutplan/millimetres.h); none when it is missing or null.
Tenths tenths(const Value* value, const std::string& what, Tenths none) {
    // A missing or null value takes the caller's default: a piece's count becomes 1, and a sheet's
    // count becomes 0.
    if (value == nullptr || value->type == Value::Type::Null) {
        return none;
    }
    // Only JSON numbers are accepted, so a quoted "600" is reported as the field name followed by
    // 不是数.
    if (value->type != Value::Type::Number) {
        cutplan::invalidInput(what + "不是数");
    }
    // The size is parsed from the number's text as the reader kept it, not from a binary value,
    // and goes through the same millimetre rules as typed input.
    return cutplan::millimetres(plainDecimal(value->text), what);
}

int count(const Value* value, const std::string& what, int none) {
    if (value == nullptr || value->type == Value::Type::Null) {
        return none;
    }
    if (value->type != Value::Type::Number) {
        cutplan::invalidInput(what + "不是数");
    }
    return cutplan::wholeCount(plainDecimal(value->text), what);
}

const std::vector<Value>& list(const Value& request, std::string_view name,
                               const std::string& what) {
    // A static empty list lets a missing or null member be returned by reference; it never
    // changes.
    static const std::vector<Value> none;
    const Value* value = request.member(name);
    if (value == nullptr || value->type == Value::Type::Null) {
        return none;
    }
    if (value->type != Value::Type::Array) {
        cutplan::invalidInput(what + "不是列表");
    }
    // The reference points into REQUEST's items, so it is valid only while that request lives.
    return value->items;
}

// The pieces a request lists, in mm.
std::vector<cutplan::Piece> piecesOf(const Value& document) {
    std::vector<cutplan::Piece> pieces;
    // n counts every entry, objects or not, so messages number pieces from 1 as the page lists
    // them: the third entry is 第 3 块玻璃.
    int n = 0;
    for (const Value& piece : list(document, "pieces", "玻璃")) {
        ++n;
        if (piece.type != Value::Type::Object) {
            cutplan::invalidInput("第 " + std::to_string(n) + " 块玻璃不是对象");
        }
        const Value* name = piece.member("name");
        // A piece without a string name is given a positional one, such as 第 2 种玻璃 for the second,
        // which is used both in messages and as the piece's name in the plan.
        std::string named = name != nullptr && name->type == Value::Type::String
                                ? name->text
                                : "第 " + std::to_string(n) + " 种玻璃";
        const std::string which = "「" + named + "」的";
        pieces.push_back({std::move(named), tenths(piece.member("length"), which + "长", 0),
                          tenths(piece.member("width"), which + "宽", 0),
                          count(piece.member("count"), which + "块数", 1)});
    }
    return pieces;
}

Value objectOf(std::string_view text) {
    Value document = readJson(text);
    // Valid JSON that is not an object, such as an array, is still rejected.
    if (document.type != Value::Type::Object) {
        cutplan::invalidInput("开料请求不是一个 JSON 对象");
    }
    return document;
}

// A text of the request as typed; none is empty.
std::string typed(const Value& document, std::string_view name) {
    const Value* value = document.member(name);
    // Rows arrive as typed strings, so a number such as {"length": 3660} reads as empty here.
    return value != nullptr && value->type == Value::Type::String ? value->text : "";
}

model::CutPlanModel::StockRow rowOf(const Value& row) {
    return {typed(row, "length"), typed(row, "width"), typed(row, "count")};
}

}  // namespace

cutplan::Request cutPlanRequest(std::string_view text) {
    const Value document = objectOf(text);
    cutplan::Request request;
    int n = 0;
    for (const Value& sheet : list(document, "sheets", "料板")) {
        // The counter advances before the object check, so even a malformed entry is named by its
        // place, starting at 1.
        const std::string which = "第 " + std::to_string(++n) + " 种料板的";
        if (sheet.type != Value::Type::Object) {
            cutplan::invalidInput(which + "尺寸不是对象");
        }
        request.sheets.push_back({tenths(sheet.member("length"), which + "长", 0),
                                  tenths(sheet.member("width"), which + "宽", 0),
                                  count(sheet.member("count"), which + "块数", 0)});
    }
    request.trim = tenths(document.member("trim"), "修边", 0);
    request.gap = tenths(document.member("gap"), "刀缝", 0);
    // Pieces are read after sheets, trim and gap, so a fault in those is reported first.
    request.pieces = piecesOf(document);
    return request;
}

namespace {

std::string mm(Tenths size) {
    return cutplan::millimetresText(size);
}

void appendRect(std::string& out, const cutplan::Placed& rect, bool named) {
    out += '{';
    // Pieces carry their names; offcuts are written with position and size only.
    if (named) {
        out += "\"name\": " + jsonText(rect.name) + ", ";
    }
    out += "\"x\": " + mm(rect.x) + ", \"y\": " + mm(rect.y) + ", \"length\": " + mm(rect.length) +
           ", \"width\": " + mm(rect.width) + "}";
}

std::string answerOf(const cutplan::Plan& plan) {
    std::string out = "{\"sheets\": [";
    for (std::size_t s = 0; s < plan.sheets.size(); ++s) {
        const cutplan::SheetPlan& sheet = plan.sheets[s];
        out += s == 0 ? "" : ", ";
        out += "{\"length\": " + mm(sheet.length) + ", \"width\": " + mm(sheet.width) +
               ", \"pieces\": [";
        for (std::size_t i = 0; i < sheet.pieces.size(); ++i) {
            out += i == 0 ? "" : ", ";
            appendRect(out, sheet.pieces[i], true);
        }
        out += "], \"offcuts\": [";
        for (std::size_t i = 0; i < sheet.offcuts.size(); ++i) {
            out += i == 0 ? "" : ", ";
            appendRect(out, sheet.offcuts[i], false);
        }
        // cuts is a plain count, while cutLength is a size and is written in millimetres.
        out += "], \"cuts\": " + std::to_string(sheet.cuts) +
               ", \"cutLength\": " + mm(sheet.cutLength) + "}";
    }
    out += "], \"unplaced\": [";
    for (std::size_t i = 0; i < plan.unplaced.size(); ++i) {
        const cutplan::Unplaced& piece = plan.unplaced[i];
        out += i == 0 ? "" : ", ";
        out += "{\"name\": " + jsonText(piece.name) + ", \"length\": " + mm(piece.length) +
               ", \"width\": " + mm(piece.width) + ", \"count\": " + std::to_string(piece.count) +
               ", \"why\": " + jsonText(piece.why) + "}";
    }
    return out + "]}";
}

}  // namespace

std::string stockRowJson(std::string_view request) {
    try {
        const model::CutPlanModel::StockRow row = rowOf(objectOf(request));
        // A row that fails the check is answered with the error member, carrying the message
        // failureMessage gives.
        model::CutPlanModel::checkRow(row);
        return "{\"line\": " + jsonText(model::CutPlanModel::stockLine(row)) + "}";
    } catch (const estimate::RunTimeError&) {
        return "{\"error\": " + jsonText(estimate::failureMessage()) + "}";
    }
}

std::string cutSheetsJson(std::string_view request) {
    // The largest picture a face makes of the plan.
    const std::string picture =
        "{\"mostPixels\": " + std::to_string(static_cast<long>(cutplan::kMostPicturePixels)) +
        ", \"longestSide\": " + std::to_string(static_cast<long>(cutplan::kLongestPictureSide)) +
        "}";
    model::CutPlanModel window;
    model::CutPieces glass;
    int width = 0;
    try {
        const Value document = objectOf(request);
        // Clearing first means only the rows sent are planned on, whatever stock the model starts
        // with.
        window.stock.clear();
        for (const Value& row : list(document, "stock", "料板")) {
            window.stock.push_back(rowOf(row));
        }
        window.trim = typed(document, "trim");
        window.gap = typed(document, "gap");
        const Value* given = document.member("glass");
        if (given == nullptr || given->type != Value::Type::Object) {
            cutplan::invalidInput("开料请求里没有玻璃");
        }
        const Value* shown = given->member("panelsShown");
        // Only a JSON true shows panels; a missing value or the string "true" both give false.
        glass.panelsShown =
            shown != nullptr && shown->type == Value::Type::Bool && shown->text == "true";
        glass.pieces = piecesOf(*given);
        // A missing width defaults to 0 and so fails the range check; 360 passes, while 0 and 5000
        // fail.
        width = count(document.member("width"), "图宽", 0);
        if (width < 1 || width > 4000) {
            cutplan::invalidInput("图宽必须在 1 到 4000 像素之间");
        }
    } catch (const estimate::RunTimeError&) {
        const std::string error = jsonText(estimate::failureMessage());
        // The error answer keeps the full shape, with the message equal to the error and empty
        // note, totals and sheets, so the page reads both answers the same way.
        return "{\"error\": " + error + ", \"note\": \"\", \"message\": " + error +
               ", \"totals\": [], \"picture\": " + picture + ", \"sheets\": []}";
    }
    // Planning runs after the try, with the inputs already checked; the result's error, note and
    // message are written whether or not any sheets follow.
    const model::CutPlanModel::Result result = window.plan(glass);
    std::string out = "{\"error\": " + jsonText(result.error) +
                      ", \"note\": " + jsonText(result.note) +
                      ", \"message\": " + jsonText(result.message()) +
                      ", \"totals\": " + jsonTexts(result.totals) + ", \"picture\": " + picture +
                      ", \"sheets\": [";
    for (std::size_t s = 0; s < result.plan.sheets.size(); ++s) {
        const cutplan::SheetDrawing drawing = cutplan::drawSheet(
            result.plan.sheets[s], result.request.trim, static_cast<int>(s) + 1, width);
        out += s == 0 ? "{" : ", {";
        out += "\"width\": " + std::to_string(drawing.width) +
               ", \"height\": " + std::to_string(drawing.height) +
               ", \"trim\": " + std::to_string(drawing.trim) +
               ", \"caption\": " + jsonText(drawing.caption) + ", \"boxes\": [";
        for (std::size_t b = 0; b < drawing.boxes.size(); ++b) {
            const cutplan::DrawnBox& box = drawing.boxes[b];
            out += b == 0 ? "{" : ", {";
            out += "\"x\": " + std::to_string(box.x) + ", \"y\": " + std::to_string(box.y) +
                   ", \"width\": " + std::to_string(box.width) +
                   ", \"height\": " + std::to_string(box.height) +
                   ", \"piece\": " + (box.piece ? "true" : "false") +
                   ", \"lines\": " + jsonTexts(box.lines) +
                   ", \"fontPixels\": " + std::to_string(box.fontPixels) + "}";
        }
        out += "]}";
    }
    return out + "]}";
}

// Every field is written, defaults included, so a sheet count of 0 stays 0 when cutPlanRequest
// reads it back.
std::string cutPlanRequestJson(const cutplan::Request& request) {
    std::string out = "{\"sheets\": [";
    for (std::size_t s = 0; s < request.sheets.size(); ++s) {
        const cutplan::StockSheet& sheet = request.sheets[s];
        out += (s == 0 ? "{\"length\": " : ", {\"length\": ") + mm(sheet.length) +
               ", \"width\": " + mm(sheet.width) + ", \"count\": " + std::to_string(sheet.count) +
               "}";
    }
    out += "], \"trim\": " + mm(request.trim) + ", \"gap\": " + mm(request.gap) + ", \"pieces\": [";
    for (std::size_t i = 0; i < request.pieces.size(); ++i) {
        const cutplan::Piece& piece = request.pieces[i];
        out += (i == 0 ? "{\"name\": " : ", {\"name\": ") + jsonText(piece.name) +
               ", \"length\": " + mm(piece.length) + ", \"width\": " + mm(piece.width) +
               ", \"count\": " + std::to_string(piece.count) + "}";
    }
    return out + "]}";
}

std::string cutPlanJson(std::string_view request) {
    try {
        return answerOf(cutplan::plan(cutPlanRequest(request)));
    } catch (const estimate::RunTimeError& error) {
        // Takes the message from the caught error itself rather than from failureMessage, as the
        // other answers do.
        return "{\"error\": " + jsonText(error.message()) + "}";
    }
}

}  // namespace web
