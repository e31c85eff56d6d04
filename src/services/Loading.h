#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Image;
class Text;

// A plainer loader: a fake count to a random step, then the real load on top of it.
class Loading : public Component {
    GAME_COMPONENT(Loading)
public:
    Ref<Image> imageProcess;
    Ref<Text> textProcess;
    int sceneToLoad = 1;

    void start() override;
    void LoadLevel(int scene);

private:
    void show(int percent, float fill);
    Routine loadRoutine(int scene);
    RoutineHandle routine_;
};

} // namespace game
