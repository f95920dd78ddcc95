#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector4.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

// The script-facing shaders, materials, text assets and gizmos. Members call the internal calls of
// engine/render/bindings/MaterialBindings.cpp. Property names are turned into IDs with Shader::PropertyToID; the ID
// forms are the fast ones for per-frame code.
namespace TavroEngine {

class Texture;

class Shader : public Object {
    TAVRO_SCRIPT_CLASS(Shader, Object)

    static Obj<Shader> Find(System::String name);
    bool isSupported();
    static void EnableKeyword(System::String keyword);
    static void DisableKeyword(System::String keyword);
    static int32_t PropertyToID(System::String name);
    static void WarmupAllShaders();
};

class Material : public Object {
    TAVRO_SCRIPT_CLASS(Material, Object)

    // The script API's three constructors: from shader text, for a shader, as a copy of a material.
    static Obj<Material> Create(System::String contents);
    static Obj<Material> Create(const Obj<Shader>& shader);
    static Obj<Material> Create(const Obj<Material>& source);
    static void Internal_CreateWithString(Material* self, System::String contents);
    static void Internal_CreateWithShader(Material* self, Shader* shader);
    static void Internal_CreateWithMaterial(Material* self, Material* source);

    Obj<Shader> shader();
    void set_shader(const Obj<Shader>& value);
    Color color() { return GetColor(System::String(u"_Color")); }
    void set_color(const Color& value) { SetColor(System::String(u"_Color"), value); }
    Obj<Texture> mainTexture() { return GetTexture(MainTexID()); }
    void set_mainTexture(const Obj<Texture>& value) { SetTexture(MainTexID(), value); }
    void set_mainTextureOffset(const Vector2& value) { SetTextureOffset(System::String(u"_MainTex"), value); }
    void set_mainTextureScale(const Vector2& value) { SetTextureScale(System::String(u"_MainTex"), value); }

    void SetColor(int32_t nameID, const Color& color);
    void SetColor(System::String propertyName, const Color& color) { SetColor(Shader::PropertyToID(propertyName), color); }
    Color GetColor(int32_t nameID);
    Color GetColor(System::String propertyName) { return GetColor(Shader::PropertyToID(propertyName)); }
    void SetVector(System::String propertyName, const Vector4& vector) {
        SetColor(propertyName, Color(vector.x, vector.y, vector.z, vector.w));
    }
    void SetTexture(int32_t nameID, const Obj<Texture>& texture);
    void SetTexture(System::String propertyName, const Obj<Texture>& texture) {
        SetTexture(Shader::PropertyToID(propertyName), texture);
    }
    Obj<Texture> GetTexture(int32_t nameID);
    // "_MainTex"'s property ID, looked up by name once (again after the names are reset): the main texture is asked
    // for per widget per frame by the UI kit.
    static int32_t MainTexID();
    Obj<Texture> GetTexture(System::String propertyName) { return GetTexture(Shader::PropertyToID(propertyName)); }
    void SetTextureOffset(System::String propertyName, const Vector2& offset);
    Vector2 GetTextureOffset(System::String propertyName);
    void SetTextureScale(System::String propertyName, const Vector2& scale);
    void SetMatrix(int32_t nameID, const Matrix4x4& matrix);
    void SetMatrix(System::String propertyName, const Matrix4x4& matrix) {
        SetMatrix(Shader::PropertyToID(propertyName), matrix);
    }
    void SetFloat(int32_t nameID, float value);
    void SetFloat(System::String propertyName, float value) { SetFloat(Shader::PropertyToID(propertyName), value); }
    float GetFloat(int32_t nameID);
    float GetFloat(System::String propertyName) { return GetFloat(Shader::PropertyToID(propertyName)); }
    void SetInt(System::String propertyName, int32_t value) { SetFloat(propertyName, float(value)); }
    bool HasProperty(int32_t nameID);
    bool HasProperty(System::String propertyName) { return HasProperty(Shader::PropertyToID(propertyName)); }
    int32_t passCount();
    bool SetPass(int32_t pass);
    int32_t renderQueue();
    void set_renderQueue(int32_t value);
    void CopyPropertiesFromMaterial(const Obj<Material>& mat);
    void EnableKeyword(System::String keyword);
    void DisableKeyword(System::String keyword);
    Ref<System::Array<System::String>> shaderKeywords();
};

class TextAsset : public Object {
    TAVRO_SCRIPT_CLASS(TextAsset, Object)

    // The bytes up to the first zero byte, read as UTF-8.
    System::String text();
    // Every byte.
    Ref<System::Array<uint8_t>> bytes();
    System::String ToString() const override;
};

// Gizmos are not drawn by the player: setting the colour does nothing.
class Gizmos : public System::Object {
    TAVRO_SCRIPT_CLASS(Gizmos, System::Object)

    static void set_color(const Color& value);
};

} // namespace TavroEngine
