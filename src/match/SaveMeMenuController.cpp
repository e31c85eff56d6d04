#include "match/SaveMeMenuController.h"

namespace game {

bool SaveMeMenuController::buyCompleted = false;

} // namespace game
