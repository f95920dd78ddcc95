#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// A colour or depth buffer of a display or render texture.
struct RenderBuffer {
    int32_t m_RenderTextureInstanceID = 0;
    intptr_t m_BufferPtr = 0;
};

// One attached screen. The platform layer rebuilds the list whenever a screen connects or disconnects; handlers of
// `onDisplaysUpdated` run on the next frame. Before the first rebuild the list holds one placeholder display whose
// handle is 0 (it reports no surface).
struct DisplayStatics;

class Display : public System::Object {
    TAVRO_SCRIPT_CLASS(Display, System::Object)

    using DisplaysUpdatedDelegate = System::Delegate<void()>;

    using DisplayArray = System::Array<Ref<Display>>;
    // The class's static list as of the last rebuild, shared by every reader (an element a script writes is what
    // the next reader sees); a rebuild replaces it by a new array, so an array a script keeps stays as it was.
    static Ref<DisplayArray> displays();
    static Ref<Display> main();
    static void add_onDisplaysUpdated(const DisplaysUpdatedDelegate& value);
    static void remove_onDisplaysUpdated(const DisplaysUpdatedDelegate& value);

    int32_t renderingWidth();
    int32_t renderingHeight();
    int32_t systemWidth();
    int32_t systemHeight();
    RenderBuffer colorBuffer();
    RenderBuffer depthBuffer();
    // Nothing to do here: a display is made ready by its first query.
    void Activate();
    void SetRenderingResolution(int32_t width, int32_t height);

    // Called by the platform layer with one handle per connected screen. An empty list raises
    // IndexOutOfRangeException after replacing the list; the main display then stays the earlier one.
    static void RecreateDisplayList(const std::vector<intptr_t>& nativeDisplays);
    // Called by the player loop once after a rebuild.
    static void FireDisplaysUpdated();

    static void GetSystemExtImpl(intptr_t nativeDisplay, int32_t& width, int32_t& height);
    static void GetRenderingExtImpl(intptr_t nativeDisplay, int32_t& width, int32_t& height);
    static void GetRenderingBuffersImpl(intptr_t nativeDisplay, RenderBuffer& color, RenderBuffer& depth);
    static void SetRenderingResolutionImpl(intptr_t nativeDisplay, int32_t width, int32_t height);
    static void ActivateDisplayImpl(intptr_t nativeDisplay);

    intptr_t nativeDisplay = 0;

private:
    friend struct DisplayStatics;
    // Displays are made only for the screens the platform lists (and the placeholder before its first list).
    Display() = default;
    explicit Display(intptr_t handle) : nativeDisplay(handle) {}
    static Ref<Display> Make(intptr_t handle) { return Ref<Display>(new Display(handle)); }
};

} // namespace TavroEngine
