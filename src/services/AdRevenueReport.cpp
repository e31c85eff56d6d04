/*
 * Turns each paid advert impression into analytics events and a stored running total of revenue.
 * Both report functions build the same parameter list, send it under two event names, then hand
 * the value in currency units to addToTotal, which reads, compares and writes back the total.
 */
#include "services/AdRevenueReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdBridge.h"
#include "services/AnalyticsManager.h"

namespace game {

namespace {

// The value arrives as a finished parameter because its type differs: a number from
// reportMediation, text from reportFallback.
std::vector<AnalyticsParam> impression(const std::string& platform, const std::string& source, const std::string& unit,
                                       const std::string& format, AnalyticsParam value) {
    return {{"ad_platform", platform}, {"ad_source", source}, {"ad_unit_name", unit}, {"ad_format", format}, value,
            {"currency", std::string("USD")}};
}

} // namespace

std::string AdRevenueReport::thresholdEventName(float threshold) {
    // Formatting the float itself gives its shortest text; widened to double first, 0.02 would
    // print a long tail of digits into the event name.
    std::string t = fmt::format("{}", threshold);
    std::replace(t.begin(), t.end(), '.', '_');
    return "ads_revenue_" + t;
}

double AdRevenueReport::addToTotal(double value) {
    float previous = Prefs::getFloat(cacheKey, 0.f);
    double t = previous + value;
    Log::info("Value: {}", value);
    Log::info("Value previousTaichiTroasCache: {}", previous);
    Log::info("Value currentTaichiTroasCache: {}", t);
    float threshold = AdBridge::TaichiThreshold();
    if (t >= threshold) {
        std::vector<AnalyticsParam> p{{"value", t}, {"currency", std::string("USD")}};
        AnalyticsManager::send("Total_Ads_Revenue", p);
        AnalyticsManager::send(thresholdEventName(threshold), p);
        // The excess is not carried over: with a threshold of 0.02, 0.015 stored plus 0.006 sends
        // 0.021 and leaves 0.
        t = 0;
    }
    Prefs::setFloat(cacheKey, static_cast<float>(t));
    Prefs::save();
    return t;
}

void AdRevenueReport::reportMediation(const AdPaid& paid, const std::string& platformName) {
    auto p = impression(platformName, paid.network, paid.unitId, adFormatName(paid.format), {"value", paid.value});
    AnalyticsManager::send("ad_impression", p);
    AnalyticsManager::send("ad_impression_abi", p);
    addToTotal(paid.value);
}

void AdRevenueReport::reportFallback(const AdPaid& paid, const std::string& networkName) {
    // The network pays in millionths; the total is kept in currency units like the mediation's,
    // or one impression would pass any threshold.
    double value = static_cast<double>(paid.micros) / 1e6;
    std::string source = networkName;
    for (auto& c : source) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the text is rounded: 12345 micros is reported as "0.0123", while the total grows by
    // 0.012345.
    auto p = impression(networkName, source, "inter", "custom", {"value", fmt::format("{:.4f}", value)});
    AnalyticsManager::send("ad_impression", p);
    AnalyticsManager::send("ad_admob_impression_abi", p);
    addToTotal(value);
}

} // namespace game
