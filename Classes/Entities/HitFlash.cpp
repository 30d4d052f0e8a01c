/*
 * Tints a struck node through one reusable action, told to be idle by its null target.
 */
#include "Entities/HitFlash.h"

#include "engine/actions/Sequence.h"
#include "engine/actions/TintActions.h"
#include "engine/base/Node.h"

void HitFlash::play(eng::Node* node)
{
    if (node == nullptr) {
        return;
    }
    node->setColor(kWhite);
    if (_action && _action->getTarget() != nullptr) {
        if (_action->getTarget() == node) {
            // Stopped first so the same action can be run again.
            node->stopActionByTag(kActionTag);
        } else {
            // Still flashing a node this one no longer shows: let it end there.
            _action = nullptr;
        }
    }
    if (!_action) {
        // The zero-length second tint snaps back to white.
        _action = eng::Sequence::create(eng::TintTo::create(kSeconds, kTint), eng::TintTo::create(0.0f, kWhite));
        _action->setTag(kActionTag);
    }
    node->runAction(_action);
}
