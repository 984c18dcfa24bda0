// The cut plan measured, each plan checked by the tests' independent checker
// before it counts:
//   bench_cut FOLDER     the public two-dimensional bin-packing instances (a
//                        folder of NAME.txt and best.tsv, as cutbench lays them
//                        out), each asked of the engine as any program asks it
//                        ("cutPlan" JSON, trim and gap 0), its sheets against
//                        the published 3-stage rotation value and the area bound
//   bench_cut --classes [SEEDS]  instances of the same ten classes drawn anew
//                        (bench/cut_instances.h), against their lower bounds
//   bench_cut --runs [NAME]  a shop's production runs (those whose name holds
//                        NAME), against the pieces' area
//   bench_cut --largest [NAME]  the largest requests (those whose name holds
//                        NAME): time and the heap held
//   bench_cut --requests the largest requests as JSON, a line each after its
//                        name and a tab
//   bench_cut --answer   the answer to the request on the standard input
// Prints a line a request and the totals; fails on a plan that is not sound.
// BENCH_CUT_WORK sets another amount of work for each plan than a plan's,
// to see what more or less work would give.
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/cut_instances.h"
#include "bench/heap_meter.h"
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

int sheetsIn(const std::string& answer) {
    int sheets = 0;
    for (std::size_t at = answer.find("\"offcuts\""); at != std::string::npos;
         at = answer.find("\"offcuts\"", at + 1)) {
        ++sheets;
    }
    return answer.find("\"unplaced\": []") == std::string::npos ? -1 : sheets;
}

// The work each plan may do: a plan's, unless BENCH_CUT_WORK says another.
const std::int64_t work = std::getenv("BENCH_CUT_WORK") != nullptr
                              ? std::stoll(std::getenv("BENCH_CUT_WORK"))
                              : cutplan::kPlanWork;

struct Timed {
    cutplan::Plan plan;
    double seconds = 0;
    std::size_t heap = 0;
};

// REQUEST planned, timed, its heap counted and its plan checked; exits on a
// plan that is not sound.
Timed planChecked(const std::string& name, const cutplan::Request& request) {
    bench::resetHeapPeak();
    const std::size_t before = bench::heapPeak();
    const auto start = std::chrono::steady_clock::now();
    Timed out{cutplan::plan(request, work), 0, 0};
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.heap = bench::heapPeak() - before;
    const std::string fault = testing_support::checkPlan(request, out.plan);
    if (!fault.empty()) {
        std::cerr << name << ": the plan is not sound: " << fault << "\n";
        std::exit(1);
    }
    return out;
}

long unplacedIn(const cutplan::Plan& plan) {
    long count = 0;
    for (const cutplan::Unplaced& piece : plan.unplaced) {
        count += piece.count;
    }
    return count;
}

int publicSet(const std::filesystem::path& folder) {
    int total = 0;
    int published = 0;
    int bound = 0;
    int over = 0;
    int worst = 0;
    double slowest = 0;
    for (const auto& [name, best] : bests(folder / "best.tsv")) {
        const cutplan::Request request = requestOf(folder / "instances" / (name + ".txt"));
        const auto start = std::chrono::steady_clock::now();
        const std::string answer = web::cutPlanJson(web::cutPlanRequestJson(request));
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int sheets = sheetsIn(answer);
        if (sheets < 0) {
            std::cerr << name << ": pieces left unplaced: " << answer.substr(0, 200) << "\n";
            return 1;
        }
        const Timed again = planChecked(name, request);
        if (work == cutplan::kPlanWork && static_cast<int>(again.plan.sheets.size()) != sheets) {
            std::cerr << name << ": the plan differs from the answer to the request\n";
            return 1;
        }
        if (work != cutplan::kPlanWork) {
            sheets = static_cast<int>(again.plan.sheets.size());
            seconds = again.seconds;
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

// The ten classes drawn anew, SEEDS instances of each class and size.
int classes(int seeds) {
    long total = 0;
    long bound = 0;
    long area = 0;
    std::map<int, std::array<long, 2>> byClass;  // sheets, bound
    double slowest = 0;
    for (int cls = 1; cls <= 10; ++cls) {
        for (const int n : {20, 40, 60, 80, 100}) {
            for (int seed = 1; seed <= seeds; ++seed) {
                const bench::Instance instance =
                    bench::classInstance(cls, n, static_cast<std::uint64_t>(seed));
                const Timed timed = planChecked(instance.name, instance.request);
                const long sheets = static_cast<long>(timed.plan.sheets.size());
                const long lower = bench::lowerBound(instance.request);
                const long byArea =
                    static_cast<long>(std::ceil(bench::areaInSheets(instance.request) - 1e-9));
                std::cout << instance.name << "\t" << sheets << "\t" << lower << "\t" << byArea
                          << "\t" << timed.seconds << " s\n";
                total += sheets;
                bound += lower;
                area += byArea;
                byClass[cls][0] += sheets;
                byClass[cls][1] += lower;
                slowest = std::max(slowest, timed.seconds);
            }
        }
    }
    for (const auto& [cls, counts] : byClass) {
        std::cout << "class " << cls << ": sheets " << counts[0] << ", lower bound " << counts[1]
                  << "\n";
    }
    std::cout << "sheets " << total << ", lower bound " << bound << ", area bound " << area
              << "; the slowest " << slowest << " s\n";
    return 0;
}

// Production runs: many copies of a few sizes, against the pieces' area.
int runs(const std::string& only) {
    struct Run {
        int kinds, pieces, shortest, longest;
    };
    int missed = 0;
    for (const Run& run : std::vector<Run>{{20, 1000, 100, 1200},
                                           {20, 10000, 100, 1200},
                                           {20, 1000, 200, 1800},
                                           {20, 2000, 50, 600},
                                           {10, 500, 300, 1500},
                                           {3, 300, 300, 1200},
                                           {40, 4000, 100, 1000}}) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const bench::Instance instance =
                bench::productionRun(run.kinds, run.pieces, run.shortest, run.longest, seed);
            if (instance.name.find(only) == std::string::npos) {
                continue;
            }
            const Timed timed = planChecked(instance.name, instance.request);
            const double area = bench::areaInSheets(instance.request);
            const auto sheets = static_cast<double>(timed.plan.sheets.size());
            const bool within = sheets <= area * 1.04 + 1;
            missed += within ? 0 : 1;
            std::cout << instance.name << "\t" << sheets << "\t" << area << "\t"
                      << 100 * (sheets / area - 1) << " %\t" << timed.seconds << " s"
                      << (within ? "" : "\tover 4 % + 1") << "\n";
        }
    }
    std::cout << "runs over 4 % + 1 sheet of the pieces' area: " << missed << "\n";
    return 0;
}

// The largest requests as JSON, a line each after its name and a tab, for
// the page's measures.
int requests() {
    for (const bench::Instance& instance : bench::largestRequests()) {
        std::cout << instance.name << "\t" << web::cutPlanRequestJson(instance.request) << "\n";
    }
    return 0;
}

// A request read from the standard input, answered as the engine answers it.
int answer() {
    const std::string request((std::istreambuf_iterator<char>(std::cin)),
                              std::istreambuf_iterator<char>());
    std::cout << web::cutPlanJson(request) << "\n";
    return 0;
}

int largest(const std::string& only) {
    for (const bench::Instance& instance : bench::largestRequests()) {
        if (instance.name.find(only) == std::string::npos) {
            continue;
        }
        const Timed timed = planChecked(instance.name, instance.request);
        std::cout << instance.name << "\t" << timed.plan.sheets.size() << " sheets\t"
                  << unplacedIn(timed.plan) << " unplaced\t" << timed.seconds << " s\t"
                  << timed.heap / 1048576.0 << " MiB\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode == "--classes") {
        return classes(argc >= 3 ? std::stoi(argv[2]) : 5);
    }
    if (mode == "--runs") {
        return runs(argc >= 3 ? argv[2] : "");
    }
    if (mode == "--requests") {
        return requests();
    }
    if (mode == "--answer") {
        return answer();
    }
    if (mode == "--largest") {
        return largest(argc >= 3 ? argv[2] : "");
    }
    if (argc != 2) {
        std::cerr << "usage: bench_cut CUTBENCH_FOLDER | --classes [SEEDS] | --runs [NAME] | "
                     "--largest [NAME] | "
                     "--requests | --answer\n";
        return 2;
    }
    return publicSet(argv[1]);
}
