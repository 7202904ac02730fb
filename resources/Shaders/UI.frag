// UI fragments by fill: 0 colour, 1 colour times the sprite, 2 a glyph from the distance-field atlas.
// Colour and sprite quads may round their corners (radius in v_Params.y, half size in v_Params.zw).
precision mediump float;

uniform sampler2D u_Sprite;
uniform sampler2D u_Atlas;

in highp vec2 v_UV;
in mediump vec4 v_Color;
in highp vec2 v_Local;
flat in mediump vec4 v_Params;

out vec4 o_Color;

// The atlas's value on a glyph's outline; emboldened glyphs take their edge a little further out.
const float kOnEdge = 160.0 / 255.0;
const float kEmbolden = 0.07;

void main() {
    vec4 color = v_Color;
    int fill = int(v_Params.x + 0.5);
    if (fill == 2) {
        // Glyph coordinates are atlas pixels: the atlas may have grown since the quad was made.
        float d = texture(u_Atlas, v_UV / vec2(textureSize(u_Atlas, 0))).r;
        float edge = kOnEdge - (v_Params.y > 0.5 ? kEmbolden : 0.0);
        float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
        color.a *= smoothstep(edge - w, edge + w, d);
    } else {
        if (fill == 1) color *= texture(u_Sprite, v_UV);
        float r = v_Params.y;
        if (r > 0.0) {
            highp vec2 q = abs(v_Local) - (v_Params.zw - vec2(r));
            highp float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
            float aa = max(fwidth(dist), 1e-4);
            color.a *= clamp(0.5 - dist / aa, 0.0, 1.0);
        }
    }
    if (color.a <= 0.002) discard;
    o_Color = color;
}
