/*
 * Keeps one shared label text object in a file-local reference and a table of screen part roots,
 * and builds single-colour planes with the system layer's object helpers. Until Setup has run,
 * label() gives null.
 */
#include "game/sys/cCommon.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTexObj.h"
#include "game/sys/cTextObj.h"

namespace Tovrin1::Common {

using Sys::eOriginIs;
using TavroEngine::Color;
using TavroEngine::GameObject;

namespace {
Ref<Sys::cTextObj> s_commonLabel;
} // namespace

void cCommon::Remove() {
    s_commonLabel = nullptr;
}
bool cCommon::IsSetup() {
    return s_commonLabel != nullptr;
}
Ref<Sys::cTextObj> cCommon::label() {
    return s_commonLabel;
}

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
    // The cast turns a negative value into a huge one, so a single comparison turns away both -1
    // and 4.
    if (size_t(part) < PART_COUNT)
        s_parts[size_t(part)] = obj;
}

void cCommonScreen::Remove() {
    // Taken by reference, so that DestroyObj gets the table's own slot and not a copy.
    for (Obj<GameObject>& part : s_parts)
        Sys::cMisc::DestroyObj(part);
}

} // namespace Tovrin1::Common
