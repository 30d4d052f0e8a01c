/*
 * Spawns pickups by kind code, keeps the active ones in drops and recycles gold through
 * _goldPools. After init() has bound a layer, spawnDrop() gets an object from createOrGet(),
 * places it, lists it and attaches it; the erase() overloads undo this and either pool the object
 * or let it go. reset() forgets the layer but touches neither the list nor the pool.
 */
#include "Controller/DropController.h"

#include "Entities/Bullet.h"
#include "Entities/Coin.h"
#include "Entities/Gold.h"
#include "Entities/Power.h"

#include <algorithm>

eng::Ptr<eng::Node> DropController::_dropLayer;
bool DropController::_inited = false;
std::vector<eng::Ptr<Drop>> DropController::drops;
std::vector<eng::Ptr<Drop>> DropController::_goldPools;

namespace {

template <typename T>
eng::Ptr<Drop> make()
{
    return T::create();
}

// A null pool means the kind is made new each time. The pool here governs reuse only: both erase()
// overloads test for kGoldKind themselves, so another pooled kind needs a change there as well.
struct DropKind {
    int code;
    std::vector<eng::Ptr<Drop>>* pool;
    // Null until the kind's class exists.
    eng::Ptr<Drop> (*create)();
};

// Kind code -> pool and class: gold coins (11) are pooled, boss coins (12) and power (14) are not.
const DropKind kDropKinds[] = {
    {DropController::kGoldKind, &DropController::_goldPools, make<Gold>},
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
    if (k->pool != nullptr && !k->pool->empty()) {
        // Copied out before the pop, so the object stays alive when the pool gives up its
        // reference. The most recently returned coin is reused first. The reset matters here
        // because gold erased by pointer enters the pool without one.
        eng::Ptr<Drop> drop = k->pool->back();
        drop->reset();
        k->pool->pop_back();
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
    _dropLayer = layer;
    _inited = true;
    return true;
}

void DropController::reset()
{
    _dropLayer = nullptr;
    _inited = false;
}

Drop* DropController::spawnDrop(int kind, const eng::Vec2& point, const eng::Vec2& direction)
{
    if (!_dropLayer) {
        return nullptr;
    }
    const eng::Ptr<Drop> drop = createOrGet(kind);
    if (!drop) {
        return nullptr;
    }
    // Set after any reset() in createOrGet(), so a recycled coin starts with the new point and
    // direction.
    drop->setPosition(point);
    drop->setVector(direction);
    drops.push_back(drop);
    _dropLayer->addChild(drop, kDropZOrder);
    return drop;
}

void DropController::erase(Drop* drop)
{
    if (drop == nullptr) {
        return;
    }
    // Keeps the drop alive until the end, even when the list held the last other reference.
    const eng::Ptr<Drop> keep(drop);
    const bool pooled = drop->type == kGoldKind;
    if (pooled) {
        _goldPools.push_back(keep);
    }
    const auto it = std::find(drops.begin(), drops.end(), keep);
    if (it != drops.end()) {
        drops.erase(it);
    }
    // Cleanup is requested only for drops that are not kept for reuse.
    drop->removeFromParentAndCleanup(!pooled);
}

void DropController::erase(int index, int /*owner*/)
{
    if (index < 0 || static_cast<std::size_t>(index) >= drops.size()) {
        return;
    }
    // A copy, not a reference into the vector, since the next line removes that element.
    const eng::Ptr<Drop> drop = drops[static_cast<std::size_t>(index)];
    drops.erase(drops.begin() + index);
    if (!drop) {
        return;
    }
    if (drop->type == kGoldKind) {
        _goldPools.push_back(drop);
        drop->removeFromParentAndCleanup(false);
        drop->reset();
        return;
    }
    drop->removeFromParentAndCleanup(true);
}

// Goes from the last index down, so no entry is skipped as the list shrinks. Gold ends up in the
// pool; the owner argument has no effect.
void DropController::clear()
{
    for (int i = static_cast<int>(drops.size()) - 1; i >= 0; --i) {
        erase(i, Bullet::kEnemyOwner);
    }
}
