#include "match/SaveMeMenuController.h"

#include "platform/core/EngineStatics.h"

namespace game {

bool SaveMeMenuController::buyCompleted = false;
namespace {
[[maybe_unused]] const bool buyReset = resetWithEngine(SaveMeMenuController::buyCompleted);
}

} // namespace game
