#pragma once

// What a menu screen may do with the model display it is shown (mbCommonModel2::getScript): show or hide it, reach
// its camera, model and rotation objects, hand it a model id and move it to another render layer. A plain C++
// interface (no script object), implemented by mbCommonModelBase. Main thread only.

#include "engine/script/Obj.h"
#include "game/model/cGM.h"

#include <cstdint>

namespace TavroEngine {
class Camera;
class GameObject;
} // namespace TavroEngine

namespace Tovrin1::Common {

class iCommonModel2 {
public:
    virtual void setVisible(bool f) = 0;
    virtual Obj<TavroEngine::Camera> getLocalCamera() = 0;
    virtual Obj<TavroEngine::GameObject> getLocalObj() = 0;
    virtual Obj<TavroEngine::GameObject> getLocalRotObj() = 0;
    virtual void setChara(Tovrin1::GM::eCharaId id) = 0;
    virtual void setWeapon(Tovrin1::GM::eWeapon id) = 0;
    virtual void setBike(Tovrin1::GM::eBike id) = 0;
    virtual void setLayer(int32_t layer) = 0;

protected:
    ~iCommonModel2() = default;
};

} // namespace Tovrin1::Common
