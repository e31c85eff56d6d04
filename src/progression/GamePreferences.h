#pragma once
#include <functional>
#include <string>

namespace game {

// One key bound to one default; every write saves at once.
struct GameBooleanPreference {
    std::string key;
    bool defaultValue = false;
    bool getValue() const;
    void setValue(bool v) const;
};

struct GameFloatPreference {
    std::string key;
    float defaultValue = 0;
    float getValue() const;
    void setValue(float v) const;
};

struct GameIntegerPreference {
    std::string key;
    int defaultValue = 0;
    int getValue() const;
    void setValue(int v) const;
};

struct GameStringPreference {
    std::string key;
    std::string defaultValue;
    std::string getValue() const;
    void setValue(const std::string& v) const;
};

// An integer recomputed whenever an outside order string changes (typically today's date):
// K+"value" holds the value, K+"order" the order it was computed for.
class OrderIntegerPreference {
public:
    OrderIntegerPreference(std::function<int()> newValue, std::function<std::string()> order, std::string key,
                           int defaultValue = 0);
    int getValue() const;
    void UpdateValue(int newValue, const std::string& order) const;

    std::function<int()> newValue;
    std::function<std::string()> order;
    std::string key, valueKey, orderKey;
    int defaultValue;
};

// "Is there something new since the last acknowledgement?" for an order string such as the
// date: true until Renew() stores the current order, true again once the order moves on.
class OrderPreference {
public:
    OrderPreference(std::function<std::string()> order, std::string key);
    bool hasNew() const;
    void Renew() const;

    std::string key;
    std::function<std::string()> order;
};

} // namespace game
