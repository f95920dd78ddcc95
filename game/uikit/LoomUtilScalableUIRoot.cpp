/*
 * Fits the `UIRoot` on the same object to the screen by comparing the screen's proportions with
 * those of the design and fixing the virtual height accordingly. Awake does all the work, and
 * leaves the root untouched while a size is unusable.
 */
#include "game/uikit/LoomUtilScalableUIRoot.h"

#include "engine/render/api/DeviceApi.h"
#include "game/uikit/UIRoot.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <limits>

using namespace TavroEngine;

void LoomUtilScalableUIRoot::Awake() {
    root = GetComponent<UIRoot>();
    if (manualWidth <= 0 || manualHeight <= 0 || root == nullptr)
        return;
    // Both products in integers (wrapping like the script side's), the quotient in floating point.
    const int32_t num = int32_t(uint32_t(Screen::height()) * uint32_t(manualWidth));
    const int32_t den = int32_t(uint32_t(Screen::width()) * uint32_t(manualHeight));
    if (den <= 0)
        return; // no screen size yet: nothing to choose from
    // Above 1 the screen is relatively narrower than the design: 1024 x 768 against 960 x 640
    // gives 737280 / 655360 = 1.125, and 640 * 1.125 = 720.
    const float r = float(num) / float(den);
    int32_t h = manualHeight;
    // The cap is the largest float below 2^31, so the conversion to int32_t cannot overflow.
    if (r > 1.0f)
        h = int32_t(std::min(float(manualHeight) * r, 2147483520.0f));
    if (root->scalingStyle != UIRoot::Scaling::FixedSize)
        root->scalingStyle = UIRoot::Scaling::FixedSize;
    if (root->manualHeight != h)
        root->manualHeight = h;
    if (root->minimumHeight >= 2)
        root->minimumHeight = 1;
    if (root->maximumHeight != std::numeric_limits<int32_t>::max())
        root->maximumHeight = std::numeric_limits<int32_t>::max();
}

TAVRO_REGISTER_SCRIPT_CLASS(LoomUtilScalableUIRoot, "", "Tovrin1.dll") {
    klass.Fields<&LoomUtilScalableUIRoot::manualWidth, &LoomUtilScalableUIRoot::manualHeight,
                 &LoomUtilScalableUIRoot::root>();
}
