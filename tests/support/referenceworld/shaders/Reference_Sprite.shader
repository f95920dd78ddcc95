Shader "Reference/Sprite" {
  Properties { _MainTex ("Texture", 2D) = "white" {} }
  SubShader { Tags { "Queue" = "Transparent" }
    Pass {
      Cull Off ZTest Always ZWrite Off Blend SrcAlpha OneMinusSrcAlpha
      BindChannels { Bind "vertex", vertex Bind "color", color Bind "texcoord", texcoord }
      SetTexture [_MainTex] { combine texture * primary }
    }
  }
}
