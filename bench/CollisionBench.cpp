/*
 * Measures what the game's broad phase costs against a plain grid answering the same questions.
 * Each frame the scene is topped up and stepped, then the collision queries run through one grid
 * and then the other on the unchanged battle state. Both runs share countTouches, which rebuilds
 * its two grids before probing them, so the times cover building as well as querying. The two
 * touch counts are compared every frame to show that the work was equal.
 */
#include "bench/CollisionBench.h"

#include "bench/PeakScene.h"

#include "Controller/BattleState.h"
#include "Controller/BroadPhase.h"
#include "Controller/BulletController.h"
#include "Controller/EnemyController.h"
#include "Controller/GameController.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

namespace {

bool hittable(const Enemy& enemy) { return enemy.alive(); }
bool shootable(const Bullet& shell) { return shell.getCanDestory(); }

// A uniform grid of plain arrays over the broad phase's cells: each member in the cell of
// its centre, a probe reads the cells within its radius plus the largest member's.
class BareGrid {
public:
    static constexpr float kCell = BroadPhase::kCellSize;
    static constexpr float kOrigin = BroadPhase::kMinX;
    // kOrigin serves both axes in cellIndex, which holds only while the two minimums are equal.
    static_assert(BroadPhase::kMinX == BroadPhase::kMinY);
    static constexpr int kColumns = BroadPhase::kColumns;
    static constexpr int kRows = BroadPhase::kRows;

    // Sorts the kept members by cell with a counting sort. For members in cells 2, 0, 2 the
    // counts, shifted by one, sum to _start = 0, 1, 1, 3, and _order becomes 1, 0, 2: cell 2 owns
    // the entries from _start[2] = 1 up to _start[3] = 3. Null entries are skipped, so indices
    // refer to the grid's own arrays, not to the list.
    template <typename T, typename Keep>
    void build(const std::vector<eng::Ptr<T>>& list, Keep&& keep)
    {
        _x.clear();
        _y.clear();
        _r.clear();
        _cell.clear();
        _maxR = 0.0f;
        for (const eng::Ptr<T>& m : list) {
            if (m && keep(*m)) {
                const eng::Vec2 p = m->getPosition();
                _x.push_back(p.x);
                _y.push_back(p.y);
                _r.push_back(m->radius);
                _maxR = std::max(_maxR, m->radius);
                _cell.push_back(cellIndex(p.y, kRows) * kColumns + cellIndex(p.x, kColumns));
            }
        }
        // The extra entry gives the last cell an end, so a probe needs no special case there.
        _start.assign(kColumns * kRows + 1, 0);
        for (const int c : _cell) {
            ++_start[static_cast<std::size_t>(c) + 1];
        }
        for (std::size_t c = 0; c + 1 < _start.size(); ++c) {
            _start[c + 1] += _start[c];
        }
        _order.resize(_cell.size());
        // _next holds the write position of each cell and moves as members are placed; _start must
        // stay intact for the probes.
        _next.assign(_start.begin(), _start.end() - 1);
        for (std::size_t i = 0; i < _cell.size(); ++i) {
            _order[static_cast<std::size_t>(_next[static_cast<std::size_t>(_cell[i])]++)] = static_cast<int>(i);
        }
    }

    std::size_t touching(float x, float y, float r) const
    {
        // A member can touch only if its centre lies within r plus its own radius, so the largest
        // radius bounds the search. The extra unit is a margin for rounding.
        const float around = r + _maxR + 1.0f;
        const int x0 = cellIndex(x - around, kColumns);
        const int x1 = cellIndex(x + around, kColumns);
        const int y0 = cellIndex(y - around, kRows);
        const int y1 = cellIndex(y + around, kRows);
        std::size_t count = 0;
        for (int cy = y0; cy <= y1; ++cy) {
            // Cells of one row lie side by side in _order, so a single run from the start of x0 to
            // the end of x1 covers them.
            for (int k = _start[static_cast<std::size_t>(cy * kColumns + x0)];
                 k < _start[static_cast<std::size_t>(cy * kColumns + x1 + 1)]; ++k) {
                const auto m = static_cast<std::size_t>(_order[static_cast<std::size_t>(k)]);
                const float dx = _x[m] - x;
                const float dy = _y[m] - y;
                // Strictly less: centres 5 apart with radii 2 and 3 do not count as touching.
                count += std::sqrt(dx * dx + dy * dy) < r + _r[m] ? 1 : 0;
            }
        }
        return count;
    }

private:
    // Positions outside the grid fall into the border cells. Members and probe bounds are clamped
    // alike, so a member beyond the edge is still found.
    static int cellIndex(float v, int count)
    {
        const float c = (v - kOrigin) / kCell;
        return c >= 0.0f ? std::min(count - 1, static_cast<int>(c)) : 0;
    }

    std::vector<float> _x, _y, _r;
    std::vector<int> _cell, _start, _next, _order;
    float _maxR = 0.0f;
};

// Each player shot against the aircraft, then against the shells, as the collision pass
// asks, through two grids of one kind; `touching(grid, shot)` counts what touches the shot.
template <typename Grid, typename Touching>
std::size_t countTouches(Touching&& touching)
{
    // The grids outlive the call, so BareGrid's vectors keep their capacity and later builds
    // seldom allocate inside the timing.
    static Grid enemyGrid;
    static Grid shellGrid;
    enemyGrid.build(BattleState::current().enemy.enemies, hittable);
    shellGrid.build(BattleState::current().bullet.emenysbullets, shootable);
    std::size_t touches = 0;
    const auto& shots = BattleState::current().bullet.playerbullets;
    // Walks from the last shot to the first; testing before the decrement keeps the unsigned index
    // from wrapping, also when the list is empty.
    for (std::size_t i = shots.size(); i-- > 0;) {
        const Bullet* shot = shots[i].get();
        if (shot == nullptr) {
            continue;
        }
        // Shots of this type skip the aircraft but are still tested against the shells.
        if (shot->type != GameController::kThunderType) {
            touches += touching(enemyGrid, *shot);
        }
        touches += touching(shellGrid, *shot);
    }
    return touches;
}

// The broad phase's candidates, tested with the game's own touch.
std::size_t gameQueries()
{
    return countTouches<BroadPhase>([](BroadPhase& grid, const Bullet& shot) {
        std::size_t n = 0;
        grid.forEachCandidate(shot, [&](int index) {
            n += shot.touches(*grid.at(index)) ? 1 : 0;
            return true;
        });
        return n;
    });
}

std::size_t bareQueries()
{
    return countTouches<BareGrid>([](const BareGrid& grid, const Bullet& shot) {
        const eng::Vec2 p = shot.getPosition();
        return grid.touching(p.x, p.y, shot.radius);
    });
}

} // namespace

CollisionTimes collisionBenchmark(PeakScene& peak, int frames)
{
    CollisionTimes out;
    eng::Director* director = eng::Director::getInstance();
    std::size_t touches = 0;
    for (int i = 0; i < frames; ++i) {
        peak.topUp();
        director->mainLoop(1.0f / 60.0f);
        std::size_t game = 0;
        std::size_t bare = 0;
        out.game.add(timeCall([&] { game = gameQueries(); }));
        out.bare.add(timeCall([&] { bare = bareQueries(); }));
        // One differing frame leaves this false for the rest of the run. It compares counts, not
        // the pairs themselves.
        out.sameTouches = out.sameTouches && game == bare;
        touches += game;
    }
    // The mean per frame, rounded down: 7 touches over 2 frames give 3.
    out.touches = frames > 0 ? touches / static_cast<std::size_t>(frames) : 0;
    return out;
}

} // namespace bench
