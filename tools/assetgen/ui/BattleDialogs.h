#pragma once

namespace assetgen {

class UiKit;

// The battle's pause, game-over and win dialogs (ui/csb/gamePause, gameOver, gameWin).
class BattleDialogs {
public:
    static void write(UiKit& kit);

private:
    static void pause(UiKit& kit);
    static void result(UiKit& kit, bool won);
};

} // namespace assetgen
