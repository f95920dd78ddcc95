/*
 * Holds what textures of different kinds share: sampler settings, the device texture ID, and
 * process-wide limits with a map from device IDs to textures. A changed setting goes through
 * ApplySettings, which passes it to the device and then tells the material bindings. Changes to
 * the global limits walk the live textures to apply settings again or to reload them. An ID is
 * created in the constructor and given back through GiveBackTextureID, which also removes its map
 * entry.
 */
#include "engine/render/texture/Texture.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/material/ProceduralMaterial.h"
#include "engine/render/material/ProceduralTexture.h"

namespace {

// Process-wide state behind the static methods. The anisotropy limits take effect when a texture
// next applies its settings, and idMap holds plain pointers, so an entry has to be removed before
// its texture goes.
struct TextureGlobals {
    int anisoMode = 1;
    int minAniso = 1;
    int maxAniso = 16;
    int masterTextureLimit = 0;
    std::map<int32_t, Texture*> idMap;
};

// A function-local static is built on first use, so code that runs during static initialisation
// can already call this.
TextureGlobals& Globals() {
    static TextureGlobals globals;
    return globals;
}

GfxDevice* DeviceOrNull() {
    return GetGfxDevicePtr();
}

} // namespace

// Anisotropy and mip bias are left as they are. The upper anisotropy bound is applied later, in
// EffectiveAnisotropy.
void GLTextureSettings::CheckConsistency() {
    m_FilterMode = std::clamp(m_FilterMode, 0, 2);
    m_WrapMode = std::clamp(m_WrapMode, 0, 1);
}

// Under forced limits 9 to 16, a level of 1 becomes 9, 12 stays 12 and 20 becomes 16. Point
// filtering or level 0 gives 1 whatever the limits, so a texture can opt out of forcing.
int GLTextureSettings::EffectiveAnisotropy() const {
    if (m_FilterMode == 0 || m_Aniso == 0)
        return 1;
    const TextureGlobals& g = Globals();
    if (m_Aniso < g.minAniso)
        return g.minAniso;
    return std::min(m_Aniso, g.maxAniso);
}

void GLTextureSettings::Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const {
    if (GfxDevice* device = DeviceOrNull())
        device->SetTextureParams(texture, dimension, m_FilterMode, m_WrapMode, EffectiveAnisotropy(), hasMipMap,
                                 colorSpace);
}

Texture::Texture(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {
    if (GfxDevice* device = DeviceOrNull())
        m_TexID = device->CreateTextureID();
}

Texture::~Texture() {
    ReleaseTextureResources();
}

void Texture::Reset() {
    Super::Reset();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

void Texture::CheckConsistency() {
    Super::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

bool Texture::ReleaseResources() {
    ReleaseTextureResources();
    return true;
}

// The map entry goes before the ID is freed, so a lookup cannot lead from a reused ID to this
// texture. Setting the ID to none makes a second call do nothing, which matters because a
// subclass's release and the base destructor both come through here.
void Texture::GiveBackTextureID(TextureID& id) {
    if (!id.IsValid())
        return;
    UnregisterTextureID(id);
    // IDs are the real device's: with a threaded client in place the main-thread device only forwards.
    if (GfxDevice* device = GetRealGfxDevicePtr())
        device->FreeTextureID(id);
    id = TextureID();
}

void Texture::ReleaseTextureResources() {
    GiveBackTextureID(m_TexID);
    // The bindings would otherwise keep binding the ID just given back.
    DetachTexEnvUsers();
}

int Texture::GetDeviceColorSpace() const {
    return GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
}

// Subclasses with more than one device texture override this. The bindings are told last, and they
// get the ID again even if it has not changed.
void Texture::ApplySettings() {
    NotifyMipBias(m_TextureSettings.m_MipBias);
    m_TextureSettings.Apply(GetTextureID(), GetDimension(), HasMipMap(), GetDeviceColorSpace());
    UpdateTexEnvTextureIDs();
}

void Texture::UpdateTexEnvTextureIDs() {
    NotifyTextureID(GetTextureID());
}

// This setter and those below skip an unchanged value, which saves the device call and the walk
// over the bindings. They store the value as given, since clamping belongs to CheckConsistency.
void Texture::SetFilterMode(int mode) {
    if (m_TextureSettings.m_FilterMode != mode) {
        m_TextureSettings.m_FilterMode = mode;
        ApplySettings();
    }
}
void Texture::SetWrapMode(int mode) {
    if (m_TextureSettings.m_WrapMode != mode) {
        m_TextureSettings.m_WrapMode = mode;
        ApplySettings();
    }
}
void Texture::SetMipMapBias(float bias) {
    if (m_TextureSettings.m_MipBias != bias) {
        m_TextureSettings.m_MipBias = bias;
        ApplySettings();
    }
}
void Texture::SetAnisoLevel(int level) {
    if (m_TextureSettings.m_Aniso != level) {
        m_TextureSettings.m_Aniso = level;
        ApplySettings();
    }
}
void Texture::ChangeStoredColorSpace(int space) {
    if (m_ColorSpace != space) {
        m_ColorSpace = space;
        ApplySettings();
    }
}
void Texture::SetLightmapFormat(int format) {
    if (m_LightmapFormat != format) {
        m_LightmapFormat = format;
        ApplySettings();
    }
}

// Repeating the current mode does nothing unless force is set, which is the way to push the limits
// out again. The limits must be set before the loop, as each ApplySettings reads them.
void Texture::SetAnisoLimit(int mode, bool force) {
    TextureGlobals& g = Globals();
    if (mode == g.anisoMode && !force)
        return;
    g.anisoMode = mode;
    if (mode == 2)
        SetGlobalAnisoLimits(9, 16);
    else if (mode == 1)
        SetGlobalAnisoLimits(1, 16);
    else
        SetGlobalAnisoLimits(1, 1);
    std::vector<Object*> textures;
    Object::FindObjectsOfType(kClassID, &textures, false);
    for (Object* object : textures)
        static_cast<Texture*>(object)->ApplySettings();
}

// Existing textures do not change here. They pick up the new limits when their settings are next
// applied.
void Texture::SetGlobalAnisoLimits(int minimum, int maximum) {
    Globals().minAniso = minimum;
    Globals().maxAniso = maximum;
    if (minimum <= 0)
        AssertString("gUserMinAniso < 1");
    if (maximum > 16)
        AssertString("gUserMaxAniso > 16");
}

void Texture::GetGlobalAnisoLimits(int& minimum, int& maximum) {
    minimum = Globals().minAniso;
    maximum = Globals().maxAniso;
}

int Texture::GetMasterTextureLimit() {
    return Globals().masterTextureLimit;
}

// The reload does not force the unload, so a texture that cannot be uploaded again may keep its
// device image, as Texture2D does.
void Texture::SetMasterTextureLimit(int limit, bool reloadTextures) {
    if (Globals().masterTextureLimit == limit)
        return;
    Globals().masterTextureLimit = limit;
    if (reloadTextures)
        ReloadTextures(true, true, false, false);
}

namespace {
Texture::AllReloadedCallback s_AllReloaded = nullptr;
}

void Texture::ReloadAll(bool unload, bool load, bool forceUnloadAll) {
    ReloadTextures(unload, load, forceUnloadAll, true);
}

// Each texture is unloaded and uploaded before the next one is touched, so a full reload does not
// first empty the device. The procedural materials follow after the loop, and the callback comes
// last, when the sizes have settled.
void Texture::ReloadTextures(bool unload, bool load, bool forceUnloadAll, bool clearUsers) {
    std::vector<Object*> textures;
    Object::FindObjectsOfType(kClassID, &textures, true);
    for (Object* object : textures) {
        // Procedural textures are made again by their materials (below), which know their generated contents.
        if (object->GetClassID() == ProceduralTexture::kClassID)
            continue;
        auto* texture = static_cast<Texture*>(object);
        if (unload) {
            texture->UnloadFromGfxDevice(forceUnloadAll);
            // The user list starts again: the bindings keep the device texture they hold (the ID survives the
            // reload) and join again when their material next sets the texture.
            if (clearUsers)
                texture->ClearTexEnvUsers();
        }
        if (load)
            texture->UploadToGfxDevice();
    }
    ProceduralMaterial::ReloadAll(unload, load);
    // Sprites keep UVs of their texture's device image, which an unload drops as much as a load changes it.
    if (s_AllReloaded != nullptr)
        s_AllReloaded();
}

void Texture::SetAllReloadedCallback(AllReloadedCallback callback) {
    s_AllReloaded = callback;
}

// Uses find rather than the map's index operator, which would add an empty entry for an unknown
// ID.
Texture* Texture::FindTextureByID(TextureID id) {
    auto it = Globals().idMap.find(id.m_ID);
    return it == Globals().idMap.end() ? nullptr : it->second;
}

// Registering an ID again replaces its entry, so repeated uploads can call this freely. One
// texture may be entered under several IDs.
void Texture::RegisterTextureID(TextureID id, Texture* texture) {
    if (id.IsValid())
        Globals().idMap[id.m_ID] = texture;
}

void Texture::UnregisterTextureID(TextureID id) {
    Globals().idMap.erase(id.m_ID);
}
