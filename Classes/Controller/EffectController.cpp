/*
 * Spawns visual effects onto the bound layer and lists them until they are erased by index. Speed
 * lines are recycled: an erased one is reset and pooled, and the next spawn reuses it before
 * creating another. Spawning gives null until init has bound a layer, while erase and clear work
 * on the list alone and need none.
 */
#include "Controller/EffectController.h"

#include "Controller/BattleState.h"

#include "Entities/SpeedLine.h"

#include <algorithm>

namespace {

BattleState::Effects& state() { return BattleState::current().effect; }

struct EffectKind {
    int code;
    std::vector<eng::Ptr<Effect>> BattleState::Effects::*pool;
    // Null until the kind's class exists.
    eng::Ptr<Effect> (*create)();
};

// Gives SpeedLine's create the return type that the table's function pointer asks for.
eng::Ptr<Effect> makeSpeedLine() { return SpeedLine::create(); }

const EffectKind kEffectKinds[] = {
    {EffectController::kSpeedLineKind, &BattleState::Effects::_linePools, &makeSpeedLine},
};

const EffectKind* findKind(int kind)
{
    const auto* it = std::find_if(std::begin(kEffectKinds), std::end(kEffectKinds),
                                  [kind](const EffectKind& k) { return k.code == kind; });
    return it == std::end(kEffectKinds) ? nullptr : it;
}

eng::Ptr<Effect> createOrGet(int kind)
{
    const EffectKind* k = findKind(kind);
    if (k == nullptr) {
        return nullptr;
    }
    if (k->pool != nullptr && !(state().*k->pool).empty()) {
        std::vector<eng::Ptr<Effect>>& pool = state().*k->pool;
        // The last line pooled is the first reused. It is copied out before pop_back so that a
        // reference remains.
        eng::Ptr<Effect> effect = pool.back();
        effect->reset();
        pool.pop_back();
        return effect;
    }
    return k->create == nullptr ? nullptr : k->create();
}

} // namespace

bool EffectController::init(eng::Node* layer)
{
    if (layer == nullptr) {
        return false;
    }
    reset();
    state()._effectLayer = layer;
    state()._inited = true;
    return true;
}

void EffectController::reset()
{
    // Listed effects and pooled lines are left alone; emptying the list is the job of clear.
    state()._effectLayer = nullptr;
    state()._inited = false;
}

Effect* EffectController::spawnEffect(int kind, const eng::Vec2& point, const eng::Vec2& direction)
{
    if (!state()._effectLayer) {
        return nullptr;
    }
    const eng::Ptr<Effect> effect = createOrGet(kind);
    if (!effect) {
        return nullptr;
    }
    effect->setPosition(point);
    effect->setVector(direction);
    state().effects.push_back(effect);
    state()._effectLayer->addChild(effect, kEffectZOrder);
    return effect;
}

void EffectController::erase(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= state().effects.size()) {
        return;
    }
    // Keeps the effect alive once its list entry is gone.
    const eng::Ptr<Effect> effect = state().effects[static_cast<std::size_t>(index)];
    state().effects.erase(state().effects.begin() + index);
    if (!effect) {
        return;
    }
    // The only place that fills the pool, so a further kind given a pool in kEffectKinds must be
    // handled here too, or its pool stays empty.
    if (effect->type == kSpeedLineKind) {
        state()._linePools.push_back(effect);
        effect->removeFromParentAndCleanup(false);
        effect->reset();
        return;
    }
    effect->removeFromParentAndCleanup(true);
}

void EffectController::clear()
{
    // From the last index down, since erase shifts everything behind the removed entry.
    for (int i = static_cast<int>(state().effects.size()) - 1; i >= 0; --i) {
        erase(i);
    }
}
