in float vWorldY;

uniform float _Y;

layout(location = 0) out vec4 fragColor;

void main() {
    // What the height mask hides casts no shadow either.
    if (vWorldY < _Y) discard;
    fragColor = vec4(1.0);
}
