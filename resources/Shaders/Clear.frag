uniform vec4 _Color;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = _Color;
}
