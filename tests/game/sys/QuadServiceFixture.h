#pragma once

// The 2D layer's quad service for a test that makes quads (a fade plane, a white flash): the layer's shader under the
// name the content ships it with (its passes do not matter to these tests) and the quad service over it, both gone
// when the holder goes.

#include <gtest/gtest.h>

#include "engine/shaders/ScriptMapper.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/sys/cTexObj.h"

class QuadService {
public:
    QuadService() {
        m_Shader = ::Shader::CreateShaderFromText(
            "Shader \"GUI3D/Alpha Blend Back\" { Properties { _MainTex (\"Texture\", 2D) = \"white\" {} "
            "_Color (\"Color\", Color) = (1,1,1,1) } SubShader { Pass { } } }");
        EXPECT_NE(m_Shader, nullptr);
        if (m_Shader != nullptr)
            GetScriptMapper().AddShader(m_Shader);
        Tovrin1::Sys::cTexObj::Setup();
    }
    ~QuadService() {
        Tovrin1::Sys::cTexObj::Remove();
        if (m_Shader != nullptr) {
            GetScriptMapper().RemoveShader(m_Shader);
            DestroySingleObject(m_Shader);
        }
    }
    QuadService(const QuadService&) = delete;
    QuadService& operator=(const QuadService&) = delete;

private:
    ::Shader* m_Shader = nullptr;
};
