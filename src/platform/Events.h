#pragma once
// Named events with listeners. A listener can be removed at any time, also while its event is
// being dispatched (it then gets no further calls); a dispatch works on a snapshot of the
// listener list, so listeners added during a dispatch see only later events. An event may be
// dispatched inside the call that caused it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;

struct Event {
    explicit Event(std::string t) : type(std::move(t)) {}
    virtual ~Event() = default;
    std::string type;
    // Set by a handler to keep the event from the listeners further up the display tree.
    bool propagationStopped = false;
    void stopPropagation() { propagationStopped = true; }
    // For events that travel the display tree: the node under the pointer, and the node whose
    // listeners are running now.
    DisplayObject* target = nullptr;
    DisplayObject* currentTarget = nullptr;
};

// Event type names used by the platform.
namespace events {
inline constexpr const char* POINTER_DOWN = "pointerDown";
inline constexpr const char* POINTER_UP = "pointerUp";
inline constexpr const char* POINTER_MOVE = "pointerMove";
inline constexpr const char* RESIZE = "resize";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
}  // namespace events

struct PointerEvent : Event {
    using Event::Event;
    double stageX = 0;  // stage (device) pixels
    double stageY = 0;
};

enum class KeyCode { Other, Digit0, Numpad0, Escape };

struct KeyEvent : Event {
    using Event::Event;
    KeyCode key = KeyCode::Other;
};

using ListenerId = uint64_t;

class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Runs this object's listeners for the event's type, in the order they were added.
    void dispatchEvent(Event& event);
    void dispatchEvent(const std::string& type) {
        Event e(type);
        dispatchEvent(e);
    }

private:
    struct Entry {
        ListenerId id;
        std::string type;
        std::shared_ptr<Listener> fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
};

}  // namespace platform
