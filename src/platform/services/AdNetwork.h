#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace game {

enum class AdFormat : uint8_t { Interstitial, Rewarded, AppOpen, Banner };
const char* adFormatName(AdFormat f);

// One paid impression as a network reports it.
struct AdPaid {
    double value = 0;         // in currency units
    int64_t micros = 0;       // the same amount in millionths, as some SDKs report it
    std::string currency = "USD";
    std::string network;      // the network that filled the impression
    std::string unitId;
    AdFormat format = AdFormat::Interstitial;
};

// What a unit tells its owner. Every call arrives on the main thread, never from inside the
// request that caused it.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(int code, const std::string& message)> loadFailed;
    std::function<void()> displayed;
    std::function<void(int code, const std::string& message)> displayFailed;
    std::function<void()> clicked;
    std::function<void()> rewarded; // rewarded units only, when the countdown completes
    std::function<void()> hidden;
    std::function<void(const AdPaid&)> paid;
};

// Error codes the networks report.
namespace AdError {
inline constexpr int NoFill = 204;
inline constexpr int Network = 2;
inline constexpr int Offline = 3;
inline constexpr int Timeout = 408;
inline constexpr int NotReady = 1;
inline constexpr int AlreadyShowing = 5;
inline constexpr int Cancelled = 6;
} // namespace AdError

// An advertising SDK as the adapters see it: units by identifier, loaded and shown one at a time.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual std::string name() const = 0;
    // Answers once, on a later frame.
    virtual void initialise(const std::string& sdkKey, std::function<void()> done) = 0;
    virtual bool initialised() const = 0;
    // Starts loading a unit, replacing its listener. A unit already loading or loaded keeps its
    // state and only takes the new listener.
    virtual void load(const std::string& unitId, AdFormat format, AdListener listener) = 0;
    virtual bool isReady(const std::string& unitId) const = 0;
    // Puts the loaded advert on screen. With nothing loaded, or another advert up, the unit's
    // displayFailed answers on a later frame.
    virtual void show(const std::string& unitId, const std::string& placement) = 0;
    // Forgets a loaded advert (and its listener); a loading one never reports.
    virtual void destroy(const std::string& unitId) = 0;
    virtual bool showing() const = 0;
};

} // namespace game
