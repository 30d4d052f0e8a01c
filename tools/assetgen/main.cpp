// assetgen ASSET_ROOT [CONTACT_DIR [ICON_DIR]]: writes the whole asset tree of the game, and
// the program's desktop icons when ICON_DIR is given.
#include "audio/SoundBank.h"
#include "battle/BulletArt.h"
#include "battle/DropArt.h"
#include "battle/EnemyArt.h"
#include "battle/ExplosionArt.h"
#include "battle/LightningArt.h"
#include "battle/ParticleArt.h"
#include "battle/SkillArt.h"
#include "battle/TankArt.h"
#include "bosses/BossArt.h"
#include "common/AssetOutput.h"
#include "common/Manifest.h"
#include "data/FeeTable.h"
#include "maps/MapArt.h"
#include "ui/Screens.h"

#include <cstdio>

using namespace assetgen;

namespace {

// Writes the assets that depend on the language. It runs once for each Language value, which the
// writers use to choose texts and folders.
void writeLanguage(AssetOutput& out, const Language& lang)
{
    FeeTable::write(out, lang);
    TankArt::write(out, lang);
    BulletArt::write(out, lang);
    SkillArt::write(out, lang);
    LightningArt::write(out, lang);
    DropArt::write(out, lang);
    EnemyArt::write(out, lang);
    BossArt::write(out, lang);
    Screens::write(out, lang);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen ASSET_ROOT [CONTACT_DIR [ICON_DIR]]\n");
        // Wrong usage exits with 2, a failed write with 1.
        return 2;
    }
    AssetOutput out(argv[1], argc > 2 ? argv[2] : "");
    // These four take no Language, so they are written once.
    ExplosionArt::write(out);
    ParticleArt::write(out);
    MapArt::write(out);
    SoundBank::write(out);
    writeLanguage(out, Language{"en", false});
    writeLanguage(out, Language{"zh", true});
    // Built even without ICON_DIR so that the failure checks below can treat both outputs alike;
    // nothing is written to it in that case.
    AssetOutput icons(argc > 3 ? argv[3] : "", "");
    if (argc > 3) {
        TankArt::writeIcons(icons);
    }
    // The writers return nothing; failures gather in the outputs and are read here, so one run can
    // report several.
    for (const AssetOutput* written : {&out, &icons}) {
        for (const std::string& failure : written->failures()) {
            std::fprintf(stderr, "assetgen: could not write %s\n", failure.c_str());
        }
    }
    if (!out.failures().empty() || !icons.failures().empty()) {
        return 1;
    }
    // The manifest comes last, after the assets under the root are written, and is skipped when a
    // write failed.
    if (!writeManifest(out.root())) {
        std::fprintf(stderr, "assetgen: could not write the manifest\n");
        return 1;
    }
    std::printf("assetgen: %zu files\n", out.fileCount());
    return 0;
}
