// One directional light with a soft shadow, hemisphere ambient, and the effects every lit material
// honours: the height mask "_Y" (crushed objects vanish below the rollers), the grey-out
// "_TransitionValue" towards "_BlendColor", the main colour's alpha, and the global spherical mask.
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPosition;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Y;
uniform float _TransitionValue;
uniform vec4 _BlendColor;
uniform float _Glossiness;
uniform sampler2DShadow _ShadowMap;

layout(location = 0) out vec4 fragColor;

// Taps on a Poisson disc, each filtered by the hardware comparison: soft edges in one pass.
const vec2 kDisc[12] = vec2[12](vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457),
                               vec2(-0.203, 0.621), vec2(0.962, -0.195), vec2(0.473, -0.480),
                               vec2(0.519, 0.767), vec2(0.185, -0.893), vec2(0.507, 0.064),
                               vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

float ShadowLight() {
    if (_ShadowParams.w < 0.5) return 1.0;
    vec3 p = vShadowPosition.xyz / vShadowPosition.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    float spread = _ShadowParams.x * 2.5;
    for (int i = 0; i < 12; ++i) {
        lit += texture(_ShadowMap, vec3(p.xy + kDisc[i] * spread, p.z - 0.0005));
    }
    return mix(1.0, lit / 12.0, _ShadowParams.y);
}

vec3 GreyOut(vec3 color, float amount) {
    float luminance = dot(color, vec3(0.299, 0.587, 0.114));
    return mix(color, vec3(luminance) * _BlendColor.rgb, clamp(amount, 0.0, 1.0));
}

void main() {
    if (vWorldPosition.y < _Y) discard;
    vec4 albedo = texture(_MainTex, vUv) * _Color;
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 l = normalize(-_LightDirection.xyz);
    // A little wrap keeps the side away from the light from going flat.
    float diffuse = max((dot(n, l) + 0.15) / 1.15, 0.0);
    float lit = ShadowLight();
    vec3 ambient = mix(_AmbientGround.rgb, _AmbientSky.rgb, n.y * 0.5 + 0.5);
    vec3 color = albedo.rgb * (ambient + _LightColor.rgb * diffuse * lit);
#ifdef SPECULAR
    vec3 v = normalize(_CameraPosition.xyz - vWorldPosition);
    vec3 h = normalize(l + v);
    float gloss = clamp(_Glossiness, 0.0, 1.0);
    float power = exp2(3.0 + gloss * 7.0);
    color += _LightColor.rgb * pow(max(dot(n, h), 0.0), power) * gloss * 0.5 * lit;
#endif
    // Soft rim from the sky, so silhouettes read against the ground.
    color += _AmbientSky.rgb * pow(1.0 - max(dot(n, normalize(_CameraPosition.xyz - vWorldPosition)), 0.0), 4.0) * 0.12;

    float grey = _TransitionValue;
    if (_GLOBALMaskRadius > 0.0) {
        float d = distance(vWorldPosition, _GLOBALMaskPosition.xyz);
        grey = max(grey, smoothstep(_GLOBALMaskRadius, _GLOBALMaskRadius + max(_GLOBALMaskSoftness, 1e-4), d));
    }
    fragColor = vec4(GreyOut(color, grey), albedo.a);
}
