/*
 * Plays out a simulated career: run resets the global save record, then repeats battle, rewards
 * and shopping, reporting each round as one JSON object. The steps share Global::data instead of
 * passing results along, so their order in run decides what gold there is to spend. Battle results
 * feed back through _sinceFrontierWin, from which nextLevel picks the level and run tells when the
 * player is stuck.
 */
#include "tools/balance/Career.h"

#include "Screens/AwardScene.h"
#include "Screens/EquipScene.h"
#include "Screens/LevelProgress.h"
#include "Screens/PayLayer.h"
#include "Screens/SkillTable.h"
#include "Screens/TaskCell.h"
#include "Systems/Global.h"
#include "Systems/PaySystem.h"

#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace balance {

namespace {

struct Offer {
    std::string name;
    int cost = 0;
    std::function<void()> buy;
};

// Numbers the levels in one row across the maps, from 1: with six levels a map, map 2 level 1 is
// 7.
int stage(int map, int level) { return (map - 1) * LevelProgress::kLevelCount + level; }

// With nothing left to buy, this many battles without a new level means the player is stuck.
constexpr int kStuckBattles = 40;

bool everythingBought()
{
    for (int type = 1; type <= SaveRecord::kTankCount; ++type) {
        const TankRecord* t = Global::tankRecord(type);
        if (t->unlocked == 0 || EquipScene::upgradeCost(type, t->level) > 0) {
            return false;
        }
    }
    return true;
}

} // namespace

// Counts 0 and 1 give the frontier, 2 the level before it, 3 and 4 the frontier again. From map 2
// level 1 the step back lowers the level to 0, which wraps to the last level of map 1; the very
// first level has nothing before it and is played again.
Career::Choice Career::nextLevel() const
{
    const SaveRecord& d = Global::data;
    Choice c{LevelProgress::clampMap(d.maxMap), LevelProgress::clampLevel(d.maxLevel)};
    // Two losses at the frontier, then one battle a step back for gold, and again.
    if (_sinceFrontierWin % 3 == 2 && stage(c.map, c.level) > 1) {
        if (--c.level < 1) {
            c.level = LevelProgress::kLevelCount;
            --c.map;
        }
    }
    return c;
}

// Searches from the highest tank number down, so an unlocked tank 3 at level 1 is taken before a
// tank 2 at a higher level. run calls this before each battle because buyUpgrades raises only the
// tank's own level, not the tankLevel that the battle is started with.
void Career::pickTank()
{
    SaveRecord& d = Global::data;
    for (int type = SaveRecord::kTankCount; type >= 1; --type) {
        if (const TankRecord* t = Global::tankRecord(type); t != nullptr && t->unlocked != 0) {
            d.tankType = type;
            d.tankLevel = t->level;
            return;
        }
    }
}

nlohmann::ordered_json Career::visitGarageGuide()
{
    SaveRecord& d = Global::data;
    nlohmann::ordered_json gifts = nlohmann::ordered_json::array();
    // The garage's own rule for its gold gifts; the gifts follow as its dialogs give them.
    if (!EquipScene::guideGiftDue(d)) {
        return gifts;
    }
    PaySystem::getItem(std::to_string(PAY_GOLD_800));
    gifts.push_back("gold800");
    ++d.guideStep;
    if (d.guideStep == EquipScene::kUpgradeGuideStep) {
        // The upgrade guide only points at the button; the buying below presses it.
        ++d.guideStep;
    }
    // Tested after the skip above, so a visit that steps over the upgrade guide can land here and
    // take both gifts.
    if (d.guideStep == EquipScene::kGiftPackStep) {
        PaySystem::getItem(std::to_string(PAY_GIFT));
        gifts.push_back("giftPack");
        ++d.guideStep;
    }
    Global::saveCurrentData();
    return gifts;
}

nlohmann::ordered_json Career::buyUpgrades()
{
    SaveRecord& d = Global::data;
    nlohmann::ordered_json bought = nlohmann::ordered_json::array();
    for (;;) {
        // Rebuilt on every pass, since a purchase changes what each tank offers next.
        std::vector<Offer> offers;
        for (int type = 1; type <= SaveRecord::kTankCount; ++type) {
            TankRecord* t = Global::tankRecord(type);
            if (t->unlocked == 0) {
                const int item = type == 2 ? PAY_TANK_2 : PAY_TANK_3;
                offers.push_back({"unlock tank " + std::to_string(type), PayLayer::goldCost(item),
                                  [item] { PaySystem::getItem(std::to_string(item)); }});
            } else if (const int cost = EquipScene::upgradeCost(type, t->level); cost > 0) {
                offers.push_back({"tank " + std::to_string(type) + " to level " + std::to_string(t->level + 1), cost,
                                  [t] { t->level += 1; }});
            }
        }
        const Offer* cheapest = nullptr;
        for (const Offer& o : offers) {
            if (cheapest == nullptr || o.cost < cheapest->cost) {
                cheapest = &o;
            }
        }
        // useGold comes last, so gold is asked for only once an offer exists and can be paid for.
        if (cheapest == nullptr || d.gold < cheapest->cost || !PaySystem::useGold(cheapest->cost)) {
            break;
        }
        cheapest->buy();
        bought.push_back({{"what", cheapest->name}, {"cost", cheapest->cost}});
    }
    Global::saveCurrentData();
    return bought;
}

nlohmann::ordered_json Career::restockSkills()
{
    SaveRecord& d = Global::data;
    nlohmann::ordered_json bought = nlohmann::ordered_json::array();
    for (const SkillRow& skill : kSkillTable) {
        const int cost = PayLayer::goldCost(skill.offerItem);
        // The price of a relive must remain after paying: with 500 gold, a pack at 300 and a
        // relive at 250, only 200 would be left, so the pack is skipped. The loop goes on, as a
        // later pack may cost less.
        if (d.*skill.stock > 0 || d.gold - cost < PayLayer::goldCost(PAY_RELIVE) || !PaySystem::useGold(cost)) {
            continue;
        }
        PaySystem::getItem(std::to_string(skill.offerItem));
        bought.push_back({{"what", "skill pack " + std::to_string(skill.offerItem)}, {"cost", cost}});
    }
    Global::saveCurrentData();
    return bought;
}

// Binds one cell to each task in turn and sends it the end of a touch, so the game's own claim
// code decides what is paid. The result is the change in gold, or 0 if the cell cannot be made.
int Career::claimTasks()
{
    const int before = Global::data.gold;
    eng::Ptr<TaskCell> cell = TaskCell::create();
    for (int i = 0; cell && i < SaveRecord::kTaskCount; ++i) {
        cell->setupTaskCell(i);
        cell->onTaskCallBack(nullptr, eng::ui::TouchEventType::Ended);
    }
    return Global::data.gold - before;
}

int Career::turnFirstAwardCard()
{
    const int before = Global::data.gold;
    if (eng::Ptr<AwardScene> award = AwardScene::create()) {
        award->chooseItem(1);
    }
    Global::saveCurrentData();
    return Global::data.gold - before;
}

void Career::run(const Report& report)
{
    Global::resetData();
    SaveRecord& d = Global::data;
    nlohmann::ordered_json mapClears = nlohmann::ordered_json::array();
    nlohmann::ordered_json firstGifts = visitGarageGuide();
    float gameSeconds = 0.0f;
    int battles = 0;
    int relives = 0;
    int packs = 0;
    bool finished = false;
    bool stuck = false;
    while (battles < _maxBattles && !finished && !stuck) {
        const Choice c = nextLevel();
        // Settled before the battle, because d is the live record and a win may move the frontier.
        const bool atFrontier = c.map == d.maxMap && c.level == d.maxLevel;
        d.curMap = c.map;
        d.curLevel = c.level;
        pickTank();
        // Each battle gets its own seed: career seed 2 gives 200006 for the first battle and
        // 200008 for the third.
        const BattleSummary s = _battle.play(c.map, c.level, _seed * 100003ULL + static_cast<std::uint64_t>(battles));
        ++battles;
        gameSeconds += s.playTime;
        relives += s.relives;
        // Counts battles, not just losses: whatever happens one step back, 2 becomes 3 and the
        // next battle is at the frontier.
        _sinceFrontierWin = s.won && atFrontier ? 0 : _sinceFrontierWin + 1;

        nlohmann::ordered_json entry = s.toJson();
        entry["battle"] = battles;
        entry["gameMinutes"] = gameSeconds / 60.0f;
        entry["taskGold"] = claimTasks();
        if (s.won && atFrontier && c.level == LevelProgress::kLevelCount) {
            entry["awardGold"] = turnFirstAwardCard();
            mapClears.push_back({{"map", c.map}, {"battles", battles}, {"gameMinutes", gameSeconds / 60.0f}});
            finished = c.map == LevelProgress::kMapCount;
        }
        nlohmann::ordered_json gifts = visitGarageGuide();
        if (battles == 1) {
            gifts.insert(gifts.begin(), firstGifts.begin(), firstGifts.end());
        }
        entry["guideGifts"] = gifts;
        // Comes after the task, award and guide gold, so all of it can be spent here; skill packs
        // get what is left.
        entry["bought"] = buyUpgrades();
        if (_battle.pilot() == app::PilotStyle::Skilled) {
            entry["restocked"] = restockSkills();
            packs += static_cast<int>(entry["restocked"].size());
        }
        entry["goldAfter"] = d.gold;
        entry["frontier"] = {d.maxMap, d.maxLevel};
        report(entry);
        stuck = _sinceFrontierWin >= kStuckBattles && everythingBought();
    }
    report({{"career", _seed},
            {"battles", battles},
            {"finished", finished},
            {"stuck", stuck},
            {"gameMinutes", gameSeconds / 60.0f},
            {"relives", relives},
            {"skillPacks", packs},
            {"mapClears", mapClears},
            {"frontier", {d.maxMap, d.maxLevel}}});
}

} // namespace balance
