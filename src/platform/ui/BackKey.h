#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"

namespace game {

// Where Escape (the phone's back key) goes. Screens push a handler when they open and pop it
// when they close; a press runs the newest one only. With none left, the press quits the game,
// so the top screen needs no handler of its own. A playing scene pushes one that opens its
// pause screen, and the pause screen one that resumes. Screens do not read the key themselves.
class BackKeyRoute : public EngineSystem {
public:
    using Token = uint64_t;
    // The current engine's route (made on first use; the launcher makes it before the first frame).
    static BackKeyRoute& get();

    // Higher `order` stays above lower whatever came later (a system dialog over the screens);
    // among equals the newest is on top.
    Token push(std::function<void()> handler, int order = 0);
    // Removes that handler wherever it sits (a screen below may close first); unknown tokens are ignored.
    void pop(Token token);
    size_t depth() const { return handlers_.size(); }
    bool isTop(Token token) const { return !handlers_.empty() && handlers_.back().token == token; }
    // What a back press does: the top handler runs, or the game is asked to quit.
    // True when a handler took it.
    bool goBack();

    void update() override; // a back press this frame goes back once

private:
    struct Entry {
        Token token;
        int order;
        std::function<void()> handler;
    };
    std::vector<Entry> handlers_;
    Token next_ = 1;
};

// A screen's back handler as a component: on the route while enabled and active, so a panel
// that is shown holds the back key and one that is hidden lets it through.
class BackHandler : public Component {
    GAME_COMPONENT(BackHandler)
public:
    Event<> onBack;
    int order = 0; // read when it goes on the route (enable)
    void onEnable() override;
    void onDisable() override;

private:
    BackKeyRoute::Token token_ = 0;
};

} // namespace game
