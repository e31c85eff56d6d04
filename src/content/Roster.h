#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "combat/StickmanArcherCharacter.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace game {
class FigureRig;
class GameObject;
} // namespace game

namespace game::content {

// A piece of gear drawn on one limb: a hat on the head, a cape behind the body, a shield on
// the back arm. Positions are in the limb picture's own units, from its joint end.
struct Gear {
    std::string sprite;
    std::string on = "Head"; // Head, Body, Hip, ArmFront, ArmBack, Forearm, ForearmBack, LegFront, LegBack
    Vec2 at{0, 0};          // where the picture's pivot sits
    float scale = 2.f / 3;  // canvas units per picture pixel
    float rot = 0;
    Color tint = Color::white();
    // Under the limb's picture (capes, quivers), just over it, or over all it carries.
    enum class Z { Behind, Over, Top } z = Z::Top;
};

// How a figure looks: colours of skin and clothes, the proportions of its limbs, its bow and
// the gear it wears. One for every template of the roster.
struct FigureLook {
    // Limb pictures for the two layer types: the classic dark figure switches to white ones
    // on the other side; a dressed figure wears its colours on both.
    std::string limb = "Limb_White", limbType1 = "Limb_White";
    std::string head = "Head_White", headType1 = "Head_White";
    Color body = Color::white();  // torso and pelvis
    Color arms = Color::white();
    Color legs = Color::white();
    Color skin = Color::white();  // head
    Color bow = Color::white();   // stave tint of the ordinary bow
    Color superBow = Color::hex(0xffd65a);
    float scale = 1;     // the whole figure; great bosses stand a head taller
    float width = 1;     // limb thickness
    float legLength = 1; // these three stretch the limb pictures and their joints
    float bodyLength = 1;
    float armLength = 1;
    float headSize = 1;
    std::vector<Gear> gear;
};

// Everything a figure template is made of.
struct FigureDesign {
    std::string name;
    std::string arrow;        // its ordinary arrow template
    std::string arrowPiercing; // the armour-piercing one (super arrow item)
    StickmanArcherCharacter::FighterKind kind = StickmanArcherCharacter::FighterKind::Archer;
    bool boss = false;
    bool greatBoss = false;
    float health = 100; // template values: a match replaces them from the card or the level
    float damage = 20;
    std::vector<float> shot{0};             // angle offsets of the ordinary bow's arrow positions
    std::vector<float> superShot{-6, 0, 6}; // the super-arrow bow
    bool bowless = false;                   // bomb carriers and armoured walkers carry no bow
    // Abilities its hits may carry onto the enemy, and their chances in percent.
    bool freezes = false, entangles = false, stun = false, halvesDamage = false, burns = false;
    int effectChance = 0, burnChance = 0;
    FigureLook look;
};

// One arrow template's tuning.
struct ArrowDesign {
    std::string name;
    bool piercing = false;  // breaks shields (breaksShields)
    std::string sprite;     // its flying picture
    Color trail = Color::hex(0xfff2c0);
    Color fletch = Color::hex(0xff6b5a);
    Color shaft = Color::hex(0xe0b07a);
    float destroyDelay = 8, sharpness = 1, piercingDepth = 0.3f, torqueScale = 150, maxVelocity = 700;
    float mass = 0.2f, angularDrag = 3;
    std::string shotSound = "shoot", hitSound = "arrowConnect", shieldSound = "banvaoshield";
};

// Builders of FigureTemplates.cpp, shared with the roster.
GameObject* buildFigure(const FigureDesign& design);
GameObject* buildArrow(const ArrowDesign& design);
// The flying arrow picture painted in an arrow's own colours.
void addArrowSprite(const ArrowDesign& design);

// What a kind of figure carries beyond its limbs (the bomb, the shield and sword) and the
// character values of its template (boss flags, abilities); the figure builder calls them.
void addKindParts(const FigureDesign& design, GameObject* character, FigureRig* rig, GameObject* body,
                  GameObject* hand, GameObject* backForearm);
void applyCharacterDesign(StickmanArcherCharacter* ch, const FigureDesign& design);

// The roster's tuning table, read once; a figure missing from it builds from the defaults.
const nlohmann::json& rosterTable();
FigureDesign figureDesign(const std::string& name);
// The same from a given "figures" table; a row that is missing or wrong in part logs an error
// line and keeps the defaults for what it could not read.
FigureDesign figureDesign(const std::string& name, const nlohmann::json& figures);
// Every figure of the catalogue and its arrows, by resource name.
void registerRosterTemplates();
// "Roster": every figure standing in a grid with its name; a tap plays its poses.
void buildRoster();

} // namespace game::content
