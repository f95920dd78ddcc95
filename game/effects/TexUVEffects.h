#pragma once

// Texture-coordinate effects on the renderer's own material copy: Eff_TexAtlasOffset shows one cell of an atlas,
// Eff_TexAtlasOffset3 shows a cell and can scroll through the atlas, Eff_TexLoopUV scrolls endlessly and
// Eff_HomeBG_tileUV scrolls a mask over a home tile while fading in and out over its life. Each drives the main
// texture and "_MaskTex"; the material copies go with the behaviour. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"

#include <cstdint>

namespace TavroEngine {
class Material;
class Texture;
} // namespace TavroEngine

// One atlas cell's texture scale and offset.
struct AtlasCell {
    TavroEngine::Vector2 scale;
    TavroEngine::Vector2 offset;
};
// The working values of the cell mapping along each axis: the signed cell scale inside the cut, the cell size, the
// column (counted in floats) or the cell's row before (`texIDY`, n div columns) and after wrapping into the rows, and
// the offset that results.
struct AtlasCellSteps {
    float scaleInsideX = 0, divisionX = 0, offsetXID = 0, offsetPosX = 0;
    float scaleInsideY = 0;
    int32_t texIDY = 0;
    float divisionY = 0;
    int32_t offsetYID = 0;
    float offsetPosY = 0;
};
AtlasCellSteps AtlasCellStepsOf(int32_t columns, int32_t rows, int32_t n, bool mirrorX, bool mirrorY,
                                float cut = 0.024f);
// The cell n of a columns × rows atlas, counted from the top-left, with `cut` of a cell trimmed (half each side).
AtlasCell AtlasCellOf(int32_t columns, int32_t rows, int32_t n, bool mirrorX, bool mirrorY, float cut = 0.024f);

class Eff_TexAtlasOffset : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_TexAtlasOffset, TavroEngine::ScriptBehaviour)
public:
    int32_t m_Partition_X = 1, m_Partition_Y = 1;
    int32_t m_Tex_ID = 0;
    bool m_X_Tex_Reverse = false, m_Y_Tex_Reverse = false;
    bool Alpha_Partition = false;
    int32_t m_Alpha_Partition_X = 1, m_Alpha_Partition_Y = 1;
    int32_t m_Alpha_Tex_ID = 0;
    bool m_X_AlphaTex_Reverse = false, m_Y_AlphaTex_Reverse = false;
    Obj<TavroEngine::Texture> base_change_tex;
    Obj<TavroEngine::Texture> mask_change_tex;
    bool mask_no_tex = false;

private:
    void Start();
    void OnDestroy();
    void Keep(const AtlasCellSteps& main, const AtlasCellSteps* mask);
    float m_AntialiasingCut = 0.024f;
    // The working values of the last mapping, main texture then mask (the mask's only with its own atlas); written at
    // start, never read back.
    float m_ScaleInside_X = 0, m_division_X = 0, m_offset_X_ID = 0, m_offset_pos_X = 0;
    float m_ScaleInside_Y = 0;
    int32_t m_Tex_ID_y = 0;
    float m_division_Y = 0;
    int32_t m_offset_Y_ID = 0;
    float m_offset_pos_Y = 0;
    float m_Alpha_ScaleInside_X = 0, m_Alpha_division_X = 0, m_Alpha_offset_X_ID = 0, m_Alpha_offset_pos_X = 0;
    float m_Alpha_ScaleInside_Y = 0;
    int32_t m_Alpha_Tex_ID_y = 0;
    float m_Alpha_division_Y = 0;
    int32_t m_Alpha_offset_Y_ID = 0;
    float m_Alpha_offset_pos_Y = 0;
};

class Eff_TexAtlasOffset3 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_TexAtlasOffset3, TavroEngine::ScriptBehaviour)
public:
    int32_t m_Partition_X = 1, m_Partition_Y = 1, m_Split_X = 1, m_Split_Y = 1;
    int32_t m_uvID_X = 0, m_uvID_Y = 0, m_Tex_ID = 0;
    bool m_X_Tex_Reverse = false, m_Y_Tex_Reverse = false;
    bool Alpha_Partition = false;
    int32_t m_Alpha_Partition_X = 1, m_Alpha_Partition_Y = 1, m_Alpha_Split_X = 1, m_Alpha_Split_Y = 1;
    int32_t m_Alpha_uvID_X = 0, m_Alpha_uvID_Y = 0, m_Alpha_Tex_ID = 0;
    bool m_X_AlphaTex_Reverse = false, m_Y_AlphaTex_Reverse = false;
    Obj<TavroEngine::Texture> base_change_tex;
    Obj<TavroEngine::Texture> mask_change_tex;
    bool mask_no_tex = false;
    float m_timeSpeed = 1.0f, m_AtimeSpeed = 1.0f;
    bool m_UVTrigger = false;
    int32_t m_CuvID = 0, m_Alpha_CuvID = 0;
    bool m_CuvID_Xtri = false, m_CuvID_Ytri = false, m_Alpha_CuvID_Xtri = false, m_Alpha_CuvID_Ytri = false;
    TavroEngine::Vector2 m_Partition = TavroEngine::Vector2(1, 1);
    TavroEngine::Vector2 m_Split = TavroEngine::Vector2(1, 1);
    TavroEngine::Vector2 m_Alpha_Partition = TavroEngine::Vector2(1, 1);
    TavroEngine::Vector2 m_Alpha_Split = TavroEngine::Vector2(1, 1);

    // (scale, offset) along x and y for a cell, a speed in cells per cycle and a cycle position t.
    static std::pair<float, float> TexOffX(int32_t pos, int32_t id, bool rev, int32_t idu, float t, int32_t split);
    static std::pair<float, float> TexOffY(int32_t pos, int32_t pos_x, int32_t id, bool rev, int32_t idv, float t,
                                           int32_t split);
    float Time() const { return time; }

private:
    void Start();
    void Update();
    void OnDestroy();
    float time = 0, Atime = 0;
};

class Eff_TexLoopUV : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_TexLoopUV, TavroEngine::ScriptBehaviour)
public:
    float OffsetTime_X = 0.1f, OffsetTime_Y = 0.1f;
    bool Alpha_Offset = false;
    float Alpha_OffsetTime_X = 0, Alpha_OffsetTime_Y = 0;
    TavroEngine::Vector2 Offset() const { return off; }

private:
    void Start();
    void Update();
    TavroEngine::Vector2 off, aloff;
    float time_X = 0, time_Y = 0, Alpha_time_X = 0, Alpha_time_Y = 0;
    float Reset_X = 0, Reset_Y = 0, Alpha_Reset_X = 0, Alpha_Reset_Y = 0;
};

class Eff_HomeBG_tileUV : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(Eff_HomeBG_tileUV, TavroEngine::ScriptBehaviour)
public:
    float OffsetTime_X = 0.1f, OffsetTime_Y = 0.1f;
    float ScaleMAX = 1.0f, ScaleMINI = 0.5f;
    float Life_time = 10.0f, FadeIn = 1.0f, FadeOut = 1.0f;
    float Alpha() const { return alpha; }

private:
    void Start();
    void Update();
    void OnDestroy();
    float X_Del_time = 0, Y_Del_time = 0;
    TavroEngine::Vector2 m_StartOffset;
    float m_StartOffset_X = 0, m_StartOffset_Y = 0, m_randomScale = 1;
    TavroEngine::Vector2 m_StartScaleR;
    float alpha = 0, time = 0, FadeIn_time = 0, FadeOut_time = 0, m_random = 0;
    TavroEngine::Color m_StartColor;
};
