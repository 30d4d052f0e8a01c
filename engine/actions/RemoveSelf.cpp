#include "engine/actions/RemoveSelf.h"

#include "engine/base/Node.h"

namespace eng {

Ptr<RemoveSelf> RemoveSelf::create(bool cleanup) { return createWithInit<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup)
{
    _cleanup = cleanup;
    return true;
}

Ptr<Action> RemoveSelf::clone() const { return create(_cleanup); }

void RemoveSelf::update(float)
{
    // Hold the node: removal may drop the parent's reference and stop this action,
    // which clears _target while we are still in here.
    const Ptr<Node> node = _target;
    if (node) {
        node->removeFromParentAndCleanup(_cleanup);
    }
}

} // namespace eng
