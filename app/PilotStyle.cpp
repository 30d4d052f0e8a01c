/*
 * Turns the two pilot styles into words and back; reading compares against pilotStyleName, so both
 * directions share one spelling.
 */
#include "app/PilotStyle.h"

namespace app {

std::string_view pilotStyleName(PilotStyle style) { return style == PilotStyle::Basic ? "basic" : "skilled"; }

std::optional<PilotStyle> pilotStyleFromName(std::string_view name)
{
    for (const PilotStyle style : {PilotStyle::Skilled, PilotStyle::Basic}) {
        if (pilotStyleName(style) == name) {
            return style;
        }
    }
    return std::nullopt;
}

} // namespace app
