#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputRecording.h"
#include "platform/runtime/Runner.h"
#include "platform/time/Clock.h"

namespace game::app {

// The clock of a recorded window run: read once a frame, so all of a frame sees one moment;
// a replay sets that moment from the file instead.
class FrameClock final : public Clock {
public:
    FrameClock(double start, double wallStart) : start_(start), wallStart_(wallStart), now_(start) {}
    double seconds() override { return now_; }
    double wallSeconds() override { return wallStart_ + (now_ - start_); }
    void set(double s) { now_ = s; }

private:
    double start_, wallStart_, now_;
};

// Checksums of the data files the game reads (resources/data), by name, sorted.
std::vector<std::pair<std::string, std::string>> dataChecksums();
// The checksum of the save in a data folder, "none" when the folder holds none.
std::string saveChecksum(const std::string& dataDir);
// Why a recording cannot be replayed here (its data or its starting save differ), or empty.
std::string replayMismatch(const InputRecording& rec, const std::vector<std::pair<std::string, std::string>>& data,
                           const std::string& save);

// Listens to the input layer and the clock of a run and writes them out when it ends. The
// platform's events (window, mouse, keys, pads) are kept; what the demo bots push is not, since
// a replay runs the same bots again.
class RunRecorder {
public:
    RunRecorder(std::vector<std::string> args, bool window, const std::string& dataDir, std::optional<double> startEpoch);
    // Chains onto the run's hooks; call after the game set its own.
    void wrap(RunHooks& hooks);
    // Writes the file; false with `error` when it cannot.
    bool write(const std::string& path, int frames, std::string& error);

private:
    InputRecording rec_;
    std::shared_ptr<FrameClock> clock_;
    std::vector<Input::Pending> batch_;
    bool listening_ = true;
    int lastW_ = 0, lastH_ = 0;
    float lastDpi_ = 0;
};

// Plays a recording's input, clock and window sizes back into a run.
class RunReplayer {
public:
    explicit RunReplayer(std::shared_ptr<const InputRecording> rec) : rec_(std::move(rec)) {}
    void wrap(RunHooks& hooks);

private:
    std::shared_ptr<const InputRecording> rec_;
    std::shared_ptr<FrameClock> clock_;
    size_t event_ = 0, time_ = 0, screen_ = 0, notice_ = 0;
};

// Reads a replay file (at most 64 MB); nothing, with `error`, when it cannot be used.
std::shared_ptr<InputRecording> loadRecording(const std::string& path, std::string& error);
// The checksum of a file's bytes, or empty when it cannot be read.
std::string fileChecksum(const std::string& path);

} // namespace game::app
