/*
 * Typed wrappers over Prefs whose setters save at once, plus two classes tied to an order string
 * supplied by a callback. OrderIntegerPreference keeps a number until the order changes and then
 * fetches another; OrderPreference just tells whether the order has changed since the last Renew.
 */
#include "progression/GamePreferences.h"

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

// Just a stored 1 counts as true; another number reads as false whatever the default is.
bool GameBooleanPreference::getValue() const { return Prefs::getInt(key, defaultValue ? 1 : 0) == 1; }
void GameBooleanPreference::setValue(bool v) const {
    Prefs::setInt(key, v ? 1 : 0);
    Prefs::save();
}

float GameFloatPreference::getValue() const { return Prefs::getFloat(key, defaultValue); }
void GameFloatPreference::setValue(float v) const {
    Prefs::setFloat(key, v);
    Prefs::save();
}

int GameIntegerPreference::getValue() const { return Prefs::getInt(key, defaultValue); }
void GameIntegerPreference::setValue(int v) const {
    Prefs::setInt(key, v);
    Prefs::save();
}

std::string GameStringPreference::getValue() const { return Prefs::getString(key, defaultValue); }
void GameStringPreference::setValue(const std::string& v) const {
    Prefs::setString(key, v);
    Prefs::save();
}

// valueKey and orderKey are built from the member key, since key_ has been moved from; key must
// therefore be declared before them in the class.
OrderIntegerPreference::OrderIntegerPreference(std::function<int()> newValue_,
                                               std::function<std::string()> order_, std::string key_,
                                               int defaultValue_)
    : newValue(std::move(newValue_)), order(std::move(order_)), key(std::move(key_)), valueKey(key + "value"),
      orderKey(key + "order"), defaultValue(defaultValue_) {}

int OrderIntegerPreference::getValue() const {
    const std::string current = order ? order() : std::string();
    // Although const, this getter can write to the store. A first read or a changed order fetches
    // and saves a new value; further reads under the same order return that one.
    if (!Prefs::hasKey(valueKey) || Prefs::getString(orderKey, "") != current) {
        if (newValue) {
            UpdateValue(newValue(), current);
        } else {
            Log::error("Order preference '{}' has no value source; keeping {}", key, defaultValue);
            return Prefs::getInt(valueKey, defaultValue);
        }
    }
    return Prefs::getInt(valueKey, defaultValue);
}

void OrderIntegerPreference::UpdateValue(int v, const std::string& o) const {
    // Value and order belong together: if the order were not stored too, the next getValue would
    // see a mismatch and replace the value.
    Prefs::setInt(valueKey, v);
    Prefs::setString(orderKey, o);
    Prefs::save();
}

OrderPreference::OrderPreference(std::function<std::string()> order_, std::string key_)
    : key(std::move(key_)), order(std::move(order_)) {}

bool OrderPreference::hasNew() const {
    const std::string current = order ? order() : std::string();
    if (!Prefs::hasKey(key)) return true;
    return Prefs::getString(key, "") != current;
}

void OrderPreference::Renew() const {
    // Asks for the order afresh, so what gets stored is the order at this moment, not the one an
    // earlier hasNew compared.
    Prefs::setString(key, order ? order() : std::string());
    Prefs::save();
}

} // namespace game
