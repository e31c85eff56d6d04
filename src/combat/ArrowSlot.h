#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class RectTransform;

// One arrow position on a bow. While its object is active it shows the nocked arrow; the
// object goes off when the arrow leaves and on again when the bow re-arms.
class ArrowSlot : public Component {
    GAME_COMPONENT(ArrowSlot)
public:
    float angleOffset = 0;           // degrees added to the shot angle from here
    Ref<RectTransform> arrowPrefab;   // the arrow shot from here
    Ref<RectTransform> piercingArrowPrefab; // the armour-piercing arrow
    Ref<RectTransform> _rectTransform;

    RectTransform* rectTransform();
};

// Marks one bow variant of a figure: 0 the ordinary bow, 2 the super-arrow bow.
class BowVariant : public Component {
    GAME_COMPONENT(BowVariant)
public:
    int identifier = 0;
};

// A marker on weapon objects; it does nothing by itself.
class WeaponInterface : public Component {
    GAME_COMPONENT(WeaponInterface)
};

} // namespace game
