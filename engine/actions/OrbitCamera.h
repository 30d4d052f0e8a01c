#pragma once

#include "engine/actions/Action.h"

namespace eng {

// A flat stand-in for turning a card about its vertical axis. The node is not drawn in
// 3D: its x scale becomes (x scale at the start) * cos(angle), with the angle running
// from angleZ to angleZ + deltaAngleZ degrees. So a turn from 0 by 90 narrows the node
// to nothing and a turn from 90 by -90 widens it back. The radius and the X angles are
// accepted for the call's shape but change nothing.
class OrbitCamera : public ActionInterval {
public:
    static Ptr<OrbitCamera> create(float duration, float radius, float deltaRadius, float angleZ,
                                   float deltaAngleZ, float angleX, float deltaAngleX);
    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);

    Ptr<Action> clone() const override;
    // Runs the same turn backwards.
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _radius = 1.0f;
    float _deltaRadius = 0.0f;
    float _angleZ = 0.0f;
    float _deltaAngleZ = 0.0f;
    float _angleX = 0.0f;
    float _deltaAngleX = 0.0f;
    float _originalScaleX = 1.0f;
};

} // namespace eng
