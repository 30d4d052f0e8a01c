/*
 * Picks the next unseen tip by using the saved count of shown tips as an index into the table,
 * stores the count one higher and puts the tip's words into the line's "%s".
 */
#include "Screens/LossTip.h"

#include "Systems/GameSettings.h"
#include "Systems/GameTexts.h"

#include <cstddef>


std::optional<std::size_t> LossTip::next(int shown)
{
    if (shown < 0 || static_cast<std::size_t>(shown) >= GameTexts::kLossTips.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(shown);
}

std::string LossTip::take(bool english)
{
    Settings settings = GameSettings::current();
    const std::optional<std::size_t> tip = next(settings.tipsShown);
    if (!tip) {
        return {};
    }
    // With 2 tips shown, index 2 is the one given now and 3 is what gets stored.
    settings.tipsShown = static_cast<int>(*tip) + 1;
    // A file that cannot be written just shows the tip again another time.
    std::string error;
    GameSettings::change(settings, error);
    const GameTexts::Text& text = GameTexts::kLossTips[*tip];
    const GameTexts::Text& line = GameTexts::kTipLine;
    std::string out(english ? line.en : line.zh);
    if (const std::size_t at = out.find("%s"); at != std::string::npos) {
        out.replace(at, 2, english ? text.en : text.zh);
    }
    return out;
}
