#include "platform/Events.h"

#include <algorithm>

namespace platform {

namespace {
// Ids are unique across all dispatchers, so a stale id never removes another object's listener.
ListenerId g_nextListenerId = 1;
}  // namespace

EventDispatcher::~EventDispatcher() {
    // A dispatch running on this object (it is being destroyed by one of its own listeners)
    // holds the entries of its snapshot; marking them lets it skip the rest without touching us.
    for (auto& e : listeners_) e->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    auto e = std::make_shared<Entry>();
    e->id = g_nextListenerId++;
    e->type = type;
    e->fn = std::make_shared<Listener>(std::move(listener));
    listeners_.push_back(std::move(e));
    return listeners_.back()->id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e->id == id; });
    if (it == listeners_.end()) return;
    (*it)->removed = true;
    listeners_.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(listeners_, [&type](const auto& e) {
        if (e->type != type) return false;
        e->removed = true;
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& e : listeners_) e->removed = true;
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&type](const auto& e) { return e->type == type; });
}

void EventDispatcher::dispatchEvent(Event& event) {
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : listeners_) {
        if (e->type == event.type) snapshot.push_back(e);
    }
    // From here on only the snapshot is used: a listener may remove listeners, add new ones,
    // dispatch again, or destroy this object.
    for (const auto& e : snapshot) {
        if (e->removed) continue;
        std::shared_ptr<Listener> fn = e->fn;
        (*fn)(event);
    }
}

}  // namespace platform
