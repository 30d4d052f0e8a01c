/*
 * Spawns moving effects by kind code, tracks the active ones in effects and recycles speed lines
 * through _linePools. init() binds the layer that spawnEffect() requires; an effect then comes
 * from the pool or its factory, is placed, listed and attached, and erase() takes it back out.
 * reset() releases the layer alone, so listed and pooled effects survive it.
 */
#include "Controller/EffectController.h"

#include "Entities/SpeedLine.h"

#include <algorithm>

eng::Ptr<eng::Node> EffectController::_effectLayer;
bool EffectController::_inited = false;
std::vector<eng::Ptr<Effect>> EffectController::effects;
std::vector<eng::Ptr<Effect>> EffectController::_linePools;

namespace {

// The pool set here is used for taking effects out; erase() decides by kSpeedLineKind what goes
// back in. The two must agree when a kind is added.
struct EffectKind {
    int code;
    std::vector<eng::Ptr<Effect>>* pool;
    // Null until the kind's class exists.
    eng::Ptr<Effect> (*create)();
};

eng::Ptr<Effect> makeSpeedLine() { return SpeedLine::create(); }

const EffectKind kEffectKinds[] = {
    {EffectController::kSpeedLineKind, &EffectController::_linePools, &makeSpeedLine},
};

const EffectKind* findKind(int kind)
{
    const auto* it = std::find_if(std::begin(kEffectKinds), std::end(kEffectKinds),
                                  [kind](const EffectKind& k) { return k.code == kind; });
    return it == std::end(kEffectKinds) ? nullptr : it;
}

// Prefers the most recently pooled effect and calls the factory when the pool is empty. An unknown
// kind gives null.
eng::Ptr<Effect> createOrGet(int kind)
{
    const EffectKind* k = findKind(kind);
    if (k == nullptr) {
        return nullptr;
    }
    if (k->pool != nullptr && !k->pool->empty()) {
        eng::Ptr<Effect> effect = k->pool->back();
        effect->reset();
        k->pool->pop_back();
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
    _effectLayer = layer;
    _inited = true;
    return true;
}

void EffectController::reset()
{
    _effectLayer = nullptr;
    _inited = false;
}

Effect* EffectController::spawnEffect(int kind, const eng::Vec2& point, const eng::Vec2& direction)
{
    if (!_effectLayer) {
        return nullptr;
    }
    const eng::Ptr<Effect> effect = createOrGet(kind);
    if (!effect) {
        return nullptr;
    }
    // Follows the reset() of a recycled effect, so these values are the ones it starts with.
    effect->setPosition(point);
    effect->setVector(direction);
    effects.push_back(effect);
    _effectLayer->addChild(effect, kEffectZOrder);
    return effect;
}

void EffectController::erase(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= effects.size()) {
        return;
    }
    // Owns a reference so that the effect outlives its removal from the list.
    const eng::Ptr<Effect> effect = effects[static_cast<std::size_t>(index)];
    effects.erase(effects.begin() + index);
    if (!effect) {
        return;
    }
    if (effect->type == kSpeedLineKind) {
        _linePools.push_back(effect);
        effect->removeFromParentAndCleanup(false);
        // A pooled line is reset here and again when createOrGet() hands it out, so reset() has to
        // tolerate being called twice in a row.
        effect->reset();
        return;
    }
    effect->removeFromParentAndCleanup(true);
}

// Counts down because erase() shifts everything behind the removed index; speed lines return to
// the pool.
void EffectController::clear()
{
    for (int i = static_cast<int>(effects.size()) - 1; i >= 0; --i) {
        erase(i);
    }
}
