#include "util/TemplatePlaceholder.h"

#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace game {

void TemplatePlaceholder::start() {
    GameObject* source = nullptr;
    if (!prefabName.empty() && Templates::has(prefabName)) source = Resources::load(prefabName);
    if (!source && prefab) source = prefab->gameObject();
    if (!source) {
        Log::info("Not found Prefab name " + prefabName);
        destroy(this);
        return;
    }

    GameObject* self = gameObject();
    Transform* place = transform();
    GameObject* copy = instantiate(source, place->position(), place->rotation(), self->parent());
    if (!copy) return;
    // The copy must not replace itself again.
    for (TemplatePlaceholder* p : copy->getComponents<TemplatePlaceholder>())
        destroy(p);
    copy->setName("[U] " + source->name() + "_[" + self->name() + "]");
    copy->transform()->setLocalScale(place->localScale());
    copy->setSiblingIndex(self->siblingIndex());

    RectTransform* mine = self->rectTransform();
    RectTransform* theirs = copy->rectTransform();
    if (mine && theirs) {
        // Read before the anchors change, since new anchors can alter the size; setSize then puts
        // it back.
        Vec2 size = theirs->rect().size();
        theirs->setAnchors(mine->anchorMin(), mine->anchorMax());
        theirs->setSize(size);
        theirs->setPosition(mine->position());
        theirs->setLocalRotation(mine->localRotation());
        // Both rects are placed by their pivots: shift so the copy covers the stand-in's area.
        Vec3 scale = mine->localScale();
        Vec2 shift = Vec2::scale(theirs->pivot() - mine->pivot(), {size.x * scale.x, size.y * scale.y});
        theirs->setLocalPosition(theirs->localPosition() + Vec3{shift, 0});
    }
    destroy(self);
}

} // namespace game
