#pragma once
#include <string>

#include "platform/services/AdNetwork.h"

namespace game {

// Paid impressions go to analytics, and a stored running total raises a threshold event each
// time it reaches the stored threshold, then starts again from 0.
class AdRevenueReport {
public:
    static inline const std::string cacheKey = "TaichiTroasCache";
    // A mediation paid event: value in currency units.
    static void reportMediation(const AdPaid& paid, const std::string& platformName);
    // A paid interstitial of the second network.
    static void reportFallback(const AdPaid& paid, const std::string& networkName);
    // Adds to the stored total and applies the threshold; returns the total stored after.
    static double addToTotal(double value);
    // "ads_revenue_" and the threshold's default text with "." as "_" (0.02 gives ads_revenue_0_02).
    static std::string thresholdEventName(float threshold);
};

} // namespace game
