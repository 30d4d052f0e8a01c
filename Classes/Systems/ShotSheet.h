#pragma once

// The sheet of every shot's frames in the colours the player chose. Both sheets name the
// same frames, so the one loaded last is the one drawn; loading one drops the other first.
class ShotSheet {
public:
    static constexpr const char* kStandard = "ui/bullet/bullets.plist";
    static constexpr const char* kContrast = "ui/bullet/bullets_contrast.plist";

    // The sheet the settings in force ask for, without the language folder.
    static const char* inForce();
    // Puts that sheet's frames in the frame cache; false when it is missing or damaged.
    static bool load();
};
