// "Roster": every figure of the catalogue standing in a grid with its name in the player's
// language, archers first, then the enemies and regular bosses, then the great bosses at the
// bottom. A tap on a figure plays its aim, shot, hit and death poses; it stands up again after.
#include "content/Roster.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/FigureHolder.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "content/SceneKit.h"
#include "content/ScreenTextKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphic.h"
#include "platform/render/Image.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/PointerTrigger.h"
#include "progression/FigureCatalogue.h"
#include "util/GameLayers.h"

namespace game::content {

namespace {

using kit::picture;
using kit::rect;

constexpr float kFigureScale = 0.48f; // one canvas for all: the great bosses show their size
constexpr float kNameHeight = 34;

// One cell of the gallery: its figure, and the poses a tap plays.
class RosterCell : public Component {
    GAME_COMPONENT(RosterCell)
public:
    std::string templateName;
    Ref<GameObject> stage; // where the figure's holder stands, scaled down
    Ref<FigureHolder> holder;
    bool busy = false;

    void start() override { spawn(); }
    void play() {
        if (busy || !holder || !holder->stickman) return;
        busy = true;
        startRoutine(poses(Ref<RosterCell>(this)));
    }
    void spawn() {
        if (GameObject* old = holder ? holder->gameObject() : nullptr) destroy(old);
        GameObject* parent = stage.get();
        if (!parent) return;
        GameObject* h = GameObject::createRect("Holder", parent);
        h->setActive(false);
        auto* u = h->addComponent<FigureHolder>();
        u->figureName = templateName;
        u->watchRight = true;
        u->normalType = true;
        u->onDieDestroyTime = -1; // the cell rebuilds the figure itself
        h->setActive(true);
        holder = u;
        // The gallery shows the figures, not a fight: no health bars.
        if (StickmanArcherCharacter* c = u->stickman.get())
            if (GameObject* bar = c->gameObject()->find("Health")) bar->setActive(false);
    }

private:
    static Routine poses(Ref<RosterCell> self) {
        auto archer = [&]() -> StickmanArcherController* {
            FigureHolder* u = self ? self->holder.get() : nullptr;
            StickmanArcherCharacter* c = u ? u->stickman.get() : nullptr;
            return c ? c->archer.get() : nullptr;
        };
        // A boss still arriving finishes its entrance first.
        while (archer() && !archer()->gameObject()->activeInHierarchy()) co_await NextFrame{};
        // Aim: lean up a little and draw the string over half a second, then hold it.
        const double from = Time::time();
        while (Time::time() - from < 0.5) {
            if (StickmanArcherController* a = archer()) a->setBow(0.6f, float((Time::time() - from) / 0.5));
            co_await NextFrame{};
        }
        if (StickmanArcherController* a = archer()) a->setBow(0.6f, 1);
        co_await WaitForSeconds(0.3f);
        if (StickmanArcherController* a = archer()) a->shotAnim();
        co_await WaitForSeconds(0.7f);
        if (StickmanArcherController* a = archer()) a->beHit();
        co_await WaitForSeconds(0.6f);
        if (StickmanArcherController* a = archer()) a->die(nullptr, {0, 0});
        co_await WaitForSeconds(2.2f);
        if (!self) co_return;
        self->spawn();
        self->busy = false;
    }
};

struct Row {
    std::vector<int> ids;
    float height;
};

// One cell: a light plate, the ground the figure stands on (its ragdoll lands there), the
// figure and its name.
void cell(GameObject* parent, int id, Vec2 at, Vec2 size) {
    const auto& entry = FigureCatalogue::weapons()[static_cast<size_t>(id)];
    GameObject* plate = picture("Cell" + std::to_string(id), parent, "Panel_Inner", at, size - Vec2{6, 6});
    plate->addComponent<RaycastArea>();
    auto* trigger = plate->addComponent<PointerTrigger>();

    // The figure's own drawing is a picture, not a layout.
    GameObject* scene = rect("Figure", plate, {0, kNameHeight * 0.5f}, {size.x - 10, size.y - 6 - kNameHeight});
    auto* intent = scene->addComponent<LayoutIntent>();
    intent->freeform = true;
    // Horns, hats, bows and arrows stay on the card, even as the figure falls.
    scene->addComponent<RectMask>()->padding = {2, 2};
    const float groundY = -(size.y - 6 - kNameHeight) * 0.5f + 6;
    GameObject* ground = picture("Ground", scene, "White", {0, groundY - 3}, {size.x - 14, 6}, Color::hex(0x8fd860));
    ground->addComponent<BoxCollider2D>()->setAutoFitRect(true);
    ground->setLayer(GameLayers::Ground);
    GameObject* stage = rect("Stage", scene, {0, groundY + 88.8f * kFigureScale}, {0, 0});
    stage->transform()->setLocalScale({kFigureScale, kFigureScale, 1});

    // Two lines at most; a longer name shrinks rather than spill over the card's edge.
    kit::label(plate, "Name", entry.name, {0, -size.y * 0.5f + 3 + kNameHeight * 0.5f}, {size.x - 12, kNameHeight},
               size.x < 120 ? 13 : 15, kit::kInk)
        ->shrinkToFit = true;

    auto* c = plate->addComponent<RosterCell>();
    c->templateName = entry.resourceName;
    c->stage = stage;
    Ref<RosterCell> ref = c;
    trigger->clicked.add([ref](const PointerEventData&) {
        if (ref) ref->play();
    });
}

} // namespace

void buildRoster() {
    GameObject* camGo = GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->addComponent<Camera>()->backgroundColor = Color::hex(0x9fdcf7);

    GameObject* canvasGo = GameObject::createRect("RosterCanvas");
    canvasGo->addComponent<Canvas>();
    EventSystem::get();

    GameObject* back = rect("Backdrop", canvasGo, {}, {});
    back->rectTransform()->stretchToParent();
    kit::image(back, "Bg_Sky");
    back->addComponent<LayoutIntent>()->overlaps = true;

    // Archers by catalogue order, then the enemies and regular bosses, then the great bosses.
    std::vector<Row> rows = {
        {{0, 1, 2, 3, 4, 5, 6, 7}, 150},
        {{8, 9, 26, 27, 28, 29, 30}, 150},
        {{10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22}, 166},
        {{13, 23, 24, 25}, 208},
    };
    const float width = 1260;
    float y = 358;
    GameObject* grid = rect("Grid", canvasGo, {0, 0}, {width, 0});
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const float cellW = r == 3 ? 240.f : width / 8.f;
        const float w = r == 2 ? width / static_cast<float>(row.ids.size()) : cellW;
        const float total = w * static_cast<float>(row.ids.size());
        GameObject* line = rect("Row" + std::to_string(r), grid, {0, y - row.height * 0.5f}, {total, row.height});
        for (size_t i = 0; i < row.ids.size(); ++i)
            cell(line, row.ids[i], {-total * 0.5f + w * (static_cast<float>(i) + 0.5f), 0}, {w, row.height});
        y -= row.height;
    }
    grid->rectTransform()->setSizeDelta({width, 358 - y});
    grid->rectTransform()->setAnchoredPosition({0, (358 + y) * 0.5f});
    // Rows were placed in canvas units from the top; re-base them inside the grid.
    for (size_t r = 0; r < grid->childCount(); ++r) {
        GameObject* line = grid->child(r);
        Vec2 p = line->rectTransform()->anchoredPosition();
        line->rectTransform()->setAnchoredPosition({p.x, p.y - (358 + y) * 0.5f});
    }
    screenText(kit::label(canvasGo, "Hint", "", {0, y - 14}, {900, 24}, 17), "ScreensRosterHint")->shrinkToFit = true;
}

} // namespace game::content
