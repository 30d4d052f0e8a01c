/*
 * Spawns pickups onto the bound layer and lists them until they are erased. Gold travels in a
 * circle: erase moves it from the list to the pool, and the next spawn of that kind takes it out
 * again before making a new one. Both steps go through the current BattleState, and spawning needs
 * a layer bound by init first.
 */
#include "Controller/DropController.h"

#include "Controller/BattleState.h"

#include "Entities/Bullet.h"
#include "Entities/Coin.h"
#include "Entities/Gold.h"
#include "Entities/Power.h"

#include <algorithm>

namespace {

BattleState::Drops& state() { return BattleState::current().drop; }

template <typename T>
eng::Ptr<Drop> make()
{
    return T::create();
}

struct DropKind {
    int code;
    // Names a field, not a vector, so the pool is looked up in whichever state is current when it
    // is used; null means the kind is not pooled.
    std::vector<eng::Ptr<Drop>> BattleState::Drops::*pool;
    // Null until the kind's class exists.
    eng::Ptr<Drop> (*create)();
};

// Kind code -> pool and class: gold coins (11) are pooled, boss coins (12) and power (14) are not.
const DropKind kDropKinds[] = {
    {DropController::kGoldKind, &BattleState::Drops::_goldPools, make<Gold>},
    {Coin::kType, nullptr, make<Coin>},
    {Power::kType, nullptr, make<Power>},
};

const DropKind* findKind(int kind)
{
    const auto* it = std::find_if(std::begin(kDropKinds), std::end(kDropKinds),
                                  [kind](const DropKind& k) { return k.code == kind; });
    return it == std::end(kDropKinds) ? nullptr : it;
}

eng::Ptr<Drop> createOrGet(int kind)
{
    const DropKind* k = findKind(kind);
    if (k == nullptr) {
        return nullptr;
    }
    if (k->pool != nullptr && !(state().*k->pool).empty()) {
        std::vector<eng::Ptr<Drop>>& pool = state().*k->pool;
        // Takes the most recently returned drop. The copy holds a reference of its own, so
        // pop_back cannot release the drop.
        eng::Ptr<Drop> drop = pool.back();
        // Needed even though erase by index resets too, because erase by pointer pools gold
        // without resetting it.
        drop->reset();
        pool.pop_back();
        return drop;
    }
    return k->create == nullptr ? nullptr : k->create();
}

} // namespace

bool DropController::init(eng::Node* layer)
{
    if (layer == nullptr) {
        return false;
    }
    reset();
    state()._dropLayer = layer;
    state()._inited = true;
    return true;
}

void DropController::reset()
{
    state()._dropLayer = nullptr;
    state()._inited = false;
}

Drop* DropController::spawnDrop(int kind, const eng::Vec2& point, const eng::Vec2& direction)
{
    if (!state()._dropLayer) {
        return nullptr;
    }
    const eng::Ptr<Drop> drop = createOrGet(kind);
    if (!drop) {
        return nullptr;
    }
    // Set after createOrGet, whose reset of a pooled drop therefore comes before these values.
    drop->setPosition(point);
    drop->setVector(direction);
    state().drops.push_back(drop);
    state()._dropLayer->addChild(drop, kDropZOrder);
    return drop;
}

void DropController::erase(Drop* drop)
{
    if (drop == nullptr) {
        return;
    }
    const eng::Ptr<Drop> keep(drop);
    const bool pooled = drop->type == kGoldKind;
    if (pooled) {
        // Filling the pool depends on this type check, not on the table: another pooled kind would
        // need its own case in both erase methods.
        state()._goldPools.push_back(keep);
    }
    const auto it = std::find(state().drops.begin(), state().drops.end(), keep);
    if (it != state().drops.end()) {
        state().drops.erase(it);
    }
    // Gold is detached without cleanup because it will be shown again; the rest get the full
    // cleanup.
    drop->removeFromParentAndCleanup(!pooled);
}

void DropController::erase(int index, int /*owner*/)
{
    if (index < 0 || static_cast<std::size_t>(index) >= state().drops.size()) {
        return;
    }
    // Holds the drop across its removal from the list, as it is still used below.
    const eng::Ptr<Drop> drop = state().drops[static_cast<std::size_t>(index)];
    state().drops.erase(state().drops.begin() + index);
    if (!drop) {
        return;
    }
    if (drop->type == kGoldKind) {
        state()._goldPools.push_back(drop);
        drop->removeFromParentAndCleanup(false);
        drop->reset();
        return;
    }
    drop->removeFromParentAndCleanup(true);
}

void DropController::clear()
{
    // Goes backwards so that closing a gap never shifts an index still to be visited. Gold ends up
    // in the pool.
    for (int i = static_cast<int>(state().drops.size()) - 1; i >= 0; --i) {
        erase(i, Bullet::kEnemyOwner);
    }
}
