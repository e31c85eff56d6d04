/*
 * Keeps the score, clock and ending of a two-player duel. Kills arrive as calls that add to one
 * side, update its label and check the winning score; the frame update counts the clock down. Both
 * paths end in the same method, which stops the match, fills the result menu and raises the
 * closing event. A single flag makes that ending happen once and blocks later points and clock
 * ticks.
 */
#include "match/TwoPlayerController.h"

#include <cmath>
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "services/SceneSwitcher.h"
#include "util/MatchPhase.h"

namespace game {

void ScoreBarController::awake() {
    if (!text)
        if (GameObject* v = gameObject()->find("Value")) text = v->getComponent<Text>();
}

void ScoreBarController::initValue(int score) {
    if (Text* t = text.get()) t->setText(std::to_string(score));
}

// Reads the number back from the label itself. A missing label, or text that does not start with
// an integer or is too large for one, counts as 0.
int ScoreBarController::shown() const {
    Text* t = text.get();
    if (!t) return 0;
    try {
        return std::stoi(t->text);
    } catch (const std::exception&) {
        return 0;
    }
}

// The label counts on from what it shows, so initValue has to run before the first point: a shown
// 3 plus 1 becomes 4.
void ScoreBarController::addScore(int add, int) { initValue(shown() + add); }

TwoPlayerController* TwoPlayerController::instance() { return instanceOf<TwoPlayerController>(); }

void TwoPlayerController::awake() {
    Engine::current().instances().set(this);
    Screen::setTargetFrameRate(60);
    MatchPhase::current().playing = true;
}

void TwoPlayerController::start() {
    auto bar = [](const char* name) -> ScoreBarController* {
        GameObject* go = GameObject::findByName(name);
        return go ? go->getComponent<ScoreBarController>() : nullptr;
    };
    // Bars assigned beforehand are kept; the scene is searched by name only for those still empty.
    if (!scoreBarA) scoreBarA = bar("ScoreA");
    if (!scoreBarB) scoreBarB = bar("ScoreB");
    if (!scoreBarA || !scoreBarB) Log::error("The duel's score bars ScoreA and ScoreB are missing");
    if (ScoreBarController* a = scoreBarA.get()) a->initValue(0);
    if (ScoreBarController* b = scoreBarB.get()) b->initValue(0);
    timeLeft = timeLimit;
    showClock();
}

void TwoPlayerController::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) {
        e->instances().release(this);
        // Leaving mid-duel must not leave the next scene thinking a match runs.
        if (!over_) e->system<MatchPhase>().playing = false;
    }
}

void TwoPlayerController::update() {
    if (over_ || timeLimit <= 0) return;
    timeLeft -= Time::deltaTime();
    showClock();
    if (timeLeft <= 0) gameOver();
}

void TwoPlayerController::showClock() {
    Text* t = clock.get();
    if (!t || timeLimit <= 0) return;
    // Rounds up, so 89.2 s left reads 1:30 and 0:00 appears only when the time has run out. The
    // lower bound hides the slightly negative rest of the last frame.
    int s = std::max(0, int(std::ceil(timeLeft)));
    // The text is rebuilt only when the whole second changes, not on each frame.
    if (s == shownSeconds_) return;
    shownSeconds_ = s;
    t->setText(fmt::format("{}:{:02}", s / 60, s % 60));
}

// The score is raised before updateMaxScore, because that may end the duel at once and the result
// screen prints scoreA as it stands.
void TwoPlayerController::addScoreA(int add) {
    if (over_) return;
    scoreA += add;
    if (ScoreBarController* b = scoreBarA.get()) b->addScore(add, scoreA - add);
    updateMaxScore(scoreA);
}

void TwoPlayerController::addScoreB(int add) {
    if (over_) return;
    scoreB += add;
    if (ScoreBarController* b = scoreBarB.get()) b->addScore(add, scoreB - add);
    updateMaxScore(scoreB);
}

// Holds the higher of the two sides' scores. A winScore of 0 or less turns this ending off and
// leaves the clock to finish the duel.
void TwoPlayerController::updateMaxScore(int score) {
    if (score > maxScore) maxScore = score;
    if (winScore > 0 && maxScore >= winScore) gameOver();
}

const char* TwoPlayerController::titleId(int a, int b) {
    if (a == b) return "TPGameOverDrawMatchTitle";
    return a > b ? "TPGameOverLeftWinTitle" : "TPGameOverRightWinTitle";
}

void TwoPlayerController::gameOver() {
    if (over_) return;
    // Set before anything else, so a listener of onGameOver that scores or calls back here changes
    // nothing.
    over_ = true;
    MatchPhase::current().playing = false;
    GameObject* canvas = GameObject::findByName("Canvas2", true);
    GameObject* menu = canvas ? canvas->find("Content/GameOverMenu") : nullptr;
    if (!menu) {
        Log::error("The duel's result screen Canvas2/Content/GameOverMenu is missing");
        // Even without a result screen the duel counts as over and listeners are told.
        onGameOver.raise();
        return;
    }
    gameOverMenu = menu;
    // The title and the score list may sit deeper in the screen's panel.
    auto named = [menu](std::string_view name) -> GameObject* {
        // The direct lookup is tried first; the search through all descendants includes inactive
        // ones, since the menu is still hidden at this point.
        if (GameObject* g = menu->find(name)) return g;
        for (GameObject* g : menu->descendantsBreadthFirst(true))
            if (g->name() == name) return g;
        return nullptr;
    };
    auto textAt = [](GameObject* from, const char* path) -> Text* {
        GameObject* go = from ? from->find(path) : nullptr;
        return go ? go->getComponent<Text>() : nullptr;
    };
    GameObject* param = named("Param");
    if (Text* t = textAt(param, "RightPlayer/value")) t->setText(std::to_string(scoreB));
    if (Text* t = textAt(param, "LeftPlayer/value")) t->setText(std::to_string(scoreA));
    // The winner's row comes first.
    if (scoreA > scoreB)
        if (GameObject* right = param ? param->find("RightPlayer") : nullptr) right->setAsLastSibling();
    const char* id = titleId(scoreA, scoreB);
    GameObject* title = named("Title");
    // Without a language table the bare identifier is shown.
    if (Text* t = title ? title->getComponent<Text>() : nullptr) t->setText(textOf ? textOf(id) : std::string(id));
    menu->setActive(true);
    onGameOver.raise();
}

void TwoPlayerController::toStartMenu() { SceneSwitcher::startMenu(); }

void TwoPlayerController::resetGame() { SceneSwitcher::twoPlayer(); }

} // namespace game
