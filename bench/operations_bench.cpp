// The engine's operations and number texts, timed with Google Benchmark, then a
// table of the figures that have a budget.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "estimate/conversions.h"
#include "estimate/cost.h"
#include "estimate/number_text.h"
#include "estimate/panels.h"
#include "estimate/plates.h"
#include "model/form1_model.h"
#include "report/report.h"

namespace {

// One fixed set of cost fields, shared by every run of the cost benchmark.
const estimate::CostFields kTank{"100", "2", "60", "30", "40", "5", "15", "2"};
// Passes each caption's data to DoNotOptimize, so the captions are still built though nothing
// keeps them.
const estimate::CaptionSink kDiscard = [](int, const std::string& caption) {
    benchmark::DoNotOptimize(caption.data());
};

estimate::PlateTable fullTable() {
    estimate::PlateTable table;
    // Fills every slot of the plate table, lengths 10, 11 and up as text with the same other two
    // fields, so the cost is timed over a full table.
    for (int i = 0; i < estimate::PlateTable::kSlots; ++i) {
        table.add({std::to_string(10 + i), "8.5", "2"});
    }
    return table;
}

template <typename Float>
std::vector<Float> randomValues() {
    // A fixed seed, so every run formats the same 1024 values.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-6, 9);
    std::vector<Float> values(1024);
    for (auto& v : values) {
        // A mantissa in [1, 10) times 10 to a power from -6 to 9 spreads the values from 1e-6 to
        // just under 1e10.
        v = static_cast<Float>(mantissa(random) * std::pow(10.0, exponent(random)));
    }
    return values;
}

void CostWith101Plates(benchmark::State& state) {
    const auto table = fullTable();
    for (auto _ : state) {
        estimate::costCalculation(kTank, table, kDiscard);
    }
}
BENCHMARK(CostWith101Plates);

void PanelSizes(benchmark::State& state) {
    for (auto _ : state) {
        estimate::panelSizes({"60.3", "30", "40", "5.5"}, kDiscard);
    }
}
BENCHMARK(PanelSizes);

void AddPlate(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh table each iteration, so every timed add goes into an empty table.
        estimate::PlateTable table;
        benchmark::DoNotOptimize(table.add({"20", "10", "2"}));
    }
}
BENCHMARK(AddPlate);

void Report116Lines(benchmark::State& state) {
    // Built once outside the loop, so only buildReport is timed; the 101 identical plate lines
    // stand for a full plate table.
    report::ReportSource source{
        {"前后长面尺寸：", "左右短面尺寸：", "底面尺寸："},
        {"60 * 40 *  2 块", "29 * 40 *  2 块", "59 * 29 *  1 块"},
        std::vector<std::string>(101, "长20  *  宽  10   *  1块"),
        {"玻璃面积费用合计：", "玻璃磨边费用合计：", "玻璃胶费用合计：", "总费用合计："},
        {"(主体面积 0.8831  +  辅助板材面积 0.06) *  单价 100 = 94.31",
         "总边长9.86*  单价 2 = 19.72", "15* 2= 30", "144.03"}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(report::buildReport(source));
    }
}
BENCHMARK(Report116Lines);

// What the window waits for after a megabyte of digits is pasted into every
// field: the three operations that read fields, each stopped by the overflow.
void PressesWithMegabyteFields(benchmark::State& state) {
    model::Form1Model form;
    for (const std::string& field : form.fields()) {
        // A mebibyte (1 << 20 = 1048576) of sevens in every field, set once before timing.
        form.setField(field, std::string(1 << 20, '7'));
    }
    for (auto _ : state) {
        for (const char* button : {"Command2", "Command1", "Com_Count"}) {
            // Each of the three presses reads the fields; only the error text's size is kept from
            // each result.
            benchmark::DoNotOptimize(form.click(button).error.size());
        }
    }
}
// Reported in milliseconds, which main relies on when it compares against 100.
BENCHMARK(PressesWithMegabyteFields)->Unit(benchmark::kMillisecond);

template <typename Float, int Precision>
void BareToChars(benchmark::State& state) {
    const auto values = randomValues<Float>();
    std::array<char, 64> buf{};
    std::size_t i = 0;
    for (auto _ : state) {
        // The baseline for the number texts: scientific with Precision - 1 digits after the point
        // gives Precision significant digits, 7 for float and 15 for double. The index is masked
        // with 1023 to cycle through the 1024 values.
        auto r = std::to_chars(buf.data(), buf.data() + buf.size(), values[i++ & 1023],
                               std::chars_format::scientific, Precision - 1);
        benchmark::DoNotOptimize(r.ptr);
    }
}
// Fixed names, so main can find these baselines by name in the collected times.
BENCHMARK(BareToChars<float, 7>)->Name("BareToCharsSingle");
BENCHMARK(BareToChars<double, 15>)->Name("BareToCharsDouble");

void SingleText(benchmark::State& state) {
    const auto values = randomValues<float>();
    std::size_t i = 0;
    for (auto _ : state) {
        // The same seeded values as the baseline, so the ratio in main compares the same inputs.
        benchmark::DoNotOptimize(estimate::singleText(values[i++ & 1023]));
    }
}
BENCHMARK(SingleText);

void DoubleText(benchmark::State& state) {
    const auto values = randomValues<double>();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(estimate::doubleText(values[i++ & 1023]));
    }
}
BENCHMARK(DoubleText);

void ToSingle(benchmark::State& state) {
    for (auto _ : state) {
        // Fixed texts, so each iteration parses the same input.
        benchmark::DoNotOptimize(estimate::toSingle("60.3"));
    }
}
BENCHMARK(ToSingle);

void ToDouble(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(estimate::toDouble("012.50"));
    }
}
BENCHMARK(ToDouble);

void ToInteger(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(estimate::toInteger("2.5"));
    }
}
BENCHMARK(ToInteger);

// Prints the usual console table and keeps each benchmark's time per iteration.
class Collector : public benchmark::ConsoleReporter {
  public:
    // Time per iteration by benchmark name, in each run's own unit: nanoseconds by default,
    // milliseconds for the megabyte presses.
    std::map<std::string, double> ns;

    void ReportRuns(const std::vector<Run>& runs) override {
        // The base class prints the console table first; the times are only kept afterwards.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            ns[run.benchmark_name()] = run.GetAdjustedRealTime();  // in the run's unit
        }
    }
};

// Prints one Markdown table row, with OVER where the figure misses its budget.
void row(const char* what, const std::string& figure, const char* budget, bool ok) {
    std::printf("| %s | %s | %s | %s |\n", what, figure.c_str(), budget, ok ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
    // Runs only the benchmarks the command line selects; one not run reads as 0 below through map
    // operator[].
    benchmark::RunSpecifiedBenchmarks(&collector);
    auto& ns = collector.ns;
    char text[128];
    std::printf("\n| measure | figure | budget | |\n|---|---|---|---|\n");
    // Nanoseconds shown in microseconds; the budget check itself is in nanoseconds, 5000 for 5 us.
    std::snprintf(text, sizeof text, "%.2f us", ns["CostWith101Plates"] / 1000);
    row("cost calculation, 101 plates", text, "< 5 us", ns["CostWith101Plates"] < 5000);
    // A ratio to the bare to_chars time: 60 ns against 40 ns gives 1.50x, within the 2x budget.
    const double single = ns["SingleText"] / ns["BareToCharsSingle"];
    std::snprintf(text, sizeof text, "%.0f ns, %.2fx to_chars", ns["SingleText"], single);
    row("single text", text, "<= 2x", single <= 2.0);
    const double dbl = ns["DoubleText"] / ns["BareToCharsDouble"];
    std::snprintf(text, sizeof text, "%.0f ns, %.2fx to_chars", ns["DoubleText"], dbl);
    row("double text", text, "<= 2x", dbl <= 2.0);
    // In milliseconds, as the benchmark reports it.
    std::snprintf(text, sizeof text, "%.1f ms", ns["PressesWithMegabyteFields"]);
    row("three presses, a megabyte in every field", text, "< 100 ms",
        ns["PressesWithMegabyteFields"] < 100);
    // These figures are printed with no budget, so their rows always show ok.
    for (const char* name :
         {"PanelSizes", "AddPlate", "Report116Lines", "ToSingle", "ToDouble", "ToInteger"}) {
        std::snprintf(text, sizeof text, "%.0f ns", ns[name]);
        row(name, text, "-", true);
    }
    benchmark::Shutdown();
    return 0;
}
