#pragma once

namespace game {

// The permanent achievement counters, each backed by the stored key of its name.
class ValueAchievement {
public:
    static int HeadShot(); // "AchievementHeadShot"
    static void setHeadShot(int value);
};

// The daily mission counters; the daily reset sets them back to 0.
class ValueDailyQuest {
public:
    static int HeadShot(); // "HeadShot"
    static void setHeadShot(int value);
};

} // namespace game
