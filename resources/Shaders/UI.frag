// UI fragments by fill (vParams.x): 0 colour, 1 colour times the sprite, 2 a glyph from the
// distance-field atlas, its edge moved out by vParams.y (bold text, outlines). Colour and sprite quads
// may round their corners (radius in vParams.y, half size in vParams.zw, vLocal the offset from the
// centre).
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vParams;

uniform sampler2D _MainTex;
uniform sampler2D _GlyphAtlas;

layout(location = 0) out vec4 fragColor;

// The atlas's value on a glyph's outline.
const float kOnEdge = 160.0 / 255.0;

void main() {
    vec4 color = vColor;
    int fill = int(vParams.x + 0.5);
    if (fill == 2) {
        // Glyph coordinates are atlas pixels: the atlas may have grown since the quad was made.
        float d = texture(_GlyphAtlas, vUv / vec2(textureSize(_GlyphAtlas, 0))).r;
        float edge = kOnEdge - vParams.y;
        float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
        color.a *= smoothstep(edge - w, edge + w, d);
    } else {
        if (fill == 1) color *= texture(_MainTex, vUv);
        float r = vParams.y;
        if (r > 0.0) {
            vec2 q = abs(vLocal) - (vParams.zw - vec2(r));
            float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
            float aa = max(fwidth(dist), 1e-4);
            color.a *= clamp(0.5 - dist / aa, 0.0, 1.0);
        }
    }
    if (color.a <= 0.002) discard;
    fragColor = color;
}
