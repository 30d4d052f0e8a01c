/*
 * Turns a kind code into a projectile, files it in the player's or the enemies' list by its owner
 * and shows it on the bound layer. Nothing spawns until init has bound a layer, and reset unbinds
 * it without touching the lists. The collision pass must be framed by beginPass and endPass: the
 * first makes each bullet's listSlot match its index, which lets erase empty that slot directly,
 * and the second closes the gaps.
 */
#include "Controller/BulletController.h"

#include "Controller/BattleState.h"

#include "Entities/BossBullet.h"
#include "Entities/BossBullet2.h"
#include "Entities/BossMissile.h"
#include "Entities/BossMissile2.h"
#include "Entities/BossMissile3.h"
#include "Entities/EnemyBullet1.h"
#include "Entities/EnemyBullet2.h"
#include "Entities/EnemyBullet3.h"
#include "Entities/EnemyMissle.h"
#include "Entities/Missile.h"
#include "Entities/PlayerBullet.h"
#include "Entities/PlayerBulletM.h"
#include "Entities/PlayerBulletS.h"
#include "Entities/Skill1Bullet.h"
#include "Entities/Skill2Bullet.h"
#include "Entities/Skill3Bullet.h"

#include <algorithm>

namespace {

BattleState::Bullets& state() { return BattleState::current().bullet; }

// Wraps each class's create in one signature, so that kBulletKinds can hold them all as plain
// function pointers.
template <typename T>
eng::Ptr<Bullet> make()
{
    return T::create();
}

struct BulletKind {
    int code;
    eng::Ptr<Bullet> (*create)();
};

// Kind code -> class. 108 is the bare base and is never spawned.
constexpr BulletKind kBulletKinds[] = {
    // clang-format off
    {101, make<PlayerBullet>},  {102, make<PlayerBulletM>}, {103, make<PlayerBulletS>},
    {104, make<Missile>},       {105, make<Skill1Bullet>},
    {106, make<Skill2Bullet>},  {107, make<Skill3Bullet>},
    {109, make<EnemyBullet1>},  {110, make<EnemyBullet2>},
    {111, make<EnemyBullet3>},  {112, make<EnemyMissle>},   {113, make<BossBullet>},
    {114, make<BossBullet2>},   {115, make<BossMissile>},   {116, make<BossMissile2>},
    // clang-format on
    {117, make<BossMissile3>},
};

eng::Ptr<Bullet> createBullet(int kind)
{
    const auto* it = std::find_if(std::begin(kBulletKinds), std::end(kBulletKinds),
                                  [kind](const BulletKind& k) { return k.code == kind; });
    return it == std::end(kBulletKinds) ? nullptr : it->create();
}

// Kinds that carry their own code as type whatever the class says.
constexpr int kTypedKinds[] = {112, 113};

} // namespace

bool BulletController::init(eng::Node* layer)
{
    if (layer == nullptr) {
        return false;
    }
    // Only the layer and the flag are replaced. Bullets already listed stay there until clear or
    // erase takes them out.
    reset();
    state()._bulletLayer = layer;
    state()._inited = true;
    return true;
}

void BulletController::reset()
{
    state()._bulletLayer = nullptr;
    state()._inited = false;
}

Bullet* BulletController::spawnBullet(int kind, const eng::Vec2& point, const eng::Vec2& direction)
{
    if (!state()._bulletLayer) {
        return nullptr;
    }
    eng::Ptr<Bullet> bullet = createBullet(kind);
    if (!bullet) {
        return nullptr;
    }
    if (std::find(std::begin(kTypedKinds), std::end(kTypedKinds), kind) != std::end(kTypedKinds)) {
        bullet->type = kind;
    }
    // The owner picks the list here and again in erase, so it must not change while the bullet is
    // listed.
    std::vector<eng::Ptr<Bullet>>& list = listOf(bullet->getOwner());
    // The size before the push is the new bullet's index: with three listed it gets slot 3.
    bullet->listSlot = list.size();
    list.push_back(bullet);
    state()._bulletLayer->addChild(bullet, kBulletZOrder);
    bullet->setPosition(point);
    bullet->setVector(direction);
    return bullet;
}

void BulletController::erase(Bullet* bullet)
{
    if (bullet == nullptr) {
        return;
    }
    // Detaching the bullet and dropping its list entry may release the last other references, and
    // the owner is still read in between.
    const eng::Ptr<Bullet> keep(bullet);
    bullet->removeFromParentAndCleanup(true);
    std::vector<eng::Ptr<Bullet>>& list = listOf(bullet->getOwner());
    // The slot is trusted only within a pass and only if this bullet is really there; otherwise
    // the search below finds it. Erasing b from a, b, c during a pass leaves a, null, c, so c
    // keeps index 2.
    if (state()._inPass && bullet->listSlot < list.size() && list[bullet->listSlot] == keep) {
        list[bullet->listSlot] = nullptr;
        return;
    }
    const auto it = std::find(list.begin(), list.end(), keep);
    if (it != list.end()) {
        list.erase(it);
    }
}

void BulletController::erase(int index, int owner)
{
    std::vector<eng::Ptr<Bullet>>& list = listOf(owner);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[static_cast<std::size_t>(index)]) {
        return;
    }
    const eng::Ptr<Bullet> bullet = list[static_cast<std::size_t>(index)];
    bullet->removeFromParentAndCleanup(true);
    // Later bullets move down one index while their listSlot keeps the old value, which beginPass
    // puts right.
    list.erase(list.begin() + index);
}

void BulletController::clear()
{
    // Runs from the end because each erase closes its gap: removing index 2 of three leaves 0 and
    // 1 in place.
    for (int i = static_cast<int>(state().playerbullets.size()) - 1; i >= 0; --i) {
        erase(i, Bullet::kPlayerOwner);
    }
    for (int i = static_cast<int>(state().emenysbullets.size()) - 1; i >= 0; --i) {
        erase(i, Bullet::kEnemyOwner);
    }
}

// Renumbers both lists, as removals since the last pass may have shifted them. If the first of
// three went, the others still say 1 and 2 but sit at 0 and 1.
void BulletController::beginPass()
{
    for (auto* list : {&state().playerbullets, &state().emenysbullets}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (const eng::Ptr<Bullet>& bullet = (*list)[i]) {
                bullet->listSlot = i;
            }
        }
    }
    state()._inPass = true;
}

void BulletController::endPass()
{
    state()._inPass = false;
    for (auto* list : {&state().playerbullets, &state().emenysbullets}) {
        // Keeps the order of the remaining bullets.
        std::erase_if(*list, [](const eng::Ptr<Bullet>& bullet) { return !bullet; });
    }
}

std::vector<eng::Ptr<Bullet>>& BulletController::listOf(int owner)
{
    // Any owner other than kPlayerOwner means the enemies' list.
    return owner == Bullet::kPlayerOwner ? state().playerbullets : state().emenysbullets;
}
