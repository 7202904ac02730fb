// UI quads: canvas-space positions through the canvas's matrix; the rest passes to the fragments.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Local;
layout(location = 4) in vec4 a_Params;

uniform mat4 u_Matrix;

out highp vec2 v_UV;
out mediump vec4 v_Color;
out highp vec2 v_Local;
flat out mediump vec4 v_Params;

void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Local = a_Local;
    v_Params = a_Params;
    gl_Position = u_Matrix * vec4(a_Position, 1.0);
}
