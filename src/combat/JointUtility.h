#pragma once
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GameObject;
class HingeJoint2D;

// Reading and writing the hinge-joint settings of a figure, by joint object name, and their
// one-object-per-line JSON text form.
class JointUtility {
public:
    struct StickmanJoint {
        std::string name;
        bool useMotor = false;
        bool useLimit = false;
        float motorSpeed = 0;
        float maxMotorTorque = 0;
        float limitMin = 0;
        float limitMax = 0;
        float breakForce = INFINITY;
        float breakTorque = INFINITY;

        StickmanJoint() = default;
        // From the joint on `go`; a picture child's signed z angle shifts both limits.
        explicit StickmanJoint(const HingeJoint2D* joint, const std::string* childImage = nullptr);
        void applyToJoint(HingeJoint2D* joint, bool limit, bool motor, bool breakforce) const;
        bool operator==(const StickmanJoint&) const = default;
    };

    static std::vector<StickmanJoint> jointsOf(const std::vector<GameObject*>& list, const std::string* childImage);
    static void applyJoints(GameObject* gameObject, const std::vector<StickmanJoint>& joints);
    static std::string toJson(GameObject* gameObject);
    static std::string toJson(const std::vector<StickmanJoint>& joints);
    static std::vector<StickmanJoint> fromJson(const std::string& json);
    static void fromJson(GameObject* gameObject, const std::string& json);
    // The child's local z angle, negative when its rotation turns clockwise: (-360, 360).
    static float getZAngle(const GameObject* child);
};

} // namespace game
