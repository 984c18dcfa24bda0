// The cut plan on the public two-dimensional bin-packing instances (a folder
// of NAME.txt and best.tsv, as cutbench lays them out): each instance asked of
// the engine as any program asks it ("cutPlan" JSON, trim and gap 0), its
// sheets counted against the published 3-stage rotation value and the area
// bound, and the time it took; the plan, made again, checked by the tests'
// independent checker. Prints a line an instance and the totals.
//   bench_cut FOLDER
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cutplan/cut_plan.h"
#include "tests/cutplan/plan_checker.h"
#include "web/cut_plan_json.h"

namespace {

struct Best {
    int value = 0;
    int areaBound = 0;
};

std::map<std::string, Best> bests(const std::filesystem::path& file) {
    std::map<std::string, Best> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) {
            cells.push_back(cell);
        }
        if (cells.size() >= 6 && cells[3] == "2BP|R|G(3-stage)") {
            out[cells[0]] = {std::stoi(cells[2]), std::stoi(cells[5])};
        }
    }
    return out;
}

// The instance in FILE as a request, its units taken for millimetres (in
// tenths, as the request holds them): one stock sheet as many times as
// needed, trim and gap 0.
cutplan::Request requestOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    cutplan::Request request;
    cutplan::StockSheet sheet;
    in >> sheet.length >> sheet.width;
    request.sheets.push_back({sheet.length * 10, sheet.width * 10, 0});
    cutplan::Piece piece;
    for (int i = 0; in >> piece.length >> piece.width >> piece.count; ++i) {
        request.pieces.push_back(
            {std::to_string(i), piece.length * 10, piece.width * 10, piece.count});
    }
    return request;
}

std::string jsonOf(const cutplan::Request& request) {
    const cutplan::StockSheet& sheet = request.sheets.front();
    std::string json = "{\"sheets\": [{\"length\": " + std::to_string(sheet.length / 10) +
                       ", \"width\": " + std::to_string(sheet.width / 10) +
                       ", \"count\": 0}], \"trim\": 0, \"gap\": 0, \"pieces\": [";
    for (std::size_t i = 0; i < request.pieces.size(); ++i) {
        const cutplan::Piece& piece = request.pieces[i];
        json += (i == 0 ? "{" : ", {") + std::string("\"name\": \"") + piece.name +
                "\", \"length\": " + std::to_string(piece.length / 10) +
                ", \"width\": " + std::to_string(piece.width / 10) +
                ", \"count\": " + std::to_string(piece.count) + "}";
    }
    return json + "]}";
}

int sheetsIn(const std::string& answer) {
    int sheets = 0;
    for (std::size_t at = answer.find("\"offcuts\""); at != std::string::npos;
         at = answer.find("\"offcuts\"", at + 1)) {
        ++sheets;
    }
    return answer.find("\"unplaced\": []") == std::string::npos ? -1 : sheets;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bench_cut CUTBENCH_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    int total = 0;
    int published = 0;
    int bound = 0;
    int over = 0;
    int worst = 0;
    double slowest = 0;
    for (const auto& [name, best] : bests(folder / "best.tsv")) {
        const cutplan::Request request = requestOf(folder / "instances" / (name + ".txt"));
        const auto start = std::chrono::steady_clock::now();
        const std::string answer = web::cutPlanJson(jsonOf(request));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int sheets = sheetsIn(answer);
        if (sheets < 0) {
            std::cerr << name << ": pieces left unplaced: " << answer.substr(0, 200) << "\n";
            return 1;
        }
        const cutplan::Plan again = cutplan::plan(request);
        const std::string fault = testing_support::checkPlan(request, again);
        if (!fault.empty() || static_cast<int>(again.sheets.size()) != sheets) {
            std::cerr << name << ": the plan is not sound: " << fault << "\n";
            return 1;
        }
        std::cout << name << "\t" << sheets << "\t" << best.value << "\t" << best.areaBound << "\t"
                  << seconds << " s\n";
        total += sheets;
        published += best.value;
        bound += best.areaBound;
        over += sheets > best.value ? 1 : 0;
        worst = std::max(worst, sheets - best.value);
        slowest = std::max(slowest, seconds);
    }
    std::cout << "sheets " << total << ", published 3-stage rotation " << published
              << ", area bound " << bound << "; instances over the published value " << over
              << ", the most over " << worst << "; the slowest " << slowest << " s\n";
    return 0;
}
