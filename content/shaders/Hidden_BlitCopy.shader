Shader "Hidden/BlitCopy" {
Properties { _MainTex ("Texture", 2D) = "white" {} }
SubShader {
  Pass { ZWrite Off ZTest Always Cull Off Blend Off
    BindChannels { Bind "vertex", vertex Bind "texcoord", texcoord }
    SetTexture [_MainTex] { combine texture }
  }
}
}
