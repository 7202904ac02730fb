// One direction of a separable nine-tap Gaussian: pass 0 blurs across, pass 1 down.
in vec2 vUv;

uniform sampler2D _MainTex;
uniform float _BlurSize;

layout(location = 0) out vec4 fragColor;

void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
#ifdef VERTICAL
    vec2 step = vec2(0.0, texel.y) * _BlurSize;
#else
    vec2 step = vec2(texel.x, 0.0) * _BlurSize;
#endif
    vec4 sum = texture(_MainTex, vUv) * 0.2270270270;
    sum += (texture(_MainTex, vUv + step * 1.3846153846) + texture(_MainTex, vUv - step * 1.3846153846)) * 0.3162162162;
    sum += (texture(_MainTex, vUv + step * 3.2307692308) + texture(_MainTex, vUv - step * 3.2307692308)) * 0.0702702703;
    fragColor = sum;
}
