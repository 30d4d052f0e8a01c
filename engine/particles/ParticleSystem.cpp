/*
 * Simulates particles on the CPU and draws them as quads in one call. A system starts from a plist
 * dictionary or a bare particle count; update() then spawns at the emission rate, ages the
 * particles and removes the dead, but records motion, colour, size and spin only as a number of
 * owed steps. catchUp() works those steps off before drawing, or before a step of another length
 * is counted, so an undrawn system costs little more than a countdown. Particles remember where
 * the emitter was at their birth, which lets draw() undo its later movement.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/base/StableMath.h"

#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LoadProblems.h"
#include "engine/platform/MissingResources.h"
#include "engine/platform/Random.h"
#include "engine/renderer/Renderer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/sprites/TexCoords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kBlendOne = 1;
constexpr int kBlendOneMinusSourceAlpha = 771;

// A missing key gives the fallback silently, while an unusable value is also recorded. The range
// is checked in double because converting a value too large for float is undefined.
float number(const ValueMap& dict, const char* key, float fallback = 0.0f)
{
    auto it = dict.find(key);
    if (it == dict.end()) {
        return fallback;
    }
    const double v = it->second.asDouble();
    // Beyond float a number is no usable value either.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        LoadProblems::record(std::string("particles: '") + key + "' is no usable number; default used");
        return fallback;
    }
    return static_cast<float>(v);
}

// A whole number within [lo, hi] from a field, or the fallback (and a problem) for anything else.
int wholeNumber(const ValueMap& dict, const char* key, int lo, int hi, int fallback)
{
    auto it = dict.find(key);
    if (it == dict.end()) {
        return fallback;
    }
    const double v = it->second.asDouble();
    // The negated test also rejects NaN, which fails both comparisons, so the cast below only sees
    // values that fit an int. Fractions are cut off: 2.7 becomes 2.
    if (!(v >= lo && v <= hi)) {
        LoadProblems::record(std::string("particles: '") + key + "' is out of range; default used");
        return fallback;
    }
    return static_cast<int>(v);
}

// The fallback applies to each component separately, so a dictionary may give only some of them.
Color4F colorFrom(const ValueMap& dict, const std::string& prefix, float fallback)
{
    return {number(dict, (prefix + "Red").c_str(), fallback), number(dict, (prefix + "Green").c_str(), fallback),
            number(dict, (prefix + "Blue").c_str(), fallback), number(dict, (prefix + "Alpha").c_str(), fallback)};
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F randomColor(const Color4F& base, const Color4F& var)
{
    // Components drawn in a fixed order so a seed gives the same colours.
    const float r = clamp01(base.r + var.r * Random::minus1To1());
    const float g = clamp01(base.g + var.g * Random::minus1To1());
    const float b = clamp01(base.b + var.b * Random::minus1To1());
    const float a = clamp01(base.a + var.a * Random::minus1To1());
    return {r, g, b, a};
}

// Rounded half away from zero, as lround does, without its call: the sum is exact in double.
// A NaN gives 0, as lround's result cast to a byte does.
std::uint8_t toByte(float v)
{
    // Clamping lets a NaN through, which is why the next line tests the sign before casting. For
    // 0.5 the product is 127.5 and the result 128.
    const float scaled = clamp01(v) * 255.0f;
    return scaled >= 0.0f ? static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5)) : 0;
}

// The linear part of a transform applied to a vector.
Vec2 applyLinear(const AffineTransform& t, const Vec2& v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }

} // namespace

Ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile)
{
    Ptr<ParticleSystem> system(new ParticleSystem());
    return system->initWithFile(plistFile) ? system : nullptr;
}

Ptr<ParticleSystem> ParticleSystem::createWithDictionary(const ValueMap& dict, const std::string& dirForTexture)
{
    Ptr<ParticleSystem> system(new ParticleSystem());
    return system->initWithDictionary(dict, dirForTexture) ? system : nullptr;
}

Ptr<ParticleSystem> ParticleSystem::createWithTotalParticles(int count)
{
    Ptr<ParticleSystem> system(new ParticleSystem());
    return system->initWithTotalParticles(count) ? system : nullptr;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    const FileUtils& files = *FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(plistFile);
    // A file that is not found and one that yields no entries end the same way: the name is
    // recorded and creation fails.
    const ValueMap dict = fullPath.empty() ? ValueMap() : files.getValueMapFromFile(fullPath);
    if (dict.empty()) {
        MissingResources::record(plistFile);
        return false;
    }
    const auto slash = fullPath.find_last_of('/');
    // The folder keeps its trailing slash so that readTexture() can append a name directly:
    // "fx/fire.plist" gives "fx/".
    return initWithDictionary(dict, slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1));
}

bool ParticleSystem::initWithTotalParticles(int count)
{
    if (count <= 0) {
        return false;
    }
    setTotalParticles(count);
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& dict, const std::string& dirForTexture)
{
    // A missing or unusable count becomes 0, which initWithTotalParticles() refuses, so the whole
    // system fails to load. A valid count above the cap is only reduced.
    int count = wholeNumber(dict, "maxParticles", 0, std::numeric_limits<int>::max(), 0);
    if (count > kMaxParticles) {
        LoadProblems::record("particles: " + std::to_string(count) + " particles capped at " +
                             std::to_string(kMaxParticles));
        count = kMaxParticles;
    }
    if (!initWithTotalParticles(count)) {
        return false;
    }
    _duration = number(dict, "duration", kDurationInfinity);
    _angle = number(dict, "angle");
    _angleVar = number(dict, "angleVariance");
    _speed = number(dict, "speed");
    _speedVar = number(dict, "speedVariance");
    _gravity = {number(dict, "gravityx"), number(dict, "gravityy")};
    _radialAccel = number(dict, "radialAcceleration");
    _radialAccelVar = number(dict, "radialAccelVariance");
    _tangentialAccel = number(dict, "tangentialAcceleration");
    _tangentialAccelVar = number(dict, "tangentialAccelVariance");
    _life = number(dict, "particleLifespan");
    _lifeVar = number(dict, "particleLifespanVariance");
    _startSize = number(dict, "startParticleSize");
    _startSizeVar = number(dict, "startParticleSizeVariance");
    // The default of -1 means "same as the start size"; spawnParticle() compares with exactly that
    // value.
    _endSize = number(dict, "finishParticleSize", -1.0f);
    _endSizeVar = number(dict, "finishParticleSizeVariance");
    _startSpin = number(dict, "rotationStart");
    _startSpinVar = number(dict, "rotationStartVariance");
    _endSpin = number(dict, "rotationEnd");
    _endSpinVar = number(dict, "rotationEndVariance");
    _startColor = colorFrom(dict, "startColor", 1.0f);
    _startColorVar = colorFrom(dict, "startColorVariance", 0.0f);
    _endColor = colorFrom(dict, "finishColor", 1.0f);
    _endColorVar = colorFrom(dict, "finishColorVariance", 0.0f);
    _posVar = {number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey")};
    // Only the destination factor decides: kBlendOne selects additive drawing, and anything else,
    // a missing field included, selects alpha blending.
    _additive = wholeNumber(dict, "blendFuncDestination", 0, 0xFFFF, kBlendOneMinusSourceAlpha) == kBlendOne;
    // The default rate replaces particles as fast as they die: 100 particles living 2 seconds give
    // 50 per second. The count used is the capped one.
    const float fallbackRate = _life > 0.0f ? static_cast<float>(count) / _life : static_cast<float>(count);
    _emissionRate = number(dict, "emissionRate", fallbackRate);
    readTexture(dict, dirForTexture);
    return true;
}

void ParticleSystem::readTexture(const ValueMap& dict, const std::string& dirForTexture)
{
    auto it = dict.find("textureFileName");
    const std::string name = it == dict.end() ? std::string() : it->second.asString();
    if (name.empty()) {
        return;
    }
    // A cached sprite frame wins over a picture file of the same name.
    if (Ptr<SpriteFrame> frame = SpriteFrameCache::getInstance()->findSpriteFrame(name)) {
        setSpriteFrame(frame);
        return;
    }
    const std::string path = FileUtils::isAbsolutePath(name) ? name : dirForTexture + name;
    if (Ptr<Texture2D> texture = TextureCache::getInstance()->addImage(path)) {
        setTexture(texture);
    } else {
        MissingResources::record(name);
    }
}

void ParticleSystem::setSpriteFrame(SpriteFrame* frame)
{
    // A null frame leaves the current picture in place, whereas setTexture(nullptr) clears it.
    if (!frame) {
        return;
    }
    _texture = frame->getTexture();
    _textureRect = frame->getRect();
    _textureRotated = frame->isRotated();
}

void ParticleSystem::setSpriteFrame(const std::string& frameName)
{
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    _texture = texture;
    _textureRect = texture ? Rect({}, texture->getContentSize()) : Rect();
    _textureRotated = false;
}

void ParticleSystem::setTotalParticles(int count)
{
    _totalParticles = std::clamp(count, 0, kMaxParticles);
    // Lowering the limit drops the surplus particles from the end at once. The reserve below means
    // that spawning up to the limit never reallocates.
    if (_particles.size() > static_cast<std::size_t>(_totalParticles)) {
        _particles.resize(static_cast<std::size_t>(_totalParticles));
    }
    _particles.reserve(static_cast<std::size_t>(_totalParticles));
}

void ParticleSystem::resetSystem()
{
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    _particles.clear();
}

// Stops emission only: live particles keep ageing in update() until they die, while resetSystem()
// drops them at once and emits afresh.
void ParticleSystem::stopSystem()
{
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0.0f;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // A cleanup (removal from a parent) drops the update; re-adding brings it back.
    scheduleUpdate();
}

// The emitter's place in the space its particles stay fixed to: the world for Free, the parent for
// Relative. Grouped gives zero at birth and at drawing alike, so those particles move along with
// the node.
Vec2 ParticleSystem::currentOrigin() const
{
    switch (_positionType) {
    case PositionType::Free:
        return getNodeToWorldTransform().apply({0, 0});
    case PositionType::Relative:
        return getNodeToParentTransform().apply({0, 0});
    case PositionType::Grouped:
        break;
    }
    return {};
}

// Maps back from the space currentOrigin() uses, so the two switches must agree for each position
// type.
AffineTransform ParticleSystem::frameToNode() const
{
    switch (_positionType) {
    case PositionType::Free:
        return getNodeToWorldTransform().inverse();
    case PositionType::Relative:
        return getNodeToParentTransform().inverse();
    case PositionType::Grouped:
        break;
    }
    return AffineTransform::identity();
}

void ParticleSystem::spawnParticle()
{
    Particle p;
    p.timeToLive = std::max(0.0f, _life + _lifeVar * Random::minus1To1());
    // The floor keeps the per-second rates below finite when the lifetime is 0. A component going
    // from 1 to 0 over 2 seconds gets a rate of -0.5.
    const float life = std::max(p.timeToLive, 1e-4f);
    // Braced values are evaluated left to right, so x takes its random number before y and a seed
    // repeats the same positions.
    p.pos = {_posVar.x * Random::minus1To1(), _posVar.y * Random::minus1To1()};
    p.origin = currentOrigin();
    const float angle = (_angle + _angleVar * Random::minus1To1()) * kDegToRad;
    const float speed = _speed + _speedVar * Random::minus1To1();
    p.velocity = Vec2(math::cos(angle), math::sin(angle)) * speed;
    p.radialAccel = _radialAccel + _radialAccelVar * Random::minus1To1();
    p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * Random::minus1To1();

    p.color = randomColor(_startColor, _startColorVar);
    const Color4F end = randomColor(_endColor, _endColorVar);
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.size = std::max(0.0f, _startSize + _startSizeVar * Random::minus1To1());
    // With -1 the end size variance is ignored and no random number is drawn for it.
    const float endSize = _endSize == -1.0f ? p.size : std::max(0.0f, _endSize + _endSizeVar * Random::minus1To1());
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = _startSpin + _startSpinVar * Random::minus1To1();
    const float endSpin = _endSpin + _endSpinVar * Random::minus1To1();
    p.deltaRotation = (endSpin - p.rotation) / life;
    _particles.push_back(p);
}

void ParticleSystem::stepParticle(Particle& p, float dt) const
{
    // Most systems have no radial or tangential pull: no square root for them.
    Vec2 accel = _gravity;
    if (p.radialAccel != 0.0f || p.tangentialAccel != 0.0f) {
        const Vec2 radial = p.pos.getNormalized();
        // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        accel = radial * p.radialAccel + tangential * p.tangentialAccel + _gravity;
    }
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // an acceleration of 10 over 0.1 seconds gives speed 1 and a move of 0.1.
    p.velocity += accel * dt;
    p.pos += p.velocity * dt;
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// Replays the owed steps one at a time, because one long step would end elsewhere: with
// acceleration, three steps of 0.1 do not equal one of 0.3.
void ParticleSystem::catchUp() const
{
    for (Particle& p : _particles) {
        for (; p.stepsBehind > 0; --p.stepsBehind) {
            stepParticle(p, _stepDt);
        }
    }
}

void ParticleSystem::update(float dt)
{
    // The steps owed are all of one length; a step of another length settles them first.
    if (!(dt == _stepDt)) {
        catchUp();
        _stepDt = dt;
    }
    if (_active && _emissionRate > 0.0f) {
        const float interval = 1.0f / _emissionRate;
        // The counter stands still while the system is full, so no burst of saved-up particles
        // follows when places become free.
        if (!isFull()) {
            _emitCounter += dt;
        }
        // The remainder carries over to the next update: at 50 per second the interval is 0.02, so
        // a first step of 0.05 spawns two particles and keeps 0.01.
        while (!isFull() && _emitCounter > 0.0f && _emitCounter >= interval) {
            spawnParticle();
            _emitCounter -= interval;
        }
        _elapsed += dt;
        if (_duration != kDurationInfinity && _elapsed > _duration) {
            stopSystem();
        }
    }
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        // Particles spawned above are aged in this same update, so one born with no lifetime is
        // removed before it can be drawn.
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            ++p.stepsBehind;
            ++i;
        } else {
            // Filling the gap with the last particle makes removal cheap but does not keep the
            // order. The index stays put so that the moved particle is checked next.
            p = _particles.back();
            _particles.pop_back();
        }
    }
    // Removal waits until emission has stopped and the last particle has died.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        // The parent may hold the only reference, so this one keeps the object alive until the
        // function returns.
        Ptr<Node> keep(this);
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& t)
{
    if (_particles.empty()) {
        return;
    }
    catchUp();
    std::array<Vec2, 4> uv{Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
    if (_texture) {
        uv = texCoordsForRect(*_texture, _textureRect, _textureRotated);
    }
    const Color3B tint = getDisplayedColor();
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    // If a Free emitter moved from x = 10 to 15 without turning or scaling, a particle born at 10
    // is shifted by -5 and so stays put in the world.
    const Vec2 origin = currentOrigin();
    const AffineTransform toNode = frameToNode();
    // Kept between frames so that drawing allocates nothing once the system has peaked;
    // quad k's indices never change, so only new ones are added.
    const std::size_t quads = _particles.size();
    _vertices.resize(quads * 4);
    // Six indices stand for four vertices, so 12 existing indices mean two quads and the next base
    // is 8.
    for (int base = static_cast<int>(_indices.size() / 6 * 4); _indices.size() < quads * 6; base += 4) {
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    Vertex* out = _vertices.data();
    for (const Particle& p : _particles) {
        // How far the emitter moved in the particle's frame since its birth, undone.
        const Vec2 centre = p.pos + applyLinear(toNode, p.origin - origin);
        const float half = p.size * 0.5f;
        const float r = p.rotation * kDegToRad;
        // No particle kind turns yet: cos 0 and sin ±0 are exact and far cheaper known.
        const float cr = r == 0.0f ? 1.0f : math::cos(r);
        const float sr = r == 0.0f ? r : math::sin(r);
        // Clockwise rotation of a corner offset.
        auto corner = [&](float x, float y) { return t.apply(centre + Vec2(x * cr + y * sr, -x * sr + y * cr)); };
        const Color4B color(toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                            toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * opacity));
        *out++ = {corner(-half, -half), uv[0], color};
        *out++ = {corner(half, -half), uv[1], color};
        *out++ = {corner(-half, half), uv[2], color};
        *out++ = {corner(half, half), uv[3], color};
    }
    // The blend mode belongs to the renderer, so it is put back afterwards for whatever is drawn
    // next.
    const BlendMode before = renderer.blendMode();
    renderer.setBlendMode(_additive ? BlendMode::Additive : BlendMode::Alpha);
    // The index list never shrinks here, so only the part for the current quads is passed; the
    // rest could point past the vertices.
    renderer.drawGeometry(_texture.get(), _vertices, std::span<const int>(_indices).first(quads * 6));
    renderer.setBlendMode(before);
}

} // namespace eng
