/*
 * Components that react to rect changes. The clone adds a callback component to the followed
 * rect's object in awake, and a size change there runs followChanged, which copies the size and,
 * if asked, the place. The follower instead copies its destination's place in update, and the last
 * one pushes zero sizes up to its parent.
 */
#include "util/RectTransformDimensionsCallback.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace game {

void RectTransformDimensionsCallback::awake() { _rectTransform = rectTransform(); }

void RectTransformDimensionsCallback::onRectTransformDimensionsChange() {
    if (onDimensionChanged && _rectTransform) onDimensionChanged(_rectTransform.get());
}

void RectTransformCloneSize::awake() {
    _rectTransform = rectTransform();
    if (!follow || !_rectTransform) {
        Log::warning("RectTransformCloneSize on {} has no rect to follow", name());
        return;
    }
    auto* callback = follow->gameObject()->addComponent<RectTransformDimensionsCallback>();
    // A handle, not this: the followed rect may outlive this component.
    Ref<RectTransformCloneSize> self = this;
    callback->onDimensionChanged = [self](RectTransform* followed) {
        if (self) self->followChanged(followed);
    };
}

void RectTransformCloneSize::followChanged(RectTransform* followed) {
    RectTransform* own = _rectTransform.get();
    if (!own || !followed) return;
    if (applyPositon) own->setPosition(followed->position());
    Vec2 theirs = followed->rect().size();
    if (smaller)
        own->setSize(theirs);
    else {
        // The maximum is taken against the current size, so growth sticks: 100x50 following 80x70
        // becomes 100x70 and stays so when the other rect shrinks.
        Vec2 mine = own->rect().size();
        own->setSize({std::max(mine.x, theirs.x), std::max(mine.y, theirs.y)});
    }
}

void RectTransformFollower::awake() { rectTransform = Component::rectTransform(); }

void RectTransformFollower::update() {
    RectTransform* own = rectTransform.get();
    if (!own || !destination) return;
    own->setPosition(destination->position());
    // Re-asserting the size keeps it when the new place changes what stretching anchors give.
    own->setSize(own->rect().size());
}

void ParentSizeUpdate::awake() {
    GameObject* parent = gameObject()->parent();
    parentRectTransform = parent ? parent->rectTransform() : nullptr;
}

void ParentSizeUpdate::onRectTransformDimensionsChange() {
    RectTransform* parent = parentRectTransform.get();
    if (!parent || updating_) return;
    // Resizing the parent may resize this rect and re-enter the hook, and the flag ends that loop.
    updating_ = true;
    Vec2 size = parent->rect().size();
    // With only horizontal set, a 300x200 parent becomes 0x200.
    if (horizontal) size.x = 0;
    if (vertical) size.y = 0;
    parent->setSize(size);
    updating_ = false;
}

} // namespace game
