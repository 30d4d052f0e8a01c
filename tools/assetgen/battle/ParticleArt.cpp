/*
 * Draws three small white textures into one sheet, then writes a property list for each row of a
 * constant table of emitters. The two outputs meet only through frame names: an emitter's texture
 * string has to equal a name given to the atlas. Colour comes from the emitters, not from the
 * pictures. Nothing depends on language, so one set of files is written.
 */
#include "battle/ParticleArt.h"

#include "common/AssetOutput.h"
#include "common/AtlasPacker.h"
#include "common/PlistWriter.h"
#include "common/Shapes.h"

#include <string>

namespace assetgen {

namespace {

// Components run from 0 to 1 in the table below; in a variance they are the spread around the base
// colour.
struct Colour4 {
    double r, g, b, a;
};

// One emitter in the common particle-designer keys.
struct Emitter {
    const char* file;
    const char* texture;
    int maxParticles;
    // Seconds of emission; -1 keeps the emitter running until it is stopped.
    double duration;
    // Degrees, with 90 up and 270 down; a variance of 180 covers the full circle, as the sparks
    // use.
    double angle, angleVariance;
    double speed, speedVariance;
    double gravityX, gravityY;
    double life, lifeVariance;
    double startSize, startSizeVariance, finishSize;
    Colour4 start, startVariance, finish;
    double spreadX, spreadY;
    bool additive;
};

// Rows are filled by position, so a field added to or moved in Emitter shifts the values after it
// in each row.
constexpr Emitter kEmitters[] = {
    // Flame behind a missile: short, hot, additive; points down its tail.
    // clang-format off
    {"anims/particles/missile_flare.plist", "particle_fire.png", 40, -1, 270, 12, 60, 20, 0, 0, 0.25, 0.08, 18, 4,
     4, {1, 0.75, 0.3, 1}, {0, 0.1, 0.1, 0}, {1, 0.2, 0.05, 0}, 2, 2, true},
    // clang-format on
    // Smoke trail of the jets.
    // clang-format off
    {"anims/particles/emission.plist", "missileSmoke.png", 50, -1, 270, 10, 40, 10, 0, 20, 0.8, 0.2, 14, 4, 34,
     {0.85, 0.85, 0.85, 0.7}, {0.05, 0.05, 0.05, 0.1}, {0.5, 0.5, 0.55, 0}, 3, 3, false},
    // clang-format on
    // Sparks.
    // clang-format off
    {"anims/particles/emission_part.plist", "particle_spark.png", 30, 0.5, 90, 180, 120, 40, 0, -200, 0.5, 0.2, 12,
     4, 2, {1, 0.9, 0.5, 1}, {0, 0.1, 0.2, 0}, {1, 0.4, 0.1, 0}, 4, 4, true},
    // clang-format on
    // The title's bonfire, rising from the bottom edge.
    // clang-format off
    {"anims/particles/ui_logo_fire.plist", "particle_fire.png", 160, -1, 90, 12, 120, 40, 0, 20, 1.4, 0.4, 60, 20,
     14, {1, 0.55, 0.15, 0.9}, {0.05, 0.1, 0.05, 0.1}, {0.7, 0.1, 0.05, 0}, 220, 6, true},
    // clang-format on
};

// Appends the channel name to the prefix, so "startColor" becomes "startColorRed",
// "startColorGreen" and so on.
void colour(PlistWriter& w, const char* prefix, const Colour4& c)
{
    const std::string p(prefix);
    w.entryReal(p + "Red", c.r).entryReal(p + "Green", c.g).entryReal(p + "Blue", c.b).entryReal(p + "Alpha", c.a);
}

} // namespace

void ParticleArt::writeSheet(AssetOutput& out)
{
    AtlasPacker atlas;
    Canvas smoke(32, 32);
    // The radius is half the canvas, so the glow has faded to nothing where it meets the edges and
    // shows no square border.
    smoke.glow(16, 16, 16, pal::white.withAlpha(0.9));
    atlas.add("missileSmoke.png", std::move(smoke));
    Canvas fire(32, 32);
    fire.glow(16, 16, 16, pal::white);
    atlas.add("particle_fire.png", std::move(fire));
    Canvas spark(16, 16);
    Shapes::star(spark, 8, 8, 7.5, pal::white, 0);
    atlas.add("particle_spark.png", std::move(spark));
    atlas.write(out, "anims/particles/particle.plist", "particle.png");
}

void ParticleArt::writeDefinitions(AssetOutput& out)
{
    for (const Emitter& e : kEmitters) {
        PlistWriter w;
        w.beginDict();
        // Type 0 is the gravity mode, the one in which the speed, gravity and acceleration keys
        // apply.
        w.entryInt("maxParticles", e.maxParticles).entryReal("duration", e.duration).entryInt("emitterType", 0);
        w.entryReal("angle", e.angle).entryReal("angleVariance", e.angleVariance);
        w.entryReal("speed", e.speed).entryReal("speedVariance", e.speedVariance);
        w.entryReal("gravityx", e.gravityX).entryReal("gravityy", e.gravityY);
        w.entryReal("radialAcceleration", 0).entryReal("radialAccelVariance", 0);
        w.entryReal("tangentialAcceleration", 0).entryReal("tangentialAccelVariance", 0);
        w.entryReal("particleLifespan", e.life).entryReal("particleLifespanVariance", e.lifeVariance);
        w.entryReal("startParticleSize", e.startSize).entryReal("startParticleSizeVariance", e.startSizeVariance);
        w.entryReal("finishParticleSize", e.finishSize).entryReal("finishParticleSizeVariance", 0);
        w.entryReal("rotationStart", 0).entryReal("rotationStartVariance", 0);
        w.entryReal("rotationEnd", 0).entryReal("rotationEndVariance", 0);
        colour(w, "startColor", e.start);
        colour(w, "startColorVariance", e.startVariance);
        colour(w, "finishColor", e.finish);
        // With no variance here and a finish alpha of 0 in each row, particles fade out completely
        // before they die.
        colour(w, "finishColorVariance", {0, 0, 0, 0});
        w.entryReal("sourcePositionVariancex", e.spreadX).entryReal("sourcePositionVariancey", e.spreadY);
        // Destination factor 1 adds the particle to what is behind it, for fire and sparks; 771 is
        // ordinary alpha blending, for smoke.
        w.entryInt("blendFuncSource", 770).entryInt("blendFuncDestination", e.additive ? 1 : 771);
        w.entry("textureFileName", e.texture);
        w.endDict();
        out.text(e.file, w.finish());
    }
}

void ParticleArt::write(AssetOutput& out)
{
    writeSheet(out);
    writeDefinitions(out);
}

} // namespace assetgen
