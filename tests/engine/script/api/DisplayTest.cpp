#include "engine/script/api/Display.h"

#include <gtest/gtest.h>

#include "engine/core/utility/ApplicationPlatform.h"
#include "platform/runtime/Exception.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace DisplayTestCases {

namespace {

using TavroEngine::Display;

// Two fake screens: the handle value selects the size.
void SurfaceSize(void* display, int32_t* width, int32_t* height) {
    const intptr_t handle = reinterpret_cast<intptr_t>(display);
    *width = handle == 0x10 ? 1136 : 1920;
    *height = handle == 0x10 ? 640 : 1080;
}

int s_RequestedWidth = 0;

TEST(DisplayApiTest, TheListIsRebuiltAsAWholeAndHandlersRunWhenFired) {
    // Before any rebuild: one placeholder without a surface.
    ASSERT_EQ(Display::displays()->Length(), 1);
    EXPECT_EQ(Display::main()->nativeDisplay, 0);
    EXPECT_EQ(Display::main()->renderingWidth(), 0);
    const Ref<Display> placeholder = Display::main();

    ApplicationPlatformHooks hooks;
    hooks.displaySurfaceSize = &SurfaceSize;
    hooks.displaySurfaceBuffers = [](void* display, void** color, void** depth) {
        *color = static_cast<char*>(display) + 1;
        *depth = static_cast<char*>(display) + 2;
    };
    hooks.setDisplayRenderingResolution = [](void*, int32_t width, int32_t) { s_RequestedWidth = width; };
    SetApplicationPlatformHooks(hooks);

    int fired = 0;
    const Display::DisplaysUpdatedDelegate handler = System::Unbound([&fired] { ++fired; });
    Display::add_onDisplaysUpdated(handler);
    const Ref<Display::DisplayArray> before = Display::displays();
    Display::RecreateDisplayList({0x10, 0x20});
    ASSERT_EQ(before->Length(), 1); // a kept list does not change
    EXPECT_EQ((*before)[0], placeholder);
    const Ref<Display::DisplayArray> shared = Display::displays();
    ASSERT_EQ(shared->Length(), 2);
    EXPECT_EQ(Display::displays(), shared) << "one static list, not a copy per reader";
    const std::vector<Ref<Display>> list(shared->begin(), shared->end());
    EXPECT_EQ(Display::main(), list[0]);
    EXPECT_NE(list[0], placeholder);
    // What a script writes into the list is what the next reader finds; the main display stays the rebuild's.
    (*Display::displays())[1] = placeholder;
    EXPECT_EQ((*Display::displays())[1], placeholder);
    EXPECT_EQ(Display::main(), list[0]);
    (*shared)[1] = list[1];
    EXPECT_EQ(fired, 0);
    Display::FireDisplaysUpdated();
    EXPECT_EQ(fired, 1);

    for (const Ref<Display>& display : list) {
        EXPECT_EQ(display->renderingWidth(), display->systemWidth());
        EXPECT_EQ(display->renderingHeight(), display->systemHeight());
    }
    EXPECT_EQ(list[1]->systemWidth(), 1920);
    EXPECT_EQ(list[0]->renderingHeight(), 640);
    const TavroEngine::RenderBuffer color = list[1]->colorBuffer();
    EXPECT_EQ(color.m_BufferPtr, 0x21);
    EXPECT_EQ(color.m_RenderTextureInstanceID, 0);
    EXPECT_EQ(list[1]->depthBuffer().m_BufferPtr, 0x22);
    list[0]->SetRenderingResolution(800, 600);
    EXPECT_EQ(s_RequestedWidth, 800);
    list[0]->Activate();

    // An empty list replaces the displays, raises, and leaves the main display as it was.
    EXPECT_THROW(Display::RecreateDisplayList({}), System::IndexOutOfRangeException);
    EXPECT_EQ(Display::displays()->Length(), 0);
    EXPECT_EQ(Display::main(), list[0]);

    Display::remove_onDisplaysUpdated(handler);
    Display::FireDisplaysUpdated();
    EXPECT_EQ(fired, 1);
    Display::RecreateDisplayList({0});
    SetApplicationPlatformHooks(ApplicationPlatformHooks());
}

} // namespace

} // namespace DisplayTestCases
