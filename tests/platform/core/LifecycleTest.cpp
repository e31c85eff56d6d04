#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

std::vector<std::string>* journal = nullptr;

class Counting : public Component {
    GAME_COMPONENT(Counting)
public:
    std::string label = "c";
    int updates = 0;
    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update() override { ++updates; }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
    void log(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

class LifecycleTest : public test::EngineTest {
protected:
    LifecycleTest() { journal = &events; }
    ~LifecycleTest() override { journal = nullptr; }
    std::vector<std::string> events;
    using V = std::vector<std::string>;
};

TEST_F(LifecycleTest, ActiveObjectRunsAwakeEnableStartUpdateDisableDestroy) {
    GameObject* go = GameObject::create("A");
    auto* c = go->addComponent<Counting>();
    EXPECT_EQ(events, (V{"c:awake", "c:enable"}));
    step();
    EXPECT_EQ(events, (V{"c:awake", "c:enable", "c:start"}));
    EXPECT_EQ(c->updates, 1);
    go->setActive(false);
    EXPECT_EQ(events.back(), "c:disable");
    step();
    EXPECT_EQ(c->updates, 1);
    go->setActive(true);
    EXPECT_EQ(events.back(), "c:enable");
    step();
    EXPECT_EQ(c->updates, 2);
    destroy(go);
    Ref<Counting> ref(c);
    EXPECT_FALSE(ref);
    step();
    EXPECT_EQ(events, (V{"c:awake", "c:enable", "c:start", "c:disable", "c:enable", "c:disable", "c:destroy"}));
}

} // namespace
