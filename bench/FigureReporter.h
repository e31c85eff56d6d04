/*
 * Runs the registered benchmarks and prints one figure for each: the median where a benchmark is
 * repeated, the plain run where it is not.
 */
#pragma once
// Prints each benchmark as one "Name: value unit" line, the form bench/run collects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace game::bench {

class FigureReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            // Repeated benchmarks also report a mean and a deviation; letting only the median
            // through keeps them to one line.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
            // The bare function name carries no aggregate suffix, so a median prints under the
            // benchmark's own name.
            std::string name = r.run_name.function_name;
            double perIter = r.GetAdjustedRealTime(); // in the benchmark's time unit
            const char* unit = r.time_unit == benchmark::kMillisecond ? "ms"
                             : r.time_unit == benchmark::kMicrosecond ? "us"
                                                                       : "ns";
            std::printf("%s: %.3f %s\n", name.c_str(), perIter, unit);
        }
    }
};

inline int runAll(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace game::bench
