/*
 * Picks atlas cells and scrolls textures by writing scale and offset to the renderer's material.
 * The atlas behaviours turn a cell number into scale and offset in Start, and the scrolling ones
 * advance clocks in Update and rewrite the offsets from them. Unless the mask has its own atlas or
 * speeds, it gets the main texture's values; the home tile instead moves its mask alone and fades
 * the material colour. A behaviour without a renderer writes nothing to a material. OnDestroy,
 * where a class has it, destroys the material instances.
 */
#include "game/effects/TexUVEffects.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::Material;
using TavroEngine::Renderer;
using TavroEngine::Vector2;

namespace {

// Built on first use and then reused, so the per-frame updates do not create the string again.
const System::String& MaskTex() {
    static const System::String s(u"_MaskTex");
    return s;
}
const System::String& MainTex() {
    static const System::String s(u"_MainTex");
    return s;
}

// The atlas row of cell n: ((n div P) + Q (n mod Q)) mod Q, which is (n div P) mod Q.
int32_t RowOf(int32_t columns, int32_t rows, int32_t n) {
    // These are integer divisions, so both counts must be non-zero. An id past the last cell wraps
    // to the top: with 4 columns and 2 rows, id 9 gives (2 + 2 * 1) mod 2 = row 0.
    return ((n / columns) + rows * (n % rows)) % rows;
}

AtlasCell CellOf(const AtlasCellSteps& s) {
    AtlasCell cell;
    cell.scale = Vector2(s.scaleInsideX, s.scaleInsideY);
    cell.offset = Vector2(s.offsetPosX, s.offsetPosY);
    return cell;
}

void SetCell(const Obj<Material>& m, const System::String& texture, const AtlasCell& cell) {
    m->SetTextureScale(texture, cell.scale);
    m->SetTextureOffset(texture, cell.offset);
}

// Texture replacements shared by the atlas behaviours; `clearAfterReplace` lets mask_no_tex clear a replaced mask.
void ReplaceTextures(const Obj<Material>& m, const Obj<TavroEngine::Texture>& base,
                     const Obj<TavroEngine::Texture>& mask, bool noMask, bool clearAfterReplace) {
    if (base != nullptr)
        m->set_mainTexture(base);
    if (mask != nullptr)
        m->SetTexture(MaskTex(), mask);
    // This runs after the mask replacement, so with clearAfterReplace the clearing wins over a
    // mask set just above; without it, a given replacement mask wins over noMask.
    if (noMask && (mask == nullptr || clearAfterReplace))
        m->SetTexture(MaskTex(), nullptr);
}

// Every per-renderer material copy of the renderer is destroyed.
void DestroyMaterialCopies(const Obj<Renderer>& renderer) {
    if (renderer == nullptr)
        return;
    // The array is held for the loop: a range over a temporary's contents would outlive it.
    const auto copies = renderer->materials();
    for (const Obj<Material>& m : *copies)
        if (m != nullptr)
            TavroEngine::Object::Destroy(m);
}

} // namespace

// Cell 5 of a 4 by 2 atlas with cut 0.024 and no mirroring is column 1, row 1. The cell measures
// 0.25 by 0.5, the scale becomes (0.244, 0.488), and the offset becomes (0.25 + 0.003, 0 + 0.006),
// which trims half the cut from each side.
AtlasCellSteps AtlasCellStepsOf(int32_t columns, int32_t rows, int32_t n, bool mirrorX, bool mirrorY, float cut) {
    AtlasCellSteps s;
    s.divisionX = 1.0f / float(columns);
    s.divisionY = 1.0f / float(rows);
    const float w = s.divisionX, h = s.divisionY;
    // Subtracting the floored quotient keeps the column in range for negative ids too: -1 with 4
    // columns gives 3.
    s.offsetXID = float(n) - float(columns) * std::floor(float(n) / float(columns));
    s.texIDY = n / columns;
    s.offsetYID = RowOf(columns, rows, n);
    s.scaleInsideX = (w - w * cut) * (mirrorX ? -1.0f : 1.0f);
    s.scaleInsideY = (h - h * cut) * (mirrorY ? -1.0f : 1.0f);
    // A mirrored axis has a negative scale and reads backwards, so its offset starts one whole
    // cell further on.
    s.offsetPosX = w * s.offsetXID + (mirrorX ? w : 0.0f) + w * cut / 2;
    // Rows count down from the top while the texture's v axis counts up from the bottom, hence 1
    // minus the row's lower edge: row 0 of 2 starts at 0.5.
    s.offsetPosY = 1 - h * float(s.offsetYID + 1) + (mirrorY ? h : 0.0f) + h * cut / 2;
    return s;
}

AtlasCell AtlasCellOf(int32_t columns, int32_t rows, int32_t n, bool mirrorX, bool mirrorY, float cut) {
    return CellOf(AtlasCellStepsOf(columns, rows, n, mirrorX, mirrorY, cut));
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_TexAtlasOffset, "", "Tovrin1.dll") {
    klass.Fields<&Eff_TexAtlasOffset::m_Partition_X, &Eff_TexAtlasOffset::m_Partition_Y, &Eff_TexAtlasOffset::m_Tex_ID,
                 &Eff_TexAtlasOffset::m_X_Tex_Reverse, &Eff_TexAtlasOffset::m_Y_Tex_Reverse,
                 &Eff_TexAtlasOffset::Alpha_Partition, &Eff_TexAtlasOffset::m_Alpha_Partition_X,
                 &Eff_TexAtlasOffset::m_Alpha_Partition_Y, &Eff_TexAtlasOffset::m_Alpha_Tex_ID,
                 &Eff_TexAtlasOffset::m_X_AlphaTex_Reverse, &Eff_TexAtlasOffset::m_Y_AlphaTex_Reverse,
                 &Eff_TexAtlasOffset::base_change_tex, &Eff_TexAtlasOffset::mask_change_tex,
                 &Eff_TexAtlasOffset::mask_no_tex>();
}

void Eff_TexAtlasOffset::Start() {
    const Obj<Renderer> r = GetComponent<Renderer>();
    if (r == nullptr)
        return;
    const Obj<Material> m = r->material();
    ReplaceTextures(m, base_change_tex, mask_change_tex, mask_no_tex, false);
    // The texture replacements above still apply when a count is not positive; only the cell
    // mapping is skipped, which also avoids dividing by zero.
    if (m_Partition_X <= 0 || m_Partition_Y <= 0 ||
        (Alpha_Partition && (m_Alpha_Partition_X <= 0 || m_Alpha_Partition_Y <= 0)))
        return;
    const AtlasCellSteps main =
        AtlasCellStepsOf(m_Partition_X, m_Partition_Y, m_Tex_ID, m_X_Tex_Reverse, m_Y_Tex_Reverse, m_AntialiasingCut);
    const AtlasCellSteps mask = Alpha_Partition
                                    ? AtlasCellStepsOf(m_Alpha_Partition_X, m_Alpha_Partition_Y, m_Alpha_Tex_ID,
                                                       m_X_AlphaTex_Reverse, m_Y_AlphaTex_Reverse, m_AntialiasingCut)
                                    : main;
    // A null mask leaves the m_Alpha_ working values untouched, although the mask texture itself
    // is given the main cell.
    Keep(main, Alpha_Partition ? &mask : nullptr);
    SetCell(m, MainTex(), CellOf(main));
    SetCell(m, MaskTex(), CellOf(mask));
}

void Eff_TexAtlasOffset::Keep(const AtlasCellSteps& main, const AtlasCellSteps* mask) {
    m_ScaleInside_X = main.scaleInsideX;
    m_division_X = main.divisionX;
    m_offset_X_ID = main.offsetXID;
    m_offset_pos_X = main.offsetPosX;
    m_ScaleInside_Y = main.scaleInsideY;
    m_Tex_ID_y = main.texIDY;
    m_division_Y = main.divisionY;
    m_offset_Y_ID = main.offsetYID;
    m_offset_pos_Y = main.offsetPosY;
    if (mask == nullptr)
        return;
    m_Alpha_ScaleInside_X = mask->scaleInsideX;
    m_Alpha_division_X = mask->divisionX;
    m_Alpha_offset_X_ID = mask->offsetXID;
    m_Alpha_offset_pos_X = mask->offsetPosX;
    m_Alpha_ScaleInside_Y = mask->scaleInsideY;
    m_Alpha_Tex_ID_y = mask->texIDY;
    m_Alpha_division_Y = mask->divisionY;
    m_Alpha_offset_Y_ID = mask->offsetYID;
    m_Alpha_offset_pos_Y = mask->offsetPosY;
}

void Eff_TexAtlasOffset::OnDestroy() {
    DestroyMaterialCopies(GetComponent<Renderer>());
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_TexAtlasOffset3, "", "Tovrin1.dll") {
    klass.Fields<
        &Eff_TexAtlasOffset3::m_Partition_X, &Eff_TexAtlasOffset3::m_Partition_Y, &Eff_TexAtlasOffset3::m_Split_X,
        &Eff_TexAtlasOffset3::m_Split_Y, &Eff_TexAtlasOffset3::m_uvID_X, &Eff_TexAtlasOffset3::m_uvID_Y,
        &Eff_TexAtlasOffset3::m_Tex_ID, &Eff_TexAtlasOffset3::m_X_Tex_Reverse, &Eff_TexAtlasOffset3::m_Y_Tex_Reverse,
        &Eff_TexAtlasOffset3::Alpha_Partition, &Eff_TexAtlasOffset3::m_Alpha_Partition_X,
        &Eff_TexAtlasOffset3::m_Alpha_Partition_Y, &Eff_TexAtlasOffset3::m_Alpha_Split_X,
        &Eff_TexAtlasOffset3::m_Alpha_Split_Y, &Eff_TexAtlasOffset3::m_Alpha_uvID_X,
        &Eff_TexAtlasOffset3::m_Alpha_uvID_Y, &Eff_TexAtlasOffset3::m_Alpha_Tex_ID,
        &Eff_TexAtlasOffset3::m_X_AlphaTex_Reverse, &Eff_TexAtlasOffset3::m_Y_AlphaTex_Reverse,
        &Eff_TexAtlasOffset3::base_change_tex, &Eff_TexAtlasOffset3::mask_change_tex, &Eff_TexAtlasOffset3::mask_no_tex,
        &Eff_TexAtlasOffset3::m_timeSpeed, &Eff_TexAtlasOffset3::m_AtimeSpeed, &Eff_TexAtlasOffset3::m_UVTrigger,
        &Eff_TexAtlasOffset3::m_CuvID, &Eff_TexAtlasOffset3::m_Alpha_CuvID, &Eff_TexAtlasOffset3::m_CuvID_Xtri,
        &Eff_TexAtlasOffset3::m_CuvID_Ytri, &Eff_TexAtlasOffset3::m_Alpha_CuvID_Xtri,
        &Eff_TexAtlasOffset3::m_Alpha_CuvID_Ytri, &Eff_TexAtlasOffset3::m_Partition, &Eff_TexAtlasOffset3::m_Split,
        &Eff_TexAtlasOffset3::m_Alpha_Partition, &Eff_TexAtlasOffset3::m_Alpha_Split>();
}

// The column moves from id by t * idu cells and wraps around the atlas width. With 4 columns, id
// 3, idu 2 and t 0.75 it is 4.5, wrapped to 0.5, so the offset is 0.003 + 0.125 = 0.128. A split
// of 2 halves the scale and so shows half a cell; the offset does not depend on it.
std::pair<float, float> Eff_TexAtlasOffset3::TexOffX(int32_t pos, int32_t id, bool rev, int32_t idu, float t,
                                                     int32_t split) {
    const float f = float(id) + t * float(idu);
    const float w = 1.0f / float(pos);
    const float scale = (w - w * 0.024f) * (rev ? -1.0f : 1.0f) / float(split);
    const float offset = w * 0.012f + (rev ? w : 0.0f) + w * (f - float(pos) * std::floor(f / float(pos)));
    return {scale, offset};
}

std::pair<float, float> Eff_TexAtlasOffset3::TexOffY(int32_t pos, int32_t pos_x, int32_t id, bool rev, int32_t idv,
                                                     float t, int32_t split) {
    const int32_t r = RowOf(pos_x, pos, id);
    const float h = 1.0f / float(pos);
    float o = t * h * float(idv) + h * 0.012f + (rev ? h : 0.0f) + 1 - h * float(r + 1);
    const float scale = (h - h * 0.024f) * (rev ? -1.0f : 1.0f) / float(split);
    // Scrolling down can take the offset below 0, and one whole texture is then added: the lower
    // of 2 rows with idv -1 and t 0.5 gives -0.244, which becomes 0.756. Values above 1 are
    // returned as they are.
    if (o < 0)
        o += 1;
    return {scale, o};
}

void Eff_TexAtlasOffset3::Start() {
    // A non-zero vector component replaces the integer field, truncated towards zero. The vectors
    // default to 1, so an integer setting survives only where its component has been set to 0.
    const auto take = [](float v, int32_t& field) {
        if (v != 0)
            field = int32_t(v);
    };
    take(m_Partition.x, m_Partition_X);
    take(m_Partition.y, m_Partition_Y);
    take(m_Split.x, m_Split_X);
    take(m_Split.y, m_Split_Y);
    take(m_Alpha_Partition.x, m_Alpha_Partition_X);
    take(m_Alpha_Partition.y, m_Alpha_Partition_Y);
    take(m_Alpha_Split.x, m_Alpha_Split_X);
    take(m_Alpha_Split.y, m_Alpha_Split_Y);
    // One combined id is routed to a single axis, and x wins when both flags are set: m_CuvID 3
    // with both flags gives x 3 and y 0. With both ids 0 the separately set main speeds stay.
    if (m_CuvID != 0 || m_Alpha_CuvID != 0) {
        m_uvID_X = m_CuvID_Xtri ? m_CuvID : 0;
        m_uvID_Y = !m_CuvID_Xtri && m_CuvID_Ytri ? m_CuvID : 0;
    }
    // The mask speeds have no such condition: they are derived afresh, so values set directly in
    // these two fields do not last.
    m_Alpha_uvID_X = m_Alpha_CuvID_Xtri ? m_Alpha_CuvID : 0;
    m_Alpha_uvID_Y = !m_Alpha_CuvID_Xtri && m_Alpha_CuvID_Ytri ? m_Alpha_CuvID : 0;
    const Obj<Renderer> r = GetComponent<Renderer>();
    if (r == nullptr)
        return;
    const Obj<Material> m = r->material();
    ReplaceTextures(m, base_change_tex, mask_change_tex, mask_no_tex, true);
    // The trigger is raised here but not lowered, so one switched on in the settings stays on.
    if (m_uvID_X + m_uvID_Y != 0 || m_Alpha_uvID_X + m_Alpha_uvID_Y != 0)
        m_UVTrigger = true;
    const auto x = TexOffX(m_Partition_X, m_Tex_ID, m_X_Tex_Reverse, 0, 0, m_Split_X);
    const auto y = TexOffY(m_Partition_Y, m_Partition_X, m_Tex_ID, m_Y_Tex_Reverse, 0, 0, m_Split_Y);
    m->SetTextureScale(MainTex(), Vector2(x.first, y.first));
    m->SetTextureOffset(MainTex(), Vector2(x.second, y.second));
    if (Alpha_Partition) {
        const auto ax = TexOffX(m_Alpha_Partition_X, m_Alpha_Tex_ID, m_X_AlphaTex_Reverse, 0, 0, m_Alpha_Split_X);
        const auto ay = TexOffY(m_Alpha_Partition_Y, m_Alpha_Partition_X, m_Alpha_Tex_ID, m_Y_AlphaTex_Reverse, 0, 0,
                                m_Alpha_Split_Y);
        m->SetTextureScale(MaskTex(), Vector2(ax.first, ay.first));
        m->SetTextureOffset(MaskTex(), Vector2(ax.second, ay.second));
    } else {
        m->SetTextureScale(MaskTex(), Vector2(x.first, y.first));
        m->SetTextureOffset(MaskTex(), Vector2(x.second, y.second));
    }
}

void Eff_TexAtlasOffset3::Update() {
    if (!m_UVTrigger)
        return;
    const float dt = TavroEngine::Time::deltaTime();
    time += dt * m_timeSpeed;
    Atime += dt * m_AtimeSpeed;
    // A clock that leaves the range from 0 up to 1 restarts at the end its speed comes from, and
    // the overshoot is dropped: 1.01 becomes 0 when running forwards, -0.01 becomes 1 when running
    // backwards. The negated test also catches NaN.
    const auto wrap = [](float& clock, float speed) {
        if (!(clock >= 0 && clock < 1))
            clock = speed >= 0 ? 0.0f : 1.0f;
    };
    wrap(time, m_timeSpeed);
    wrap(Atime, m_AtimeSpeed);
    const Obj<Renderer> r = GetComponent<Renderer>();
    if (r == nullptr)
        return;
    const Obj<Material> m = r->material();
    // Only offsets are rewritten per frame; the scales written by Start still hold.
    const Vector2 main(
        TexOffX(m_Partition_X, m_Tex_ID, m_X_Tex_Reverse, m_uvID_X, time, m_Split_X).second,
        TexOffY(m_Partition_Y, m_Partition_X, m_Tex_ID, m_Y_Tex_Reverse, m_uvID_Y, time, m_Split_Y).second);
    m->SetTextureOffset(MainTex(), main);
    if (Alpha_Partition)
        m->SetTextureOffset(MaskTex(), Vector2(TexOffX(m_Alpha_Partition_X, m_Alpha_Tex_ID, m_X_AlphaTex_Reverse,
                                                       m_Alpha_uvID_X, Atime, m_Alpha_Split_X)
                                                   .second,
                                               TexOffY(m_Alpha_Partition_Y, m_Alpha_Partition_X, m_Alpha_Tex_ID,
                                                       m_Y_AlphaTex_Reverse, m_Alpha_uvID_Y, Atime, m_Alpha_Split_Y)
                                                   .second));
    else
        m->SetTextureOffset(MaskTex(), main);
}

void Eff_TexAtlasOffset3::OnDestroy() {
    DestroyMaterialCopies(GetComponent<Renderer>());
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_TexLoopUV, "", "Tovrin1.dll") {
    klass.Fields<&Eff_TexLoopUV::OffsetTime_X, &Eff_TexLoopUV::OffsetTime_Y, &Eff_TexLoopUV::Alpha_Offset,
                 &Eff_TexLoopUV::Alpha_OffsetTime_X, &Eff_TexLoopUV::Alpha_OffsetTime_Y>();
}

void Eff_TexLoopUV::Start() {
    // The period is the time to scroll one full texture, 10 seconds at speed 0.1. It is computed
    // once, so a speed changed later keeps its old period. The quotient for a zero speed goes
    // unused, since Update skips that channel.
    Reset_X = 1 / OffsetTime_X;
    Reset_Y = 1 / OffsetTime_Y;
    Alpha_Reset_X = 1 / Alpha_OffsetTime_X;
    Alpha_Reset_Y = 1 / Alpha_OffsetTime_Y;
}

void Eff_TexLoopUV::Update() {
    const float dt = TavroEngine::Time::deltaTime();
    const auto channel = [dt](float speed, float& clock, float period, float& offset) {
        if (speed == 0)
            return;
        // Stepping the clock by one period keeps the overshoot. At speed 0.1 a clock of 10.05
        // gives offset 1.005 and goes on from 0.05. A negative speed has a negative period: at
        // -0.1 a clock of 0.02 gives -0.002 and moves to -9.98, from where the offset runs down
        // from about 1.
        clock += dt;
        offset = clock * speed;
        if (offset >= 1)
            clock -= period;
        else if (offset <= 0)
            clock += period;
    };
    channel(OffsetTime_X, time_X, Reset_X, off.x);
    channel(OffsetTime_Y, time_Y, Reset_Y, off.y);
    if (Alpha_Offset) {
        channel(Alpha_OffsetTime_X, Alpha_time_X, Alpha_Reset_X, aloff.x);
        channel(Alpha_OffsetTime_Y, Alpha_time_Y, Alpha_Reset_Y, aloff.y);
    }
    const Obj<Renderer> r = GetComponent<Renderer>();
    if (r == nullptr)
        return;
    const Obj<Material> m = r->material();
    m->SetTextureOffset(MainTex(), off);
    m->SetTextureOffset(MaskTex(), Alpha_Offset ? aloff : off);
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_HomeBG_tileUV, "", "Tovrin1.dll") {
    klass.Fields<&Eff_HomeBG_tileUV::OffsetTime_X, &Eff_HomeBG_tileUV::OffsetTime_Y, &Eff_HomeBG_tileUV::ScaleMAX,
                 &Eff_HomeBG_tileUV::ScaleMINI, &Eff_HomeBG_tileUV::Life_time, &Eff_HomeBG_tileUV::FadeIn,
                 &Eff_HomeBG_tileUV::FadeOut>();
}

void Eff_HomeBG_tileUV::Start() {
    const Obj<Renderer> r = GetComponent<Renderer>();
    if (r == nullptr)
        return;
    const Obj<Material> m = r->material();
    m_StartOffset = m->GetTextureOffset(MainTex());
    m_StartOffset_X = m_StartOffset.x;
    m_StartOffset_Y = m_StartOffset.y;
    m_randomScale = TavroEngine::Random::Range(ScaleMINI, ScaleMAX);
    m_StartScaleR = Vector2(m_randomScale, m_randomScale);
    m->SetTextureScale(MaskTex(), m_StartScaleR);
    // The colour has to be saved before it is cleared, because Update scales this saved value to
    // fade the tile in.
    m_StartColor = m->color();
    m->SetColor(System::String(u"_Color"), TavroEngine::Color::clear());
    m_random = TavroEngine::Random::Range(0.0f, 1.0f);
}

void Eff_HomeBG_tileUV::Update() {
    const float dt = TavroEngine::Time::deltaTime();
    X_Del_time += dt;
    Y_Del_time += dt;
    Vector2 offset(OffsetTime_X * X_Del_time + m_StartOffset.x + m_random,
                   OffsetTime_Y * Y_Del_time + m_StartOffset.y + m_random);
    // Only the elapsed time restarts, after this frame's offset has been computed. With speed 0.1,
    // start 0 and m_random 0.4 the axis runs from 0.4 to 1 in 6 seconds and then begins at 0.4
    // again.
    if (offset.x >= 1)
        X_Del_time = 0;
    if (offset.y >= 1)
        Y_Del_time = 0;
    const Obj<Renderer> r = GetComponent<Renderer>();
    const Obj<Material> m = r != nullptr ? r->material() : nullptr;
    if (m != nullptr)
        m->SetTextureOffset(MaskTex(), offset);
    FadeIn_time = 1 / FadeIn;
    FadeOut_time = 1 / FadeOut;
    // The fade step runs twice a frame, so the life runs at twice the frame time's rate.
    for (int32_t step = 0; step < 2; ++step) {
        // Because of the two steps, a Life_time of 10 is used up after 5 seconds of frame time.
        time += dt;
        alpha = time * FadeIn_time;
        if (alpha >= 1) {
            alpha = 1;
            if (time >= Life_time - FadeOut) {
                // The fade-out is reached only once the fade-in is complete. With Life_time 10 and
                // FadeOut 1, time 9.5 gives (10 - 1 - 9.5) * 1 + 1 = 0.5, and the value reaches 0
                // at time 10.
                alpha = (Life_time - FadeOut - time) * FadeOut_time + 1;
                if (time >= Life_time)
                    TavroEngine::Object::Destroy(gameObject());
            }
        }
    }
    if (m != nullptr)
        m->SetColor(System::String(u"_Color"), m_StartColor * alpha);
}

// The tile fades only its renderer's first material, so that instance is the one it owns (the atlas behaviours own
// an instance of every slot).
void Eff_HomeBG_tileUV::OnDestroy() {
    const Obj<Renderer> r = GetComponent<Renderer>();
    if (r == nullptr)
        return;
    if (const Obj<Material> m = r->material(); m != nullptr)
        TavroEngine::Object::Destroy(m);
    // The slot is emptied so that the renderer does not keep pointing at the destroyed material.
    r->set_material(nullptr);
}
