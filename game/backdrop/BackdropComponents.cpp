/*
 * Registers the backdrop component types under string names, together with the members that can be
 * reached by name. The strings are separate from the C++ identifiers, so renaming a member does
 * not rename its field.
 */
#include "game/backdrop/BackdropComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/backdrop/Lerper.h"
#include "game/backdrop/ParallaxBackground.h"
#include "game/backdrop/ParallaxCamera.h"
#include "game/backdrop/ParallaxLayer.h"
#include "game/backdrop/Parallaxing.h"
#include "game/backdrop/RotateFlareHolder.h"
#include "game/backdrop/VerticalParallax.h"
#include "game/backdrop/mainMenuParallaxBg.h"

namespace game
{

void RegisterBackdropComponents(engine::ComponentRegistry& registry)
{
    registry.Register<ParallaxCamera>("ParallaxCamera");
    // When this field is empty, Start looks for a ParallaxCamera on the main camera.
    registry.Register<ParallaxBackground>("ParallaxBackground")
        .Field("parallaxCamera", &ParallaxBackground::parallaxCamera);
    registry.Register<ParallaxLayer>("ParallaxLayer").Field("parallaxFactor", &ParallaxLayer::parallaxFactor);
    // cam and parallaxScales are left out because Parallaxing fills them itself in Awake and
    // Start.
    registry.Register<Parallaxing>("Parallaxing")
        .Field("backgrounds", &Parallaxing::backgrounds)
        .Field("smoothing", &Parallaxing::smoothing);
    // cam is the one field here registered as required; Update checks it through
    // RequiredReferencesSet before following the camera.
    registry.Register<mainMenuParallaxBg>("mainMenuParallaxBg")
        .RequiredField("cam", &mainMenuParallaxBg::cam)
        .Field("parallaxEffect", &mainMenuParallaxBg::parallaxEffect);

    using L = Lerper;
    registry.Register<L>("Lerper")
        .Field("pointA", &L::pointA)
        .Field("pointB", &L::pointB)
        .Field("Speed", &L::Speed)
        .Field("Multiplier", &L::Multiplier);
    // It has no fields, as its turning rates are constants in Update.
    registry.Register<RotateFlareHolder>("RotateFlareHolder");
    registry.Register<VerticalParallax>("VerticalParallax")
        .Field("cam", &VerticalParallax::cam)
        .Field("verticalFactor", &VerticalParallax::verticalFactor);
}

} // namespace game
