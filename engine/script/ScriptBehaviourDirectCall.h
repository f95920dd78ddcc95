#pragma once

// The direct call of a script component's `void Name()` methods, inline for the paths that make it for every call:
// the component's own message calls and SendMessage by name.

#include <atomic>
#include <typeinfo>

#include "engine/script/ScriptAssetCache.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptingInvocation.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClass.h"

inline bool ScriptBehaviour::CanCallDirect(const TavroEngine::Object& instance) {
    if (m_ScriptCache == nullptr)
        return false;
    const std::type_info& type = typeid(instance);
    if (&type == m_ScriptCache->directCallType.load(std::memory_order_relaxed))
        return true;
    if (&instance.GetScriptClass() != m_ScriptCache->klass)
        return false;
    m_ScriptCache->directCallType.store(&type, std::memory_order_relaxed);
    return true;
}

inline bool ScriptBehaviour::TryCallMessageDirect(const ScriptMethod& method, TavroEngine::Object& target) {
    if (method.GetParameterCount() != 0 || method.directCall == nullptr || method.IsStatic() || !CanCallDirect(target))
        return false;
    CallScriptMethodDirect(method, &target, GetInstanceID());
    return true;
}
