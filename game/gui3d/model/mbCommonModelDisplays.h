#pragma once

// The three single-model displays of "CommonModel2": a weapon and a bike, each fitted into an orthographic camera
// and turned by drags, and the character (costume), shown at a fixed size that does not turn. Each has its own
// setter of its kind, which the facade calls once the model's bundle is loaded: the same id does nothing, another
// builds the model (or drops it for None). The setters take the id by reference so that they hide, not override,
// the interface's: a call through iCommonModel2 reaches the base's setter, which does nothing, and only the facade,
// which knows the bundle is in, builds a model. Main thread only.

#include "game/gui3d/model/mbCommonModelBase.h"

class mbCommonModelWeapon : public mbCommonModelBase {
    TAVRO_SCRIPT_CLASS(mbCommonModelWeapon, mbCommonModelBase)
public:
    Tovrin1::GM::eWeapon m_weapon = Tovrin1::GM::eWeapon::None;

    void setWeapon(const Tovrin1::GM::eWeapon& id);
    using mbCommonModelBase::createObj;
    void createObj() override;

private:
    void Update() { updateTouch(); }
};

class mbCommonModelBike : public mbCommonModelBase {
    TAVRO_SCRIPT_CLASS(mbCommonModelBike, mbCommonModelBase)
public:
    Obj<TavroEngine::Texture> m_cubemap; // the reflection map (a cube texture) set in the scene
    Tovrin1::GM::eBike m_bike = Tovrin1::GM::eBike::None;

    void setBike(const Tovrin1::GM::eBike& id);
    using mbCommonModelBase::createObj;
    void createObj() override;

private:
    void Update() { updateTouch(); }
};

class mbCommonModelChara : public mbCommonModelBase {
    TAVRO_SCRIPT_CLASS(mbCommonModelChara, mbCommonModelBase)
public:
    Tovrin1::GM::eCharaId m_chara = Tovrin1::GM::eCharaId::None;

    void setChara(const Tovrin1::GM::eCharaId& id);
    using mbCommonModelBase::createObj;
    void createObj() override;
};
