#pragma once

#include "engine/base/Node.h"
#include "engine/sprites/Sprite.h"

namespace eng {

// Shows part of a sprite by percentage. Radial: a sweep from 12 o'clock, clockwise
// (counter-clockwise when reversed), drawn as a triangle fan from the centre.
// Bar: a strip from the left edge (from the right when reversed).
class ProgressTimer : public Node {
public:
    enum class Type { Radial,
                      Bar };

    // Null for a null sprite.
    static Ptr<ProgressTimer> create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    // Clamped to [0, 100].
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    // Outline of the visible part in the node's space, fan order, centre first for radial.
    std::vector<Vec2> radialOutline(const Rect& box) const;

    Ptr<Sprite> _sprite;
    Type _type = Type::Radial;
    bool _reverse = false;
    float _percentage = 0.0f;
};

} // namespace eng
