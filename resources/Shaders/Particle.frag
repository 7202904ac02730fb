in vec2 vCorner;
in vec4 vColor;

uniform vec4 _Color;

layout(location = 0) out vec4 fragColor;

void main() {
    // A round, soft-edged puff; no texture needed.
    float r = length(vCorner);
    float alpha = 1.0 - smoothstep(0.55, 1.0, r);
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb * _Color.rgb, vColor.a * _Color.a * alpha);
}
