#pragma once

#include <cstdint>
#include <vector>

class Component;
class GfxDevice;
class Material;
class RenderTexture;
class Texture;

// A camera's image filters: callbacks of components on the camera's game object that read the camera's image from a
// source texture and write a processed one into a destination. The camera's render set-up calls Prepare (which makes
// the two intermediate targets), the loop runs the after-opaque list with Run(stage 1) and the camera its end list
// with Run(stage 0), which also returns every temporary to the render-texture pool. Main thread only.
struct ImageFilter {
    using Callback = void (*)(Component* component, RenderTexture* source, RenderTexture* destination);
    Component* component = nullptr;
    Callback callback = nullptr;
    bool transformsToLDR = false;
    bool afterOpaque = false;
};

class ImageFilters {
public:
    // Inserted after the last filter whose component index (in its game object's list, -1 when not found) is not
    // greater than the new one's, so a list runs in component order whatever the registration order.
    void AddFilter(const ImageFilter& filter);
    // Removes every registration of that component and callback from both lists.
    void RemoveFilter(const Component* component, ImageFilter::Callback callback);

    // Makes the two targets (viewport-sized pool temporaries) when there are filters or the intermediate is forced.
    // linear: the player's colour space is linear. False when render textures cannot be used (reported once).
    bool Prepare(bool forced, bool hdr, int antiAliasing, int width, int height, bool linear);
    // Runs one list: stage 1 after the opaque geometry, 0 at the end of the camera (which also frees the targets).
    void Run(RenderTexture* finalTarget, bool forced, int stage, bool grab, bool cameraHDR);
    RenderTexture* GetStageSource(bool forced, int laterStage) const;

    const std::vector<ImageFilter>& GetOpaqueFilters() const { return m_Opaque; }
    const std::vector<ImageFilter>& GetFinalFilters() const { return m_Final; }
    RenderTexture* GetFirstTarget() const { return m_First; }
    RenderTexture* GetSecondTarget() const { return m_Second; }
    RenderTexture* GetCurrent() const { return m_Current; }

private:
    RenderTexture* MakeTemporary(bool depth, bool hdr) const;

    std::vector<ImageFilter> m_Opaque;
    std::vector<ImageFilter> m_Final;
    RenderTexture* m_First = nullptr;
    RenderTexture* m_Second = nullptr;
    RenderTexture* m_Current = nullptr;
    int m_Width = 0, m_Height = 0, m_AntiAliasing = 1;
    bool m_Linear = false;
};

// Whether render textures of any size can be drawn into (device caps); tests may turn it off.
bool CanUseImageFilterTargets();
void SetImageFilterTargetsDisabledForTests(bool disabled);

// The full-screen blit of filters and of script code. source may be null, destination null is the back buffer,
// pass -1 draws every pass of the material. An out-of-range pass reports "Invalid pass number for Graphics.Blit".
void DrawBlit(Texture* source, RenderTexture* destination, Material* material, int pass, bool makeCurrent);
// The quad of a blit alone, into whatever target and viewport are current and inside or outside a frame: the source
// bound as the material's main texture (`mainTexID`) where it has one, every pass (-1) or one, the texture
// coordinates flipped vertically when `flip`. For a caller that sets up the target itself (the shell's scaled copy).
void DrawBlitQuad(GfxDevice& device, Texture* source, Material* material, int pass, int32_t mainTexID, bool flip);
// Copies with the built-in "Hidden/BlitCopy" shader (its material is made once, hide flags 13); copies nothing when
// no such shader is found (it ships in the content's shader list).
void BlitTexture(Texture* source, RenderTexture* destination);
// That material, made on first use (null, reported, when it cannot be made).
Material* GetBlitCopyMaterial();
// Texture-coordinate scale of a blit source: (1, 1), or for a padded texture (usage mode 6, its image unscaled in
// the corner of a larger power-of-two device texture) the data size over the device size.
void GetBlitTexCoordScale(const Texture* source, float& us, float& vs);
// Frees the blit-copy material (class clean-up).
void CleanupBlitMaterial();
