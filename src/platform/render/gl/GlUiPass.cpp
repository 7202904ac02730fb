#include "render/gl/GlUiPass.h"

namespace crusher::gl {

// Placeholder until the UI drawing lands: draws nothing.
GlUiPass::GlUiPass() = default;
GlUiPass::~GlUiPass() = default;

void GlUiPass::DrawWorldCanvases(Scene&, const Camera&, const Matrix4&) {
    drawCalls_ = 0;
}

void GlUiPass::DrawScreenCanvases(Scene&, int, int) {
    drawCalls_ = 0;
}

}  // namespace crusher::gl
