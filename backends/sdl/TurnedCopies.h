#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

// Turned copies drawn again from what SDL's software renderer turned before. For every turned
// copy SDL crops the source into a new surface, turns it into another and blends that onto
// the output; bullets and most particles are drawn at the same angle and size frame after
// frame. A copy asked for in three frames running is turned once into a texture of its own
// (SDL's own turn, so the same pixels), trimmed to what it covers, and from then on blended
// straight from there with the colour, alpha and blend mode asked for, which gives the same
// pixels as the turned copy. What was not drawn in the last two frames that turned anything
// is let go, and the cache keeps to a bound.
class TurnedCopies {
public:
    // What SDL_RenderCopyEx is asked: a source rectangle of a texture, a whole-pixel target
    // turned about its centre, and the flips.
    struct Copy {
        std::uint64_t textureId = 0; // the texture's own number: addresses come back
        std::array<int, 4> source{}; // left, top, width, height in texels
        std::array<int, 4> target{}; // in output pixels
        double angle = 0.0;
        int flip = 0;
    };

    explicit TurnedCopies(SDL_Renderer* renderer);
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // Draws `copy` of `texture` from the cache, turning it into the cache first when it was
    // also asked for in the last two frames; the colour and alpha mods and blend mode set on
    // `texture` apply. False when the caller must draw the turned copy itself.
    bool draw(SDL_Texture* texture, const Copy& copy);
    // Lets go of what was not drawn in this frame or the one before (frames that asked for
    // no turned copy do not count).
    void endFrame();

    std::size_t size() const { return _entries.size(); }

private:
    // The copy's shape without its place: what SDL's turn depends on.
    struct Key {
        std::uint64_t textureId = 0;
        std::array<int, 4> source{};
        std::array<int, 2> size{};
        std::uint64_t angleBits = 0;
        int flip = 0;
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr; // null: the turn covers no pixel
        std::array<int, 4> trimmed{};   // what it covers, in the texture
        std::array<int, 2> offset{};    // the target's corner in the texture
        std::uint64_t lastFrame = 0;
    };

    static Key keyOf(const Copy& copy);
    // SDL's turn of `copy` into a texture of its own; false when it cannot be made.
    bool turn(SDL_Texture* texture, const Copy& copy, Entry& entry);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Entry, KeyHash> _entries;
    // Copies not cached yet: the last frame each was drawn in, and how many frames running.
    struct Sightings {
        std::uint64_t last = 0;
        std::uint64_t frames = 0;
    };
    std::unordered_map<Key, Sightings, KeyHash> _seen;
    std::uint64_t _frame = 1;
    std::size_t _pixels = 0;
    bool _asked = false;
    bool _broken = false;
};

} // namespace eng::sdl
