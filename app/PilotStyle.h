#pragma once

#include <optional>
#include <string_view>

namespace app {

// How the pilot plays. Skilled: the strongest gun on the boss, aimed while dodging,
// skills kept for the boss (on aircraft only in danger), a relive whenever the gold pays
// for it. Basic: the first pilot, the centre gun on the target, skills on crowds, no
// relive; kept so that measurements made with it can be repeated.
enum class PilotStyle { Skilled,
                        Basic };

// "skilled" and "basic", as the command lines spell them.
std::string_view pilotStyleName(PilotStyle style);
std::optional<PilotStyle> pilotStyleFromName(std::string_view name);

} // namespace app
