// Depth from the light, for the shadow map.
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;

out float vWorldY;

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldY = world.y;
    gl_Position = _WorldToLightClip * world;
}
