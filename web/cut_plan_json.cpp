#include "web/cut_plan_json.h"

#include <optional>
#include <utility>
#include <vector>

#include "cutplan/cut_plan.h"
#include "cutplan/millimetres.h"
#include "cutplan/sheet_drawing.h"
#include "estimate/run_time_error.h"
#include "model/cut_plan_model.h"
#include "web/json_text.h"

namespace web {
namespace {

using cutplan::Tenths;

// A JSON value as read: numbers keep their text, to be read exactly.
struct Value {
    enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
    std::string text;               // a number's or a string's
    std::vector<Value> items;       // an array's, or an object's values
    std::vector<std::string> keys;  // an object's, one for each value

    const Value* member(std::string_view name) const;
};

const Value* Value::member(std::string_view name) const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == name) {
            return &items[i];
        }
    }
    return nullptr;
}

// A reader of the JSON text; anything else is the error that says where.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    Value document() {
        Value value = read(0);
        space();
        if (at_ != text_.size()) {
            fail();
        }
        return value;
    }

  private:
    [[noreturn]] void fail() const {
        cutplan::invalidInput("开料请求不是有效的 JSON（第 " + std::to_string(at_ + 1) +
                              " 个字节）");
    }
    void space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    bool take(char c) {
        space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) == w) {
            at_ += w.size();
            return true;
        }
        return false;
    }
    Value read(int depth) {
        if (depth > 16) {
            fail();
        }
        space();
        Value value;
        if (take('{')) {
            value.type = Value::Type::Object;
            if (take('}')) {
                return value;
            }
            do {
                space();
                std::string key = string();
                if (!take(':')) {
                    fail();
                }
                value.keys.push_back(std::move(key));
                value.items.push_back(read(depth + 1));
            } while (take(','));
            if (!take('}')) {
                fail();
            }
        } else if (take('[')) {
            value.type = Value::Type::Array;
            if (take(']')) {
                return value;
            }
            do {
                value.items.push_back(read(depth + 1));
            } while (take(','));
            if (!take(']')) {
                fail();
            }
        } else if (at_ < text_.size() && text_[at_] == '"') {
            value.type = Value::Type::String;
            value.text = string();
        } else if (word("true") || word("false")) {
            value.type = Value::Type::Bool;
            value.text = text_.substr(at_ - 4, 4) == "true" ? "true" : "false";
        } else if (word("null")) {
            value.type = Value::Type::Null;
        } else {
            const std::size_t start = at_;
            while (at_ < text_.size() &&
                   std::string_view("+-.eE0123456789").find(text_[at_]) != std::string_view::npos) {
                ++at_;
            }
            if (at_ == start) {
                fail();
            }
            value.type = Value::Type::Number;
            value.text = std::string(text_.substr(start, at_ - start));
        }
        return value;
    }
    std::string string() {
        if (at_ >= text_.size() || text_[at_] != '"') {
            fail();
        }
        ++at_;
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (static_cast<unsigned char>(c) < 0x20) {
                fail();
            }
            if (c == '\\') {
                if (at_ >= text_.size()) {
                    fail();
                }
                c = text_[at_++];
                if (c == 'u') {
                    unicode(out);
                    continue;
                }
                const std::string_view from = "\"\\/bfnrt";
                const std::string_view to = "\"\\/\b\f\n\r\t";
                const auto k = from.find(c);
                if (k == std::string_view::npos) {
                    fail();
                }
                c = to[k];
            }
            out += c;
        }
        if (at_ >= text_.size()) {
            fail();
        }
        ++at_;
        return out;
    }
    unsigned hex4() {
        if (at_ + 4 > text_.size()) {
            fail();
        }
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                fail();
            }
            code = code << 4 | static_cast<unsigned>(digit);
        }
        return code;
    }
    // A \u escape, a surrogate pair joined, written as UTF-8.
    void unicode(std::string& out) {
        unsigned code = hex4();
        if (code >= 0xD800 && code < 0xDC00) {
            if (!word("\\u")) {
                fail();
            }
            const unsigned low = hex4();
            if (low < 0xDC00 || low >= 0xE000) {
                fail();
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code < 0xE000) {
            fail();
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// A number of the request, read as typed millimetres are
// (cutplan/millimetres.h); none when it is missing or null.
Tenths tenths(const Value* value, const std::string& what, Tenths none) {
    if (value == nullptr || value->type == Value::Type::Null) {
        return none;
    }
    if (value->type != Value::Type::Number) {
        cutplan::invalidInput(what + "不是数");
    }
    return cutplan::millimetres(value->text, what);
}

int count(const Value* value, const std::string& what, int none) {
    if (value == nullptr || value->type == Value::Type::Null) {
        return none;
    }
    if (value->type != Value::Type::Number) {
        cutplan::invalidInput(what + "不是数");
    }
    return cutplan::wholeCount(value->text, what);
}

const std::vector<Value>& list(const Value& request, std::string_view name,
                               const std::string& what) {
    static const std::vector<Value> none;
    const Value* value = request.member(name);
    if (value == nullptr || value->type == Value::Type::Null) {
        return none;
    }
    if (value->type != Value::Type::Array) {
        cutplan::invalidInput(what + "不是列表");
    }
    return value->items;
}

// The pieces a request lists, in mm.
std::vector<cutplan::Piece> piecesOf(const Value& document) {
    std::vector<cutplan::Piece> pieces;
    int n = 0;
    for (const Value& piece : list(document, "pieces", "玻璃")) {
        ++n;
        if (piece.type != Value::Type::Object) {
            cutplan::invalidInput("第 " + std::to_string(n) + " 块玻璃不是对象");
        }
        const Value* name = piece.member("name");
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
    Value document = Reader(text).document();
    if (document.type != Value::Type::Object) {
        cutplan::invalidInput("开料请求不是一个 JSON 对象");
    }
    return document;
}

// A text of the request as typed; none is empty.
std::string typed(const Value& document, std::string_view name) {
    const Value* value = document.member(name);
    return value != nullptr && value->type == Value::Type::String ? value->text : "";
}

model::CutPlanModel::StockRow rowOf(const Value& row) {
    return {typed(row, "length"), typed(row, "width"), typed(row, "count")};
}

cutplan::Request requestOf(std::string_view text) {
    const Value document = objectOf(text);
    cutplan::Request request;
    int n = 0;
    for (const Value& sheet : list(document, "sheets", "料板")) {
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
    request.pieces = piecesOf(document);
    return request;
}

std::string mm(Tenths size) {
    return cutplan::millimetresText(size);
}

void appendRect(std::string& out, const cutplan::Placed& rect, bool named) {
    out += '{';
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
        model::CutPlanModel::checkRow(row);
        return "{\"line\": " + jsonText(model::CutPlanModel::stockLine(row)) + "}";
    } catch (const estimate::RunTimeError&) {
        return "{\"error\": " + jsonText(estimate::failureMessage()) + "}";
    }
}

std::string cutSheetsJson(std::string_view request) {
    model::CutPlanModel window;
    model::CutPieces glass;
    int width = 0;
    try {
        const Value document = objectOf(request);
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
        glass.panelsShown =
            shown != nullptr && shown->type == Value::Type::Bool && shown->text == "true";
        glass.pieces = piecesOf(*given);
        width = count(document.member("width"), "图宽", 0);
        if (width < 1 || width > 4000) {
            cutplan::invalidInput("图宽必须在 1 到 4000 像素之间");
        }
    } catch (const estimate::RunTimeError&) {
        return "{\"error\": " + jsonText(estimate::failureMessage()) +
               ", \"note\": \"\", \"totals\": [], "
               "\"sheets\": []}";
    }
    const model::CutPlanModel::Result result = window.plan(glass);
    std::string out = "{\"error\": " + jsonText(result.error) +
                      ", \"note\": " + jsonText(result.note) +
                      ", \"totals\": " + jsonTexts(result.totals) + ", \"sheets\": [";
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

std::string cutPlanJson(std::string_view request) {
    try {
        return answerOf(cutplan::plan(requestOf(request)));
    } catch (const estimate::RunTimeError& error) {
        return "{\"error\": " + jsonText(error.message()) + "}";
    }
}

}  // namespace web
