#pragma once
#include <nlohmann/json_fwd.hpp>

namespace game {
class Button;
class DragConsoleController;
class GameObject;
} // namespace game

namespace game::content {

// The first level's lessons: the hint line over the field, the badge, and the animated hand
// that shows the gesture on the aiming surface.
void buildTutorial(GameObject* hudCanvas, GameObject* aimingSurface);
// The lessons' drags from the "tutorial" rows of data/levels.json: a value that is not two finite
// numbers within the console's drag range gets a log line and keeps the console's own.
void applyLessonDrags(DragConsoleController& console, const nlohmann::json& rows);

// The one-time lessons of a later match (aim and hit, the barrel, the item panel), with the
// starter that opens them once a match is under way.
void buildGameplayGuide(GameObject* hudCanvas);
// The menu's hand over the play button, until it is once pressed.
void buildStartMenuGuide(GameObject* menuBar, Button* play);
// The settings' button that replays the in-match lessons.
Button* buildGuideReplayButton(GameObject* parent, float x, float y);

} // namespace game::content
