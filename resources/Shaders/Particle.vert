// Particles as quads that face the camera, one instance per particle: centre and size, then colour.
layout(location = 0) in vec2 aCorner;
layout(location = 4) in vec4 aCenterSize;
layout(location = 5) in vec4 aColor;

out vec2 vCorner;
out vec4 vColor;

void main() {
    vec3 world = aCenterSize.xyz + (_CameraRight.xyz * aCorner.x + _CameraUp.xyz * aCorner.y) * aCenterSize.w * 0.5;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = _ViewProjection * vec4(world, 1.0);
}
