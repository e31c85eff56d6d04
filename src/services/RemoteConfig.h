#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/services/RemoteConfigService.h"

namespace game {

// The names of the remote keys.
struct RemoteKeys {
    static inline const std::string enableCrossPromotion = "enableCrossPromotion";
    static inline const std::string iconUrls = "iconUrls";
    static inline const std::string menuShowIcon = "menuShowIcon";
    static inline const std::string endgameShowIcon = "endgameShowIcon";
    static inline const std::string bannerUrls = "bannerUrls";
    static inline const std::string settingShowBanner = "settingShowBanner";
    static inline const std::string endgameShowBanner = "endgameShowBanner";
    static inline const std::string videoUrls = "videoUrls";
    static inline const std::string startShowVideo = "startShowVideo";
    static inline const std::string endgameShowVideo = "endgameShowVideo";
    static inline const std::string firstTime = "firstTime";
    static inline const std::string levelAllowADS = "LevelAllowADS";
    static inline const std::string timeInterstitialDefault = "timeIntersitialDefault";
    static inline const std::string showAdsIngame = "showadsingame";
    static inline const std::string timeShowAdsIngame = "timeshowadsingame";
    static inline const std::string showadsAOA = "showadsAOA";
    static inline const std::string countShowAOA = "countShowAOA";
    static inline const std::string adsInterTier = "adsTierShow";
    static inline const std::string TaichiThreshold = "taichithreshold";
    static inline const std::string internetControl = "internetControl";
    static inline const std::string youtubeControl = "youtubeControl";
    static inline const std::string showInstallGame = "showinstallgame";
    static inline const std::string LevelRate = "levelRate";
};

// A look-up's answer: empty when no key matched. The readers follow the service's rules; the
// typed reads with a fallback give that fallback for an empty or unreadable value.
struct RemoteValue {
    bool found = false;
    std::string text;
    const std::string& asString() const { return text; }
    std::optional<bool> asBool() const { return found ? ConfigValue{text}.asBool() : std::nullopt; }
    std::optional<double> asNumber() const { return found ? ConfigValue{text}.asNumber() : std::nullopt; }
    bool asBool(bool fallback) const { return asBool().value_or(fallback); }
    double asNumber(double fallback) const { return asNumber().value_or(fallback); }
};

// A change handler. Two handlers are the same when they have the same owner and name, so a
// component registering its method twice keeps one entry.
struct ConfigChangeHandler {
    const void* owner = nullptr;
    std::string name;
    std::function<void(const std::string& key)> call;
    bool operator==(const ConfigChangeHandler& o) const { return owner == o.owner && name == o.name; }
};

// The one gateway to remote configuration: registers the built-in defaults once per install,
// answers case-insensitive look-ups under the platform prefix, and passes the update stream on
// to the handlers registered per key. It also starts analytics and the push handlers.
class RemoteConfig : public Component {
    GAME_COMPONENT(RemoteConfig)
public:
    static RemoteConfig* instance() { return instanceOf<RemoteConfig>(); }
    static constexpr int DefaultConfig_Ver = 1;
    static inline const std::string defaultConfigVerKey = "DefaultConfig_Ver";

    // Key: upper-case prefix plus upper-case name.
    std::map<std::string, std::vector<ConfigChangeHandler>> OnNewConfig;
    bool isSetDefaultRemoteDone = false;
    std::string platform = "android_";
    ServiceStatus dependencyStatus = ServiceStatus::UnavailableOther;

    RemoteValue GetValue(const std::string& key) const;
    bool ContainsKey(const std::string& key) const;
    // Typed reads that fall back to the key's built-in default (then to `fallback`) when the
    // service holds no readable value.
    bool getBool(const std::string& key, bool fallback = false) const;
    double getNumber(const std::string& key, double fallback = 0) const;
    std::string getString(const std::string& key) const;

    void AddChangeConfig(const std::string& key, ConfigChangeHandler act);
    // With a handler removes just that one; without, the key's whole entry.
    void RemoveChangeConfig(const std::string& key, const std::optional<ConfigChangeHandler>& act = std::nullopt);
    void ActiveConfig(const std::vector<std::string>& keys);
    void CheckRemoteConfig() const;
    void ConfigUpdateListenerEventHandler(const ConfigUpdate& args);
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);

    // Name and default text of every key, in registration order.
    static const std::vector<std::pair<std::string, std::string>>& builtInDefaults();
    static std::optional<std::string> builtInDefault(const std::string& name);
    // The default map as registered: prefix plus name.
    std::vector<std::pair<std::string, std::string>> prefixedDefaults() const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void onDependencies(ServiceStatus status);
    void initialise();
    std::string fullKey(const std::string& key) const;
    std::optional<std::string> matchKey(const std::string& key) const;
    bool owner_ = false;
    mutable std::map<std::string, std::string> outOfRangeSaid_; // key -> the value last logged
    uint64_t updateToken_ = 0, pushToken_ = 0, pushMessage_ = 0;
};

} // namespace game
