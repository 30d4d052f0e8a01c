/*
 * Builds one UiKit for the language and hands it to each screen writer in turn, so they share one
 * output and one record of picture sizes. The kit lasts only for this call and holds `out` by
 * reference.
 */
#include "ui/Screens.h"

#include "ui/BattleDialogs.h"
#include "ui/CommonUi.h"
#include "ui/EquipScreen.h"
#include "ui/HudScreen.h"
#include "ui/InfoScreens.h"
#include "ui/LevelScreen.h"
#include "ui/LogoScreen.h"
#include "ui/OptionsScreen.h"
#include "ui/PayArt.h"
#include "ui/PopupScreens.h"
#include "ui/ReplaysScreen.h"
#include "ui/RewardScreens.h"
#include "ui/UiKit.h"

namespace assetgen {

void Screens::write(AssetOutput& out, const Language& lang)
{
    UiKit kit(out, lang);
    CommonUi::write(kit);
    HudScreen::write(kit);
    BattleDialogs::write(kit);
    LogoScreen::write(kit);
    LevelScreen::write(kit);
    ReplaysScreen::write(kit);
    OptionsScreen::write(kit);
    EquipScreen::write(kit);
    PopupScreens::write(kit);
    RewardScreens::write(kit);
    PayArt::write(kit);
    InfoScreens::write(kit);
}

} // namespace assetgen
