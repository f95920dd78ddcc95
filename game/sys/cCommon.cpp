#include "game/sys/cCommon.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTexObj.h"
#include "game/sys/cTextObj.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Common {

using Sys::eOriginIs;
using TavroEngine::Color;
using TavroEngine::GameObject;

namespace {
Ref<Sys::cTextObj> s_commonLabel;
} // namespace

void cCommon::Remove() { s_commonLabel = nullptr; }
bool cCommon::IsSetup() { return s_commonLabel != nullptr; }
Ref<Sys::cTextObj> cCommon::label() { return s_commonLabel; }

void cCommon::Setup() {
    if (s_commonLabel != nullptr)
        return;
    Sys::cTextObjParam param;
    param.fontSize = LABEL_FONT_SIZE;
    param.align = BitmapFont::Align::CENTER;
    s_commonLabel = MakeRef<Sys::cTextObj>(param);
}

Obj<GameObject> cCommon::GenColorPlane(float wid, float hei, Color color, eOriginIs originIs) {
    Obj<GameObject> obj = Sys::cObjUtil::GenerateColorPlane(wid, hei, originIs);
    Sys::cMisc::SetSharedMaterialColor(obj, color);
    obj->AddComponent<mbTexObj>()->set_destroyMaterial(true);
    return obj;
}

void cCommonScreen::Regist(ePart part, const Obj<GameObject>& obj) {
    if (size_t(part) < PART_COUNT)
        s_parts[size_t(part)] = obj;
}

void cCommonScreen::Remove() {
    for (Obj<GameObject>& part : s_parts)
        Sys::cMisc::DestroyObj(part);
}

Obj<GameObject> cCommonButton::GenerateObj(const std::string& text, int32_t w, dTapCB cb) {
    cCommon::Setup();
    Obj<GameObject> label = cCommon::label()->GenerateObj(System::String::FromUTF8(text), eOriginIs::CENTER);
    if (w <= 0) {
        // Without the font there is no label to measure: the narrowest button.
        const float textWid = label != nullptr ? cCommon::label()->textWid() : 0;
        w = std::max(MIN_WIDTH, int32_t(std::ceil(textWid)) + 2 * PADDING);
    }
    width = w;
    Obj<GameObject> obj = cCommon::GenColorPlane(float(w), float(HEIGHT), Color(0.15f, 0.3f, 0.55f, 1), eOriginIs::CENTER);
    obj->set_name(System::String(u"CommonButton"));
    if (label != nullptr)
        Sys::cMisc::SetChild(label, 0, 0, LABEL_Z, obj);
    Sys::cButtonReceiver::Regist(obj, [cb = std::move(cb)](Sys::cButtonInfo& info) {
        if (info.m_stat == Sys::eButtonStat::TAP && cb)
            cb(info.m_obj);
        return true;
    });
    return obj;
}

} // namespace Tovrin1::Common
