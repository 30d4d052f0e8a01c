/*
 * Puts a layer on a screen with its own dimming MaskLayer, then checks on a schedule until the
 * layer has left its parent and takes the overlay away too.
 */
#include "Widgets/Overlaid.h"

#include "Widgets/MaskLayer.h"

namespace {

constexpr const char* kWatchKey = "overlaidWatch";

} // namespace

bool Overlaid::show(eng::Node& screen, const eng::Ptr<eng::Node>& layer, int zOrder)
{
    eng::Ptr<MaskLayer> overlay = layer ? MaskLayer::create() : nullptr;
    if (!overlay) {
        return false;
    }
    // With zOrder 20 the overlay gets 19, so pushView's plus one leaves the layer at 20.
    screen.addChild(overlay, zOrder - 1);
    screen.addChild(layer, zOrder);
    overlay->pushView(layer.get());
    MaskLayer* mask = overlay.get();
    eng::Node* shown = layer.get();
    // The overlay's view stack keeps the layer alive, so the bare pointer stays valid after the
    // layer leaves its parent.
    overlay->schedule(
        [mask, shown](float) {
            if (shown->getParent() == nullptr) {
                // Held while the overlay lets go of the layer and leaves.
                const eng::Ptr<MaskLayer> self(mask);
                mask->unschedule(kWatchKey);
                mask->popView(shown);
                mask->removeFromParent();
            }
        },
        kWatchKey);
    return true;
}
