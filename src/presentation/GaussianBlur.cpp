/*
 * Blurs between the source and one temporary target, then copies the result to the destination.
 * Start has to find the shader first; without its two materials OnRenderImage passes the picture
 * on unchanged.
 */
#include "presentation/GaussianBlur.h"

#include "core/TypeRegistry.h"
#include "io/Log.h"
#include "render/Material.h"
#include "render/RenderTexture.h"
#include "render/Shader.h"

namespace crusher {

void GaussianBlur::Start() {
    const ShaderRef found = Shader::Find(shader);
    if (!found) {
        Log::Error("GaussianBlur: no shader named \"" + shader + "\"; the picture stays sharp");
        enabled(false);
        return;
    }
    material = std::make_shared<Material>(found);
    copy_ = std::make_shared<Material>("Hidden/BlitCopy");
}

void GaussianBlur::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (!material || !copy_) {
        RenderTexture::Blit(source, destination);
        return;
    }
    material->SetFloat("_BlurSize", blurSize);
    const RenderTextureRef temporary =
        RenderTexture::GetTemporary(source.width(), source.height(), source.depth());
    // Pass 0 fills the temporary and pass 1 writes back into the source, so each round blurs the
    // previous result further. Two rounds make four blits; zero or fewer leave the picture sharp.
    for (int i = 0; i < blurTimes; ++i) {
        RenderTexture::Blit(source, *temporary, *material, 0);
        RenderTexture::Blit(*temporary, source, *material, 1);
    }
    // Through the copy shader, so the copy happens where the picture is: on the GPU when one draws.
    RenderTexture::Blit(source, destination, *copy_);
    // The early return above comes before the temporary is taken, so this one release is enough.
    RenderTexture::ReleaseTemporary(temporary);
}

void GaussianBlur::Reflect(TypeBuilder<GaussianBlur>& type) {
    type.Field("shader", &GaussianBlur::shader)
        .Field("blurTimes", &GaussianBlur::blurTimes)
        .Field("blurSize", &GaussianBlur::blurSize);
}

}  // namespace crusher
