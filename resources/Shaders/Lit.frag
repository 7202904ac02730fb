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

float ShadowLight() {
    if (_ShadowParams.w < 0.5) return 1.0;
    vec3 p = vShadowPosition.xyz / vShadowPosition.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // 3 x 3 comparison taps, each filtered by the hardware: soft edges without blur passes.
    float lit = 0.0;
    float texel = _ShadowParams.x;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            lit += texture(_ShadowMap, vec3(p.xy + vec2(float(x), float(y)) * texel * 1.5, p.z - _ShadowParams.z));
        }
    }
    return mix(1.0, lit / 9.0, _ShadowParams.y);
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
