// Figures of whole game processes, the way a player starts them:
//   "HeadlessLevelSpeed: X x"  `--headless --scene PlayingScene --level 1 --autoplay`: simulated
//                              seconds of level 1 over the wall seconds of the whole process, from
//                              the spawn to its exit at the result (a one-level run quits there),
//                              median of three;
//   "WindowFirstFrame: X ms"   a window process (`--frames 1`) from the spawn to its exit after
//                              its first presented frame, median of five;
//   "WindowMatchCores: X"      a window match played by the bot at 60 fps: processor time over
//                              ten seconds of wall time (after two seconds of loading);
//   "WindowRSS: X MB"          the peak resident memory of that match process.
// Window figures need a display (bench/run starts a virtual one); without one they print as
// skipped. Every run gets a fresh data folder.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct TempDir {
    std::string path;
    TempDir() {
        std::string tpl = (fs::temp_directory_path() / "sa-bench-XXXXXX").string();
        std::vector<char> buf(tpl.begin(), tpl.end());
        buf.push_back(0);
        if (mkdtemp(buf.data())) path = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

struct Child {
    pid_t pid = -1;
    int out = -1; // its standard output
};

Child spawn(const std::vector<std::string>& args) {
    Child c;
    int p[2];
    if (pipe(p) != 0) return c;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, p[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, p[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&c.pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(p[1]);
    c.out = p[0];
    return c;
}

// Reads the child's output to its end and waits for it; false if it failed.
bool finish(Child& c, std::string* output) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(c.out);
    int status = 0;
    waitpid(c.pid, &status, 0);
    if (output) *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The number after `key` on the line that holds `lineStart`, or NaN.
double numberBefore(const std::string& text, const std::string& lineStart, const std::string& key) {
    size_t at = text.find(lineStart);
    if (at == std::string::npos) return NAN;
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    size_t k = line.find(key);
    if (k == std::string::npos) return NAN;
    size_t from = line.rfind(' ', k == 0 ? 0 : k - 1);
    return std::atof(line.c_str() + (from == std::string::npos ? 0 : from + 1));
}

std::vector<std::string> levelArgs(const std::string& game, const std::string& dir, int frames) {
    return {game, "--headless", "--scene", "PlayingScene", "--level", "1", "--autoplay", "--seed", "7", "--data-dir", dir,
            "--frames", std::to_string(frames)};
}

void headlessLevelSpeed(const std::string& game) {
    // One level: the run ends where the match is decided, wherever the lessons put its start.
    const int frames = 60 * 300;
    std::string out;
    std::vector<double> speeds;
    std::string result;
    double simulated = 0;
    for (int i = 0; i < 3; ++i) {
        TempDir d;
        auto t0 = Clock::now();
        Child c = spawn(levelArgs(game, d.path, frames));
        bool ok = c.pid >= 0 && finish(c, &out);
        double wall = msSince(t0) / 1000;
        double sim = numberBefore(out, "Ran ", " simulated seconds");
        size_t r = out.find("Result:");
        if (!ok || !std::isfinite(sim) || r == std::string::npos || out.find(", running,") != std::string::npos) {
            std::printf("HeadlessLevelSpeed: failed (level 1 gave no result in 300 simulated seconds)\n");
            return;
        }
        result = out.substr(r, out.find('\n', r) - r);
        speeds.push_back(sim / wall);
        simulated = sim;
    }
    std::printf("HeadlessLevelSpeed: %.0f x (%.1f simulated seconds; %s)\n", median(speeds), simulated, result.c_str());
}

// utime + stime of a process, seconds; negative once it is gone.
double cpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t close = s.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream in(s.substr(close + 2));
    std::string field;
    double ut = 0, st = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) ut = std::atof(field.c_str());
        if (i == 15) st = std::atof(field.c_str());
    }
    return (ut + st) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// VmHWM of a process, MB; negative once it is gone.
double peakRssMb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return -1;
}

bool exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void stop(Child& c) {
    kill(c.pid, SIGTERM); // SDL turns it into a quit
    for (int i = 0; i < 60 && !exited(c.pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (kill(c.pid, 0) == 0) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, nullptr, 0);
    }
    close(c.out);
}

void windowFigures(const std::string& game) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        for (const char* n : {"WindowFirstFrame", "WindowMatchCores", "WindowRSS"})
            std::printf("%s: skipped (no display; bench/run starts a virtual one when xvfb-run is there)\n", n);
        return;
    }
    std::vector<double> first;
    for (int i = 0; i < 5; ++i) {
        TempDir d;
        auto t0 = Clock::now();
        Child c = spawn({game, "--frames", "1", "--data-dir", d.path});
        std::string out;
        bool ok = c.pid >= 0 && finish(c, &out);
        double ms = msSince(t0);
        if (!ok || out.find("(window)") == std::string::npos) {
            std::printf("WindowFirstFrame: failed (no window frame: %s)\n", out.empty() ? "no output" : out.c_str());
            return;
        }
        first.push_back(ms);
    }
    std::printf("WindowFirstFrame: %.1f ms (spawn to exit after one presented frame)\n", median(first));

    TempDir d;
    Child c = spawn({game, "--scene", "PlayingScene", "--autoplay", "--seed", "7", "--data-dir", d.path});
    if (c.pid < 0) {
        std::printf("WindowMatchCores: failed (did not start)\nWindowRSS: failed (did not start)\n");
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double cpu0 = cpuSeconds(c.pid);
    auto t0 = Clock::now();
    double cpu = cpu0, wall = 0, rss = peakRssMb(c.pid);
    while (wall < 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        double now = cpuSeconds(c.pid), peak = peakRssMb(c.pid);
        if (now < 0 || peak < 0) break;
        cpu = now;
        rss = std::max(rss, peak);
        wall = msSince(t0) / 1000;
    }
    stop(c);
    if (cpu0 < 0 || wall < 5) {
        std::printf("WindowMatchCores: failed (the match process ended after %.1f s)\nWindowRSS: failed\n", wall);
        return;
    }
    std::printf("WindowMatchCores: %.3f (processor seconds over %.1f wall seconds)\n", (cpu - cpu0) / wall, wall);
    std::printf("WindowRSS: %.1f MB\n", rss);
}

} // namespace

int main(int argc, char** argv) {
    std::string game = GAME_BINARY;
    if (argc > 1) game = argv[1];
    headlessLevelSpeed(game);
    windowFigures(game);
    return 0;
}
