Shader "Reference/Text" {
  Properties { _MainTex ("Font Texture", 2D) = "white" {} }
  SubShader { Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
    Pass { Lighting Off ZWrite Off ZTest Always Cull Off Blend SrcAlpha OneMinusSrcAlpha
      BindChannels { Bind "vertex", vertex Bind "color", color Bind "texcoord", texcoord }
      SetTexture [_MainTex] { combine primary, texture * primary }
    }
  }
}
