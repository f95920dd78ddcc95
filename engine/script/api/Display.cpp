/*
 * Keeps the script-visible list of screens and routes a display's queries to engine functions
 * picked by signature string. The list, the main display and the event handlers live in one static
 * state, created with a single placeholder on first use. The platform side replaces the list
 * through RecreateDisplayList and then runs the handlers with FireDisplaysUpdated, so handlers
 * read the new list. The size and buffer getters cache nothing: each asks the engine again with
 * the handle stored in its own object.
 */
#include "engine/script/api/Display.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/CoreLibrary.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// The class's static state, made on first use of any member (the script class's static constructor).
struct DisplayStatics {
    Ref<Display::DisplayArray> displays;
    // A reference of its own, not a look into the array: a script that overwrites element 0 of the
    // list leaves main() unchanged until the next rebuild.
    Ref<Display> mainDisplay;
    Display::DisplaysUpdatedDelegate onDisplaysUpdated;

    DisplayStatics() {
        displays = MakeRef<Display::DisplayArray>(1);
        (*displays)[0] = Display::Make(0);
        mainDisplay = (*displays)[0];
    }
};

namespace {

// Never destroyed: script objects outlive the memory manager's shut-down otherwise.
DisplayStatics& Statics() {
    // C++ runs this initialiser once, on the first call, even when several threads arrive
    // together.
    static DisplayStatics* statics = new DisplayStatics();
    return *statics;
}

} // namespace

Ref<Display::DisplayArray> Display::displays() {
    return Statics().displays;
}

Ref<Display> Display::main() {
    return Statics().mainDisplay;
}

void Display::add_onDisplaysUpdated(const DisplaysUpdatedDelegate& value) {
    DisplayStatics& statics = Statics();
    statics.onDisplaysUpdated = DisplaysUpdatedDelegate::Combine(statics.onDisplaysUpdated, value);
}

void Display::remove_onDisplaysUpdated(const DisplaysUpdatedDelegate& value) {
    DisplayStatics& statics = Statics();
    statics.onDisplaysUpdated = DisplaysUpdatedDelegate::Remove(statics.onDisplaysUpdated, value);
}

// One engine call fills both sizes and the unused one is dropped. Both start at 0, which is what
// comes back if the engine writes nothing.
int32_t Display::renderingWidth() {
    int32_t width = 0, height = 0;
    GetRenderingExtImpl(nativeDisplay, width, height);
    return width;
}

int32_t Display::renderingHeight() {
    int32_t width = 0, height = 0;
    GetRenderingExtImpl(nativeDisplay, width, height);
    return height;
}

int32_t Display::systemWidth() {
    int32_t width = 0, height = 0;
    GetSystemExtImpl(nativeDisplay, width, height);
    return width;
}

int32_t Display::systemHeight() {
    int32_t width = 0, height = 0;
    GetSystemExtImpl(nativeDisplay, width, height);
    return height;
}

// The engine delivers the two buffers as a pair, so the depth half is fetched and discarded here;
// depthBuffer() does the reverse.
RenderBuffer Display::colorBuffer() {
    RenderBuffer color, depth;
    GetRenderingBuffersImpl(nativeDisplay, color, depth);
    return color;
}

RenderBuffer Display::depthBuffer() {
    RenderBuffer color, depth;
    GetRenderingBuffersImpl(nativeDisplay, color, depth);
    return depth;
}

void Display::Activate() {
    ActivateDisplayImpl(nativeDisplay);
}

void Display::SetRenderingResolution(int32_t width, int32_t height) {
    SetRenderingResolutionImpl(nativeDisplay, width, height);
}

void Display::RecreateDisplayList(const std::vector<intptr_t>& nativeDisplays) {
    DisplayStatics& statics = Statics();
    Ref<DisplayArray> list = MakeRef<DisplayArray>(int32_t(nativeDisplays.size()));
    for (size_t i = 0; i < nativeDisplays.size(); ++i)
        (*list)[int32_t(i)] = Make(nativeDisplays[i]);
    statics.displays = list;
    if (list->Length() == 0)
        throw System::IndexOutOfRangeException();
    // Main is chosen by position only: handles {7, 9} give a main display with handle 7, the same
    // object as element 0 of the new list.
    statics.mainDisplay = (*list)[0];
}

void Display::FireDisplaysUpdated() {
    // A copy: a handler may add or remove handlers.
    const DisplaysUpdatedDelegate handlers = Statics().onDisplaysUpdated;
    if (handlers != nullptr)
        handlers.Invoke();
}

void Display::GetSystemExtImpl(intptr_t nativeDisplay, int32_t& width, int32_t& height) {
    // The static is constructed once and reused by later calls. The string spells the script
    // signature, where Int32& stands for the int32_t* of the function type; the two describe one
    // function and have to change together.
    static InternalCall<void (*)(intptr_t, int32_t*, int32_t*)> s_Call(
        "TavroEngine.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)");
    s_Call.Get()(nativeDisplay, &width, &height);
}

void Display::GetRenderingExtImpl(intptr_t nativeDisplay, int32_t& width, int32_t& height) {
    static InternalCall<void (*)(intptr_t, int32_t*, int32_t*)> s_Call(
        "TavroEngine.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)");
    s_Call.Get()(nativeDisplay, &width, &height);
}

void Display::GetRenderingBuffersImpl(intptr_t nativeDisplay, RenderBuffer& color, RenderBuffer& depth) {
    static InternalCall<void (*)(intptr_t, RenderBuffer*, RenderBuffer*)> s_Call(
        "TavroEngine.Display::GetRenderingBuffersImpl(System.IntPtr,TavroEngine.RenderBuffer&,"
        "TavroEngine.RenderBuffer&)");
    s_Call.Get()(nativeDisplay, &color, &depth);
}

void Display::SetRenderingResolutionImpl(intptr_t nativeDisplay, int32_t width, int32_t height) {
    static InternalCall<void (*)(intptr_t, int32_t, int32_t)> s_Call(
        "TavroEngine.Display::SetRenderingResolutionImpl(System.IntPtr,System.Int32,System.Int32)");
    s_Call.Get()(nativeDisplay, width, height);
}

void Display::ActivateDisplayImpl(intptr_t nativeDisplay) {
    static InternalCall<void (*)(intptr_t)> s_Call("TavroEngine.Display::ActivateDisplayImpl(System.IntPtr)");
    s_Call.Get()(nativeDisplay);
}

namespace {
// The list as the engine hands it over by name: one IntPtr per connected screen.
void RecreateDisplayListOfHandles(Ref<System::Array<System::IntPtr>> nativeDisplays) {
    // Checked before Length() is read; a null array is a different error from an empty one, which
    // RecreateDisplayList reports as IndexOutOfRangeException.
    if (nativeDisplays == nullptr)
        throw System::NullReferenceException();
    std::vector<intptr_t> handles;
    handles.reserve(size_t(nativeDisplays->Length()));
    for (const System::IntPtr& handle : *nativeDisplays)
        handles.push_back(reinterpret_cast<intptr_t>(handle.value));
    Display::RecreateDisplayList(handles);
}
} // namespace

TAVRO_REGISTER_SCRIPT_CLASS(Display, "TavroEngine", kEngineAssembly) {
    // Registered through the wrapper because the engine passes a script array of IntPtr, while the
    // C++ method takes a vector. FireDisplaysUpdated has no arguments and is registered directly.
    klass.Method("RecreateDisplayList", &RecreateDisplayListOfHandles);
    klass.Method<&Display::FireDisplaysUpdated>();
}

} // namespace TavroEngine
