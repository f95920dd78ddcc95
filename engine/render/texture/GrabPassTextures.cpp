// The render module's side of grab passes: the current camera, the render-texture pool and the copy.
#include <cstring>

#include "engine/core/object/base/Object.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/CameraRect.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/shaders/GrabPass.h"

namespace {

// Grab textures are passed around as instance IDs. An ID that no longer names a render texture
// gives null, which the callers below test for or pass on.
RenderTexture* FindPooled(int32_t instanceID) {
    return dynamic_cast<RenderTexture*>(Object::IDToPointer(instanceID));
}

class RenderGrabPassHost final : public Tincture::GrabPassHost {
public:
    // Returns false without touching the output when no camera is current.
    bool GetCurrentCamera(Tincture::GrabCamera& out) override {
        Camera* camera = GetRenderManager().GetCurrentCamera();
        if (camera == nullptr)
            return false;
        const CameraRect viewport = camera->GetScreenViewportRect(true);
        RectRoundToInt(viewport, out.viewport);
        // The size is that of the active render texture when there is one; otherwise it comes from
        // the camera's viewport, rounded by adding 0.5.
        if (RenderTexture* active = RenderTexture::GetActive()) {
            out.width = active->GetDataWidth();
            out.height = active->GetDataHeight();
        } else {
            out.width = SaturatingFloatToInt(viewport.width + 0.5f);
            out.height = SaturatingFloatToInt(viewport.height + 0.5f);
        }
        out.hdr = camera->GetUsingHDR();
        // The byte count comes from the destination array, so that array must not be larger than
        // the camera's matrix.
        std::memcpy(out.projection, camera->GetProjectionMatrix().GetPtr(), sizeof(out.projection));
        return true;
    }
    // Returns 0 when the pool has no texture to give. Any other ID should go back through
    // ReturnTexture, which releases it to the pool.
    int32_t TakeTexture(int width, int height, bool hdr) override {
        RenderTexture* texture = GetRenderTexturePool().GetTemporary(
            width, height, 2, hdr ? kRenderTexFormatDefaultHDR : kRenderTexFormatDefault, 0, 0, 1);
        if (texture == nullptr)
            return 0;
        texture->SetFilterMode(1);
        return texture->GetInstanceID();
    }
    // A texture destroyed in the meantime is skipped, so only live ones are released.
    void ReturnTexture(int32_t texture) override {
        if (RenderTexture* object = FindPooled(texture))
            GetRenderTexturePool().ReleaseTemporary(object);
    }
    void GrabInto(int32_t texture, const int rect[4]) override {
        if (RenderTexture* object = FindPooled(texture)) {
            object->GrabPixels(rect[0], rect[1], rect[2], rect[3]);
            object->FixVerticalTexelSizeSign(false);
        }
    }
    Tincture::TexEnvTexture* GetTexture(int32_t texture) override { return FindPooled(texture); }
};

} // namespace

void InstallGrabPassHost() {
    // Static, because the registered pointer must outlive this call; calling again installs the
    // same object.
    static RenderGrabPassHost host;
    Tincture::SetGrabPassHost(&host);
}
