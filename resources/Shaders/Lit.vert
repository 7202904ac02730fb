// Meshes lit by the directional light: drawn instanced, one model matrix per instance.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in mat4 aModel;

uniform vec4 _MainTex_ST;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPosition;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    // The inverse transpose keeps normals upright under non-uniform scale (squashed objects).
    vNormal = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    // Pushed out along the normal by about a shadow texel, so a surface does not shadow itself in stripes.
    vShadowPosition = _WorldToShadow * vec4(world.xyz + vNormal * _ShadowParams.z, 1.0);
    gl_Position = _ViewProjection * world;
}
