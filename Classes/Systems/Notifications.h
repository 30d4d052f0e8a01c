#pragma once

// The broadcast names screens listen to.
inline constexpr const char* kMoneyChangeNotify = "MONEY_CHANGE_NOTIFY";
inline constexpr const char* kMoneyNotEnoughNotify = "MONEY_NOT_ENOUGH_NOTIFY";
inline constexpr const char* kUpdateDataNotify = "UPDATE_DATA";
// Sound or music was switched, by a switch or the mute key.
inline constexpr const char* kSoundSwitchNotify = "SOUND_SWITCH_NOTIFY";
// Keys (or a pad) became the last input, or a touch did: texts with two forms switch.
inline constexpr const char* kInputKindNotify = "INPUT_KIND_NOTIFY";
