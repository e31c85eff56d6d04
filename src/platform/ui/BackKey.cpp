/*
 * Keeps the handlers in one vector sorted by order, so a press looks only at the last entry;
 * components join on enable and leave by token on disable.
 */
#include "platform/ui/BackKey.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace game {

BackKeyRoute& BackKeyRoute::get() { return Engine::current().system<BackKeyRoute>(); }

BackKeyRoute::Token BackKeyRoute::push(std::function<void()> handler, int order) {
    Token t = next_++;
    // Stopping at the first greater order puts a newcomer above its equals: with orders 0, 0, 10,
    // a new 0 goes in at index 2.
    auto above = std::find_if(handlers_.begin(), handlers_.end(), [order](const Entry& e) { return e.order > order; });
    handlers_.insert(above, {t, order, std::move(handler)});
    return t;
}

void BackKeyRoute::pop(Token token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
}

bool BackKeyRoute::goBack() {
    if (handlers_.empty()) {
        Engine::current().input().requestQuit();
        return false;
    }
    // A copy: the handler usually pops itself.
    auto handler = handlers_.back().handler;
    // An empty handler still takes the press, so the game does not quit.
    if (handler) handler();
    return true;
}

void BackKeyRoute::update() {
    if (Engine::current().input().backKeyDown()) goBack();
}

void BackHandler::onEnable() {
    Ref<BackHandler> self = this;
    token_ = BackKeyRoute::get().push(
        [self] {
            if (self) self->onBack.raise();
        },
        order);
}

void BackHandler::onDisable() {
    if (Engine* e = Engine::currentOrNull())
        if (auto* route = e->findSystem<BackKeyRoute>()) route->pop(token_);
    // Tokens start at 1, so 0 matches no entry.
    token_ = 0;
}

} // namespace game
