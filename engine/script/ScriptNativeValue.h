#pragma once

// Script classes that are a managed face of one native engine value (AnimationCurve over the native curve,
// Gradient over GradientNEW, RectOffset, GUIStyle) implement this next to their script members, so that the
// script-field serializer copies the native value directly. The serializer finds it with dynamic_cast on the
// object a field holds.
template <class Native> class IScriptNativeValue {
public:
    virtual Native& GetNativeValue() = 0;

protected:
    ~IScriptNativeValue() = default;
};
