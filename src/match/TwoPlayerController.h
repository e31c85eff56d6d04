#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class GameObject;
class Text;

// A side's score as the duel shows it.
class ScoreBarInterface {
public:
    virtual ~ScoreBarInterface() = default;
    virtual void initValue(int score) = 0;
    // Adds to the shown number (scoreFrom is the caller's old score, not needed here).
    virtual void addScore(int add, int scoreFrom) = 0;
};

// A score label: the integer in its child "Value".
class ScoreBarController : public Component, public ScoreBarInterface {
    GAME_COMPONENT(ScoreBarController)
public:
    Ref<Text> text;
    void awake() override;
    void initValue(int score) override;
    void addScore(int add, int scoreFrom) override;
    // The shown integer; 0 for a label that holds no number.
    int shown() const;
};

// The duel's scores, its clock and the result screen. A kill scores for the other side; the
// first side to reach winScore wins, and when the clock runs out the higher score wins, or
// equal scores draw.
class TwoPlayerController : public Component {
    GAME_COMPONENT(TwoPlayerController)
public:
    int scoreA = 0; // left player
    int scoreB = 0; // right player
    Ref<ScoreBarController> scoreBarA, scoreBarB;
    int maxScore = 0;
    Ref<GameObject> gameOverMenu; // set when the result screen shows
    int winScore = 5;
    float timeLimit = 150; // seconds of game time; 0 or less plays without a clock
    float timeLeft = 0;
    Ref<Text> clock;
    // Text of a language identifier; the scene hands in the game's language table.
    std::function<std::string(std::string_view)> textOf;
    Event<> onGameOver;

    static TwoPlayerController* instance();
    void addScoreA(int add);
    void addScoreB(int add);
    void updateMaxScore(int score);
    void gameOver();
    bool over() const { return over_; }
    void toStartMenu();
    void resetGame();
    // The title identifier of a result.
    static const char* titleId(int scoreA, int scoreB);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void showClock();
    bool over_ = false;
    int shownSeconds_ = -1;
};

} // namespace game
