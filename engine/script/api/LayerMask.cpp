/*
 * Translates between layer names and numbers through engine calls and folds a list of names into a
 * bit mask. GetMask is built on NameToLayer and is not itself among the registered methods.
 */
#include "engine/script/api/LayerMask.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

System::String LayerMask::LayerToName(int32_t layer) {
    static InternalCall<System::String (*)(int32_t)> s_Call("TavroEngine.LayerMask::LayerToName(System.Int32)");
    return s_Call.Get()(layer);
}

int32_t LayerMask::NameToLayer(System::String layerName) {
    static InternalCall<int32_t (*)(System::String)> s_Call("TavroEngine.LayerMask::NameToLayer(System.String)");
    return s_Call.Get()(std::move(layerName));
}

int32_t LayerMask::GetMask(const Ref<System::Array<System::String>>& layerNames) {
    if (!layerNames)
        throw System::NullReferenceException();
    int32_t mask = 0;
    for (int32_t i = 0; i < layerNames->Length(); ++i) {
        const int32_t layer = NameToLayer((*layerNames)[i]);
        // Drops the -1 of an unknown name, which would be an invalid shift count. Layers 8 and 10
        // give 256 | 1024 = 1280, and a repeated name changes nothing. The shift is unsigned so
        // that layer 31 can reach the sign bit.
        if (layer >= 0 && layer < 32)
            mask |= int32_t(1u << uint32_t(layer));
    }
    return mask;
}

TAVRO_REGISTER_SCRIPT_CLASS(LayerMask, "TavroEngine", kEngineAssembly) {
    klass.Field<&LayerMask::m_Mask>();
    klass.Method<&LayerMask::LayerToName>();
    klass.Method<&LayerMask::NameToLayer>();
}

} // namespace TavroEngine
