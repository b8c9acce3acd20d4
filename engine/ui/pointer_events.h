#pragma once
/// What a UI component implements to hear the pointer. The event system finds the node hit
/// and, for each kind of event, walks up from it to the first node with an active, enabled
/// component implementing that interface; every such component on that node gets the event.
#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace engine {

class Node;

struct PointerEventData {
    Vec2 position{0, 0};       // screen pixels, origin bottom-left
    Vec2 pressPosition{0, 0};  // where the press began
    Vec2 delta{0, 0};          // movement since the previous frame
    Node* hit = nullptr;       // the top-most raycast target under the pointer now (may be null)
    Node* pressed = nullptr;   // the node that received the pointer down (or would be clicked)
    Node* dragged = nullptr;   // the node that receives the drag events
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& rEvent) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& rEvent) = 0;
};
/// Released over the node it was pressed on, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& rEvent) = 0;
};
/// The pointer moved past the drag threshold while held.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& rEvent) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& rEvent) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& rEvent) = 0;
};

}  // namespace engine
