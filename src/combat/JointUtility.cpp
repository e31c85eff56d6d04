/*
 * Copies hinge settings between live joints, plain records and text. jointsOf reads records from a
 * list of objects, applyJoints writes them back to the joints below an object by name, and the
 * JSON pair turns records into lines and back. Unlimited forces and speeds are infinity in a
 * record and the largest float on a joint or in text, so values are converted at each of those
 * borders.
 */
#include "combat/JointUtility.h"

#include <cfloat>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "util/SceneGraph.h"

namespace game {

namespace {

// Settings store "unlimited" as infinity; joints and text take the largest float instead.
float readValue(float v) { return (std::isinf(v) || v == FLT_MAX) ? INFINITY : v; }
// The largest float survives the text form, whereas nlohmann writes an infinite number as null.
// readValue turns it back, so a round trip keeps INFINITY.
float writeValue(float v) { return (std::isinf(v) && v > 0) ? FLT_MAX : v; }

float number(const nlohmann::json& j, const char* key) {
    const auto& v = j.at(key);
    if (v.is_null()) return INFINITY; // other writers put infinity down as null
    return readValue(v.get<float>());
}

} // namespace

// A turn of -30 degrees has a quaternion z of sin(-15), below 0, so an Euler angle of 330 comes
// out as -30.
float JointUtility::getZAngle(const GameObject* child) {
    Quat q = child->transform()->localRotation();
    float z = q.eulerZ();
    return q.z < 0 ? z - 360.f : z;
}

JointUtility::StickmanJoint::StickmanJoint(const HingeJoint2D* joint, const std::string* childImage) {
    name = joint->gameObject()->name();
    useMotor = joint->useMotor();
    useLimit = joint->useLimits();
    motorSpeed = readValue(joint->motor().motorSpeed);
    maxMotorTorque = readValue(joint->motor().maxMotorTorque);
    limitMin = joint->limits().min;
    limitMax = joint->limits().max;
    breakForce = readValue(joint->breakForce());
    breakTorque = readValue(joint->breakTorque());
    if (childImage)
        if (GameObject* pic = joint->gameObject()->find(*childImage)) {
            // Limits of 0..90 with a picture at -30 become -30..60; the width of the range stays
            // the same.
            float z = getZAngle(pic);
            limitMin += z;
            limitMax += z;
        }
}

// Each flag picks one group of settings to write; a group left out keeps what the joint already
// has.
void JointUtility::StickmanJoint::applyToJoint(HingeJoint2D* joint, bool limit, bool motor, bool breakforce) const {
    if (limit) {
        joint->setLimits({limitMin, limitMax});
        joint->setUseLimits(useLimit);
    }
    if (motor) {
        joint->setMotor({writeValue(motorSpeed), writeValue(maxMotorTorque)});
        joint->setUseMotor(useMotor);
    }
    if (breakforce) {
        joint->setBreakForce(writeValue(breakForce));
        joint->setBreakTorque(writeValue(breakTorque));
    }
}

std::vector<JointUtility::StickmanJoint> JointUtility::jointsOf(const std::vector<GameObject*>& list,
                                                                   const std::string* childImage) {
    std::vector<StickmanJoint> out;
    // Null entries and objects without a hinge are dropped, so the result can be shorter than the
    // list and must not be indexed alongside it.
    for (GameObject* g : list)
        if (g)
            if (HingeJoint2D* j = g->getComponent<HingeJoint2D>()) out.emplace_back(j, childImage);
    return out;
}

void JointUtility::applyJoints(GameObject* gameObject, const std::vector<StickmanJoint>& joints) {
    if (!gameObject) return;
    auto lower = [](std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (GameObject* g : SceneGraph::getAllChildren(gameObject)) {
        HingeJoint2D* j = g->getComponent<HingeJoint2D>();
        if (!j) continue;
        std::string n = lower(g->name());
        // Names match without regard to case, and the first matching record wins. A joint that no
        // record names is left as it is.
        for (const StickmanJoint& r : joints)
            if (lower(r.name) == n) {
                r.applyToJoint(j, true, true, true);
                break;
            }
    }
}

std::string JointUtility::toJson(const std::vector<StickmanJoint>& joints) {
    std::string out;
    for (const StickmanJoint& r : joints) {
        // The ordered type keeps the keys in the order set here; the plain one would sort them.
        // dump() without an indent gives a single line, with any newline in a name escaped, which
        // fromJson relies on when it splits the text.
        nlohmann::ordered_json j;
        j["name"] = r.name;
        j["useMotor"] = r.useMotor;
        j["useLimit"] = r.useLimit;
        j["motorSpeed"] = writeValue(r.motorSpeed);
        j["maxMotorTorque"] = writeValue(r.maxMotorTorque);
        j["limitMin"] = r.limitMin;
        j["limitMax"] = r.limitMax;
        j["breakForce"] = writeValue(r.breakForce);
        j["breakTorque"] = writeValue(r.breakTorque);
        out += j.dump();
        out += '\n';
    }
    return out;
}

std::string JointUtility::toJson(GameObject* gameObject) {
    if (!gameObject) return {};
    return toJson(jointsOf(SceneGraph::getAllChildren(gameObject), nullptr));
}

std::vector<JointUtility::StickmanJoint> JointUtility::fromJson(const std::string& json) {
    std::vector<StickmanJoint> out;
    std::istringstream in(json);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line, '\n')) {
        ++lineNo;
        // Carriage return counts as blank, so an empty line with a Windows ending is skipped too.
        // It has already been counted, which keeps the number in the warning true to the text.
        size_t a = line.find_first_not_of(" \t\r\f\v");
        if (a == std::string::npos) continue;
        // Text that does not parse, a missing key or a wrong type costs just this line. The record
        // is added last, so a half-read one never gets into the result.
        try {
            auto j = nlohmann::json::parse(line);
            StickmanJoint r;
            r.name = j.at("name").get<std::string>();
            r.useMotor = j.at("useMotor").get<bool>();
            r.useLimit = j.at("useLimit").get<bool>();
            r.motorSpeed = number(j, "motorSpeed");
            r.maxMotorTorque = number(j, "maxMotorTorque");
            r.limitMin = number(j, "limitMin");
            r.limitMax = number(j, "limitMax");
            r.breakForce = number(j, "breakForce");
            r.breakTorque = number(j, "breakTorque");
            out.push_back(std::move(r));
        } catch (const std::exception& e) {
            Log::warning("Joint aspect line {} skipped: {}", lineNo, e.what());
        }
    }
    return out;
}

void JointUtility::fromJson(GameObject* gameObject, const std::string& json) { applyJoints(gameObject, fromJson(json)); }

} // namespace game
