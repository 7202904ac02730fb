in vec2 vUv;
in vec4 vColor;
in float vWorldY;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Y;
uniform float _TransitionValue;
uniform vec4 _BlendColor;

layout(location = 0) out vec4 fragColor;

void main() {
    if (vWorldY < _Y) discard;
    vec4 color = texture(_MainTex, vUv) * _Color * vColor;
    float luminance = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, vec3(luminance) * _BlendColor.rgb, clamp(_TransitionValue, 0.0, 1.0));
#ifdef ALPHA_TEST
    if (color.a < 0.5) discard;
#endif
    fragColor = color;
}
