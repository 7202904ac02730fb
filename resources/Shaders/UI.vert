// UI quads: canvas-space (or world-space) positions through one matrix; the rest passes to the fragments.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aParams;

uniform mat4 _UiMatrix;

out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vParams;

void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vParams = aParams;
    gl_Position = _UiMatrix * vec4(aPosition, 1.0);
}
