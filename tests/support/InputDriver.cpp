/*
 * Turns test calls into touch and Back events on the director's event dispatcher, and finds nodes
 * in the running scene. The director is looked up again on each call, so a driver holds no pointer
 * that a replaced director would leave stale. tapNode joins the two halves: it finds a node by
 * path, takes its middle in world space and sends a tap there.
 */
#include "tests/support/InputDriver.h"

#include "engine/base/Node.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace testing_support {

eng::EventDispatcher& InputDriver::dispatcher() { return *eng::Director::getInstance()->getEventDispatcher(); }

void InputDriver::touchBegan(const eng::Vec2& point, int id) { dispatcher().dispatchTouchBegan(id, point); }

void InputDriver::touchMoved(const eng::Vec2& point, int id) { dispatcher().dispatchTouchMoved(id, point); }

void InputDriver::touchEnded(const eng::Vec2& point, int id) { dispatcher().dispatchTouchEnded(id, point); }

void InputDriver::touchCancelled(const eng::Vec2& point, int id) { dispatcher().dispatchTouchCancelled(id, point); }

void InputDriver::tap(const eng::Vec2& point, int id)
{
    touchBegan(point, id);
    touchEnded(point, id);
}

void InputDriver::drag(const eng::Vec2& from, const eng::Vec2& to, int steps, int id)
{
    touchBegan(from, id);
    // Starts at 1 because the touch already began at `from`. With 4 steps t is 0.25, 0.5, 0.75 and
    // 1, so the last move lands on `to`; with 0 steps there are no moves.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMoved(from + (to - from) * t, id);
    }
    touchEnded(to, id);
}

bool InputDriver::tapNode(const std::string& path)
{
    const eng::Node* node = findByPath(path);
    if (node == nullptr) {
        return false;
    }
    tap(centreOf(*node));
    return true;
}

void InputDriver::pressBack() { dispatcher().dispatchBackKey(); }

eng::Node* InputDriver::findByPath(const std::string& path)
{
    eng::Node* node = eng::Director::getInstance()->getRunningScene();
    std::size_t start = 0;
    // `<=` gives a trailing slash one more pass, where its empty segment yields null: for "a/"
    // start becomes 2, equal to the size. For "a" start becomes 2, past the size of 1, and the
    // loop ends.
    while (node != nullptr && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end == start) {
            return nullptr;
        }
        node = node->getChildByName(path.substr(start, end - start));
        start = end + 1;
    }
    return node;
}

eng::Node* InputDriver::findByName(const std::string& name)
{
    const eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? scene->findDescendantByName(name) : nullptr;
}

eng::Vec2 InputDriver::centreOf(const eng::Node& node)
{
    const eng::Size& size = node.getContentSize();
    return node.convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
}

} // namespace testing_support
