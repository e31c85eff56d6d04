#pragma once
#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace game {

class GameObject;

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2 trs(Vec2 t, float degrees, Vec2 s);
    Affine2 operator*(const Affine2& o) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 inverse() const;
    float determinant() const { return a * d - b * c; }
};

// Position, rotation about z and scale, local to the parent. Mirroring is a negative x scale.
// World rotation composes rotations only (parent rotation * local rotation); points go
// through the full matrix, so a mirrored parent mirrors its children's positions and drawing.
class Transform : public Component {
    GAME_COMPONENT(Transform)
public:
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q;
        touched();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touched();
    }
    float localEulerZ() const { return localRotation_.eulerZ(); }
    void setLocalEulerZ(float z) { setLocalRotation(Quat::euler(z)); }
    Vec3 localEulerAngles() const { return {0, 0, localEulerZ()}; }
    void setLocalEulerAngles(Vec3 e) { setLocalEulerZ(e.z); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    float eulerZ() const { return rotation().eulerZ(); }
    void setEulerZ(float z) { setRotation(Quat::euler(z)); }
    Vec3 eulerAngles() const { return {0, 0, eulerZ()}; }
    void setEulerAngles(Vec3 e) { setEulerZ(e.z); }
    Vec3 lossyScale() const;
    bool mirrored() const { return localToWorld().determinant() < 0; }

    Vec2 right() const { return rotation() * Vec2{1, 0}; }
    Vec2 up() const { return rotation() * Vec2{0, 1}; }
    void translate(Vec3 delta, bool worldSpace = false);
    void rotate(float degrees) { setLocalRotation(localRotation_ * Quat::euler(degrees)); }
    void lookAt2D(Vec2 worldTarget, float offsetDegrees = 0);

    Affine2 localMatrix() const;
    Affine2 localToWorld() const;
    Affine2 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec2 transformDirection(Vec2 local) const { return rotation() * local; }
    Vec2 inverseTransformDirection(Vec2 world) const { return rotation().inverse() * world; }
    Vec2 transformVector(Vec2 local) const { return localToWorld().applyVector(local); }
    Vec2 inverseTransformVector(Vec2 world) const { return worldToLocal().applyVector(world); }

    Transform* parent() const;
    void setParent(Transform* p, bool keepWorld = true);
    size_t childCount() const;
    Transform* child(size_t i) const;
    Transform* find(std::string_view path) const;
    Transform* root() const;
    int siblingIndex() const;
    void setSiblingIndex(int i);
    bool isChildOf(const Transform* t) const;

    // Set whenever the local values change; cleared by whoever watches it.
    bool hasChanged = true;
    // Counts those changes (a rect's layout too) and is never cleared, so any number of
    // watchers can each tell whether a transform was touched since they last looked.
    uint32_t changeCount() const { return changes_; }
    bool isRect() const { return isRect_; }

protected:
    friend class GameObject;
    void touched() {
        hasChanged = true;
        ++changes_;
        linearStale_ = true;
    }
    // localMatrix() without its translation: rotation and scale, whose trig is the costly part.
    const Affine2& linear() const;
    uint32_t changes_ = 0;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    bool isRect_ = false;
    mutable bool linearStale_ = true;
    mutable Affine2 linear_;
};

} // namespace game
