// PrefsWrite: median cost of one preference write followed by a save, on a real file in a temp
// folder (WAL, synchronous=NORMAL), which is what every coin or item change costs the game.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace {

std::vector<double> samplesUs;

void PrefsWrite(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / fmt::format("stickarchers-bench-{}", std::random_device{}());
    fs::create_directories(dir);
    {
        auto store = game::PreferenceStore::open(dir / "prefs.db");
        // A store about the size a long-played install reaches.
        for (int i = 0; i < 300; ++i)
            store->setInt(fmt::format("Levelnhanvat{}", i), i);
        store->save();
        int32_t coins = 0;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            store->setInt("Coin", ++coins);
            bool ok = store->save();
            auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(ok);
            double s = std::chrono::duration<double>(t1 - t0).count();
            state.SetIterationTime(s);
            samplesUs.push_back(s * 1e6);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(PrefsWrite)->UseManualTime()->Iterations(20000);

class Silent : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

} // namespace

int main(int argc, char** argv) {
    game::Log::setConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    Silent quiet;
    benchmark::RunSpecifiedBenchmarks(&quiet);
    benchmark::Shutdown();
    if (samplesUs.empty()) return 1;
    std::nth_element(samplesUs.begin(), samplesUs.begin() + samplesUs.size() / 2, samplesUs.end());
    fmt::print("PrefsWrite: {:.1f} us\n", samplesUs[samplesUs.size() / 2]);
    return 0;
}
