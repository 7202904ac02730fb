// Meshes, sprites and line ribbons without lighting; vertex colours multiply the material's colour.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;

uniform vec4 _MainTex_ST;

out vec2 vUv;
out vec4 vColor;
out float vWorldY;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    vWorldY = world.y;
    gl_Position = _ViewProjection * world;
}
