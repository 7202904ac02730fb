// A triangle that covers the target; no vertex buffer.
uniform vec4 _MainTex_ST;

out vec2 vUv;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
