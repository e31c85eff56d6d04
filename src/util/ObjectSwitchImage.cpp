/*
 * Both switches go through show, which looks up the image on each call and only logs a warning
 * when there is none.
 */
#include "util/ObjectSwitchImage.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"

namespace game {

void ObjectSwitchImage::type1() { show(type1Sprite); }

void ObjectSwitchImage::type2() { show(type2Sprite); }

void ObjectSwitchImage::show(const SpriteHandle& sprite) {
    if (auto* image = getComponent<Image>())
        image->sprite = sprite;
    else
        Log::warning("ObjectSwitchImage on {} has no image to switch", name());
}

} // namespace game
