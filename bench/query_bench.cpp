// Measures the year query against standard-library baselines run in the same
// process, and prints each comparison as a ratio: absolute times on a shared
// machine say little, ratios taken side by side say how we stand.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "year_query.h"
#ifdef ZELQUA_X87_BASELINE
#include "boundary_texts.h"
#include "extended_number.h"
#include "x87_reading.h"
#endif

namespace {

// std::chrono::year holds a short, so both rules sweep the years it can hold.
constexpr int kSweepFirst = -32767;
constexpr int kSweepLast = 32767;

void ExtendedRuleSweep(benchmark::State& state) {
    for (auto _ : state) {
        int leapYears = 0;
        for (int year = kSweepFirst; year <= kSweepLast; ++year) {
            benchmark::DoNotOptimize(year);
            leapYears += static_cast<int>(zelqua::IsExtendedLeapYear(year));
        }
        benchmark::DoNotOptimize(leapYears);
    }
}

void GregorianRuleSweep(benchmark::State& state) {
    for (auto _ : state) {
        int leapYears = 0;
        for (int year = kSweepFirst; year <= kSweepLast; ++year) {
            benchmark::DoNotOptimize(year);
            leapYears += static_cast<int>(std::chrono::year(year).is_leap());
        }
        benchmark::DoNotOptimize(leapYears);
    }
}

void QueryShort(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(zelqua::QueryYear(text));
    }
}

void FromCharsShort(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        int value = 0;
        benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
        benchmark::DoNotOptimize(value);
    }
}

// Leading zeros keep every check busy over the whole entry and still end in a
// leap-year answer, so the query walks all of it.
void QueryHuge(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string entry = std::string(size - 4, '0') + "2000";
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelqua::QueryYear(entry));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

#ifdef ZELQUA_X87_BASELINE
// The entry of 4,933 digits that just passes the largest finite value, read
// the portable way and, as a baseline, on the x87 itself.
const std::string kFirstOverflow =
    zelqua::x87::BoundaryText(0, zelqua::x87::kLargestLeadingDigits - 1, 4933, "0");

void PortableOverflow(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelqua::IsExtendedNumber(kFirstOverflow));
    }
}

void X87Overflow(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelqua::x87::TextToExtended(kFirstOverflow));
    }
}

BENCHMARK(PortableOverflow)->Repetitions(7);
BENCHMARK(X87Overflow)->Repetitions(7);
#endif

// Collects the median real time of each case so that ratios can be printed
// once every benchmark has finished; medians keep a noisy neighbour's burst
// out of the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[CaseName(run.run_name)] = run.GetAdjustedRealTime();
            }
        }
    }

    void PrintRatio(const std::string& what, const std::string& numerator,
                    const std::string& denominator, const char* goal) const {
        const auto top = times_.find(numerator);
        const auto bottom = times_.find(denominator);
        if (top == times_.end() || bottom == times_.end()) {
            return;
        }
        std::printf("%-52s %7.2fx   (goal: %s)\n", what.c_str(), top->second / bottom->second,
                    goal);
    }

  private:
    // The case without its repetition count, e.g. "QueryShort/2000".
    static std::string CaseName(const benchmark::BenchmarkName& name) {
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    std::map<std::string, double> times_;
};

}  // namespace

constexpr int kRepetitions = 7;

BENCHMARK(ExtendedRuleSweep)->Repetitions(kRepetitions);
BENCHMARK(GregorianRuleSweep)->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(QueryShort, 2000, std::string_view("2000"))->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(FromCharsShort, 2000, std::string_view("2000"))->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(QueryShort, padded_bc, std::string_view(" -2001 "))->Repetitions(kRepetitions);
// std::from_chars takes no blanks, and would stop at the first: it reads the
// number inside them, as the query does.
BENCHMARK_CAPTURE(FromCharsShort, padded_bc, std::string_view("-2001"))->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(QueryShort, letters, std::string_view("abc"))->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(FromCharsShort, letters, std::string_view("abc"))->Repetitions(kRepetitions);
BENCHMARK(QueryHuge)
    ->Arg(1 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions);

int main(int argc, char** argv) {
    // Repetitions of the cases run in a shuffled order, so that a case and its
    // baseline meet the same machine; a flag on the command line still wins.
    setenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING", "true", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios, measured in this run:\n");
    reporter.PrintRatio("extended rule / std::chrono::year::is_leap", "ExtendedRuleSweep",
                        "GregorianRuleSweep", "<= 1.10");
    for (const char* name : {"2000", "padded_bc", "letters"}) {
        reporter.PrintRatio(std::string("QueryYear / std::from_chars, ") + name,
                            std::string("QueryShort/") + name,
                            std::string("FromCharsShort/") + name, "<= 3");
    }
    reporter.PrintRatio("portable / x87 reading, 4,933-digit overflow", "PortableOverflow",
                        "X87Overflow", "<= 1.5");
    reporter.PrintRatio("QueryYear 64 MiB / 1 MiB", "QueryHuge/67108864", "QueryHuge/1048576",
                        "about 64");
    benchmark::Shutdown();
    return 0;
}
