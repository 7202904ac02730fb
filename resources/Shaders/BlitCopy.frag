in vec2 vUv;

uniform sampler2D _MainTex;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, vUv);
}
