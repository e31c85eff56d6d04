#pragma once
#include <map>
#include <string>
#include <vector>

#include "combat/JointUtility.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class Collider2D;
class GameObject;

// The rig of one figure: limbs posed by animation while the archer lives, a ragdoll after.
// Keeps named joint configurations ("aspects"), the limb colliders and the limit fixes.
class FigureRig : public Component {
    GAME_COMPONENT(FigureRig)
public:
    static inline const std::string colliderName = "TTTTTTTT";

    Ref<GameObject> shieldPiece;
    std::vector<Ref<GameObject>> parts;
    std::vector<Ref<Collider2D>> colliders;
    bool limitUpdated = false;
    std::map<std::string, std::vector<JointUtility::StickmanJoint>> aspects;

    void addAspect(const std::string& name, GameObject* obj);
    void addAspect(const std::string& name, std::vector<JointUtility::StickmanJoint> aspect);
    bool applyAspect(const std::string& name);
    void beStatic(bool isStatic);
    void enableJoints(bool enable, GameObject* Parent = nullptr);
    void resetHingeJoint2D();
    void freeze();
    void flipJointLimits();
    template <typename T> static std::vector<GameObject*> withComponent(const std::vector<GameObject*>& list);

    void awake() override;
    void start() override;

private:
    std::vector<GameObject*> liveParts() const;
};

template <typename T>
std::vector<GameObject*> FigureRig::withComponent(const std::vector<GameObject*>& list) {
    std::vector<GameObject*> out;
    for (GameObject* g : list)
        if (g && g->getComponent<T>()) out.push_back(g);
    return out;
}

} // namespace game
