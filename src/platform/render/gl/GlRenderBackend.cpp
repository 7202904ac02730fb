/*
 * Turns a scene into GL draws, once per frame. Render gathers the active renderers, a light and
 * the cameras into shared lists, lets each camera cull and queue from them, and finishes with the
 * screen canvases and the copy to the window. Within a camera the order matters: Queue fills the
 * opaque and transparent lists and the instance buffer, DrawShadows reads the opaque list and
 * leaves the shadow matrix, and the globals are uploaded before the colour draws. Blit and
 * ReadBack work outside that path on the same render targets. GL state is shared by all passes,
 * hence the repeated resets.
 */
#include "render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <time.h>
#include <algorithm>

#include <cmath>
#include <functional>

#include "core/Scene.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/LineRenderer.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/ParticleEffect.h"
#include "render/RenderRegistry.h"
#include "render/RenderTexture.h"
#include "render/Screen.h"
#include "render/gl/GlCapture.h"
#include "render/gl/GlEffectsPass.h"
#include "render/gl/GlGlobals.h"
#include "render/gl/GlMaterialBinder.h"
#include "render/gl/GlMeshCache.h"
#include "render/gl/GlRenderTarget.h"
#include "render/gl/GlShaderLibrary.h"
#include "render/gl/GlShadowMap.h"
#include "render/gl/GlTextureCache.h"
#include "render/gl/GlUiPass.h"

namespace crusher::gl {

namespace {

Vector4 ToVector(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// CPU time of this thread: what submitting costs, without the time a driver makes it wait.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A ground or a floor: flat, wide, and nothing beneath it to shade.
bool IsFlatReceiver(const Bounds& box) {
    // Extents (10, 0.2, 10) pass, as 0.2 is under 0.05 * 10 = 0.5 and 10 is over 2. Extents (3, 1,
    // 3) fail, as 1 is over 0.15.
    return box.extents.y < 0.05f * std::max(box.extents.x, box.extents.z) && box.extents.x > 2.0f;
}

// Multisampling of the screen: smooth edges on the blocky shapes of the field.
constexpr int kScreenSamples = 4;

// Without a light in the scene: a key light from over the shoulder of a camera looking down at the field.
const Vector3 kDefaultLightDirection = glm::normalize(Vector3(-0.30f, -0.85f, 0.43f));

}  // namespace

template <class Call>
void GlRenderBackend::GpuWork(Call&& call) {
    // Adds to a running total, since one frame comes through here many times. Within Render the
    // same time is also part of submitMilliseconds.
    const double before = ThreadMilliseconds();
    call();
    stats_.gpuWorkMilliseconds += ThreadMilliseconds() - before;
}

GlRenderBackend::GlRenderBackend(ShaderDialect dialect) {
    // The buffer needs its name before the mesh cache is built, because the cache keeps a copy of
    // that name.
    glGenBuffers(1, &instanceBuffer_);
    shaders_ = std::make_unique<GlShaderLibrary>(dialect);
    meshes_ = std::make_unique<GlMeshCache>(instanceBuffer_);
    textures_ = std::make_unique<GlTextureCache>();
    globals_ = std::make_unique<GlGlobals>();
    shadowMap_ = std::make_unique<GlShadowMap>();
    capture_ = std::make_unique<GlCapture>();
    effects_ = std::make_unique<GlEffectsPass>();
    ui_ = std::make_unique<GlUiPass>();
    // Built after the texture cache and the shadow map, which it is handed. Members are destroyed
    // in reverse order of declaration, so it also goes before them.
    binder_ = std::make_unique<GlMaterialBinder>(*textures_, shadowMap_->texture());
    for (const GlPass& pass : shaders_->fallback().passes) {
        if (pass.program) globals_->Learn(*pass.program);
    }
    // Meshes carry no vertex colours: the colour attribute reads white.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
}

GlRenderBackend::~GlRenderBackend() {
    glDeleteBuffers(1, &instanceBuffer_);
    // Made by the first Blit, so it is still 0 if none ran.
    if (blitArray_) glDeleteVertexArrays(1, &blitArray_);
}

std::uint64_t GlRenderBackend::meshUploads() const {
    return meshes_->uploads();
}

unsigned GlRenderBackend::screenFramebuffer() const {
    return screen_ ? screen_->framebuffer() : 0;
}

GlRenderTarget& GlRenderBackend::ScreenTarget() {
    // A size change replaces the target and ends any reference returned earlier; with an unchanged
    // size, repeated calls within a frame give the same object.
    const int w = Screen::width(), h = Screen::height();
    if (!screen_ || screen_->width() != w || screen_->height() != h)
        screen_ = std::make_unique<GlRenderTarget>(w, h, true, kScreenSamples);
    return *screen_;
}

GlRenderTarget& GlRenderBackend::TargetFor(const RenderTexture& texture) {
    // Makes an empty slot on first sight. The target itself lives behind a pointer, so a reference
    // handed out earlier survives a later insertion that rehashes the map; Blit holds two at once.
    auto& slot = targets_[&texture];
    if (!slot.second || slot.second->width() != texture.width() ||
        slot.second->height() != texture.height()) {
        slot.second =
            std::make_unique<GlRenderTarget>(texture.width(), texture.height(), texture.depth() > 0);
        // Something drawn into the texture's memory (headless code, a clear) is where the GPU starts.
        if (texture.IsCreated()) slot.second->Upload(texture.pixels());
    }
    return *slot.second;
}

// Fills the lists that the cameras share for this frame. They hold raw pointers and are not
// cleared after drawing, so they may be read only between this call and the end of the same
// Render.
void GlRenderBackend::Collect(Scene& scene) {
    collected_.meshes.clear();
    collected_.lines.clear();
    collected_.particles.clear();
    collected_.cameras.clear();
    collected_.light = nullptr;
    const RenderRegistry& registry = scene.GetSystem<RenderRegistry>();
    for (const Ref<MeshRenderer>& ref : registry.meshRenderers()) {
        MeshRenderer* renderer = ref.get();
        if (!renderer || !renderer->isActiveAndEnabled()) continue;
        MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (filter && filter->sharedMesh()) collected_.meshes.emplace_back(renderer, filter);
    }
    for (const Ref<LineRenderer>& ref : registry.lineRenderers()) {
        if (LineRenderer* line = ref.get(); line && line->isActiveAndEnabled())
            collected_.lines.push_back(line);
    }
    for (const Ref<ParticleEffect>& ref : registry.particleEffects()) {
        ParticleEffect* effect = ref.get();
        if (effect && effect->isActiveAndEnabled() && effect->particleCount() > 0)
            collected_.particles.push_back(effect);
    }
    for (const Ref<Light>& ref : registry.lights()) {
        if (const Light* light = ref.get(); light && light->isActiveAndEnabled()) {
            // The first active light in registry order wins; later ones are ignored, as the
            // globals hold a single direction and colour.
            collected_.light = light;
            break;
        }
    }
    for (Camera* camera : Camera::allCameras()) {
        // The camera list is not limited to one scene, so cameras of other scenes are dropped
        // here.
        if (&camera->scene() == &scene && camera->isActiveAndEnabled()) collected_.cameras.push_back(camera);
    }
    // Lower depth draws first, so a texture filled by one camera is ready for a camera of greater
    // depth in the same frame. Equal depths keep their listed order.
    std::stable_sort(collected_.cameras.begin(), collected_.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
}

void GlRenderBackend::Render(Scene& scene) {
    const double started = ThreadMilliseconds();
    // Blit adds to the same counters, so blits made after a frame show up in that frame's stats
    // until the next Render.
    stats_ = {};
    ++frame_;
    binder_->BeginFrame();
    // At 60 frames a second this runs every two seconds, so a dead entry can linger for that long.
    if (frame_ % 120 == 0) {
        meshes_->Sweep();
        textures_->Sweep();
        // Targets of render textures that are gone (those only ever blitted stay: nothing tells).
        std::erase_if(targets_, [](const auto& entry) {
            // expired() is true both for an owner that died and for one never set. owner_before
            // tells them apart: a pointer never set is equivalent to an empty one in both
            // directions, so known is false and the entry stays.
            const auto& owner = entry.second.first;
            const bool known = owner.owner_before(std::weak_ptr<const RenderTexture>{}) ||
                               std::weak_ptr<const RenderTexture>{}.owner_before(owner);
            return known && owner.expired();
        });
    }
    capture_->Deliver(false);
    Collect(scene);
    ResetState();

    GlRenderTarget& screen = ScreenTarget();
    screen.Bind();
    // glClear obeys the depth mask; with depth writes off, the old depth would survive.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    GpuWork([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
    for (Camera* camera : collected_.cameras) DrawCamera(scene, *camera);

    // A camera may have bound its render texture, so the screen is bound again for the canvases.
    screen.Bind();
    ResetState();
    ui_->DrawScreenCanvases(scene, screen.width(), screen.height());
    stats_.drawCalls += ui_->drawCalls();
    // A clipping rectangle left on would clip the copy to the window too.
    ResetState();
    Present();
    stats_.submitMilliseconds = ThreadMilliseconds() - started;
}

// Called where passes change hands. It leaves the culled face, the polygon offset and the blend
// function alone, so a pass that changes those has to restore or set them itself.
void GlRenderBackend::ResetState() {
    // What another pass (the UI's clipping, its own programs) may have left behind.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a second pass over the same geometry is not rejected by the depth of
    // the first.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderBackend::Present() {
    // The screen has several samples per pixel. They are resolved first, since the captures and
    // the window copy below read the finished picture.
    GpuWork([&] { screen_->Resolve(); });
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->framebuffer());
    for (auto& done : captureRequests_) capture_->Start(screen_->width(), screen_->height(), std::move(done));
    captureRequests_.clear();
    // Into the window's framebuffer, stretched to whatever size it has now.
    GLint viewport[4] = {0, 0, screen_->width(), screen_->height()};
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    GpuWork([&] {
        glBlitFramebuffer(0, 0, screen_->width(), screen_->height(), viewport[0], viewport[1], viewport[2],
                          viewport[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
    });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderBackend::RequestScreenCapture(std::function<void(TextureRef)> done) {
    // Nothing is read yet: the request waits for the next Present, or for FinishCaptures if no
    // further frame is drawn.
    captureRequests_.push_back(std::move(done));
}

void GlRenderBackend::FinishCaptures() {
    // With a picture left from an earlier frame, waiting requests are taken from it. The list is
    // then empty, so the null calls below reach only requests made before a screen existed.
    if (!captureRequests_.empty() && screen_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->framebuffer());
        for (auto& done : captureRequests_)
            capture_->Start(screen_->width(), screen_->height(), std::move(done));
        captureRequests_.clear();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    for (auto& done : captureRequests_) done(nullptr);
    captureRequests_.clear();
    capture_->Deliver(true);
}

void GlRenderBackend::ReadBack(RenderTexture& texture) {
    auto it = targets_.find(&texture);
    // Without a target on the GPU the texture stays untouched. Otherwise bytes become fractions,
    // 255 giving 1.0 and 51 giving 0.2, read row by row at index y * width + x.
    if (it == targets_.end() || !it->second.second) return;
    texture.Create();
    const std::vector<Color32> pixels = it->second.second->ReadPixels();
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            const Color32 p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width()) +
                                     static_cast<std::size_t>(x)];
            texture.SetPixel(x, y, Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f));
        }
    }
}

// Builds the draw lists for one camera. A renderer that passes the layer mask and the frustum
// yields one item per material and pass: two materials of one pass each give two items, both
// drawing the whole mesh. Items borrow their pointers and are rebuilt for the next camera.
void GlRenderBackend::Queue(const Camera& camera, const Matrix4& viewProjection) {
    opaque_.clear();
    transparent_.clear();
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    const Vector3 eye = camera.transform().position();
    const int mask = camera.cullingMask();
    for (auto [renderer, filter] : collected_.meshes) {
        // Layer 3 tests the mask bit of value 8. Renderers masked out count as neither culled nor
        // visible.
        if ((mask & (1 << renderer->sceneObject().layer())) == 0) continue;
        const Bounds box = renderer->bounds();
        if (!frustum.Intersects(box)) {
            ++stats_.culledRenderers;
            continue;
        }
        // Asked for after the frustum test, so a mesh out of view costs no upload.
        GlMesh* mesh = meshes_->Get(filter->sharedMesh());
        if (!mesh) continue;
        ++stats_.visibleRenderers;
        const Matrix4& model = renderer->transform().localToWorldMatrix();
        const float distance = glm::distance(eye, box.center);
        const bool casts = !IsFlatReceiver(box);
        for (const MaterialRef& material : renderer->sharedMaterials()) {
            if (!material) continue;
            const GlShader& shader = shaders_->Get(material->shaderName());
            // The main colour's alpha fades any material (occluding walls, fading labels).
            const bool transparent = shader.transparent || material->color().a < 0.999f;
            // Taken once per material, as its passes share it; equal keys let DrawItems merge
            // neighbours.
            const std::uint64_t key = binder_->Key(*material);
            for (const GlPass& pass : shader.passes) {
                if (!pass.program) continue;
                Item item{&pass, material.get(), key, mesh, model, distance, casts && !transparent};
                (transparent ? transparent_ : opaque_).push_back(item);
            }
        }
    }
    // By program, then material, then mesh: state changes are few and equal neighbours draw as one.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.pass->program != b.pass->program) return a.pass->program < b.pass->program;
        if (a.materialKey != b.materialKey) return a.materialKey < b.materialKey;
        return a.mesh < b.mesh;
    });
    // Far items come first so that nearer ones blend over them. At equal distance the stable sort
    // keeps the passes of one renderer in order.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    UploadInstances();
}

void GlRenderBackend::UploadInstances() {
    // Matrices lie in draw order, opaque then transparent, so the start of a list plus an item's
    // index finds its matrix. This must run after the sorts, and neither list may change until it
    // is drawn.
    instances_.clear();
    instances_.reserve(opaque_.size() + transparent_.size());
    for (const Item& item : opaque_) instances_.push_back(item.model);
    for (const Item& item : transparent_) instances_.push_back(item.model);
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // glBufferData gives the buffer new storage, so draws still pending from an earlier camera
    // keep their own matrices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Matrix4)),
                 instances_.data(), GL_STREAM_DRAW);
}

void GlRenderBackend::DrawCamera(Scene& scene, Camera& camera) {
    const RenderTextureRef& texture = camera.targetTexture();
    GlRenderTarget& target = texture ? TargetFor(*texture) : ScreenTarget();
    // Records the owner, which lets the periodic cleanup in Render notice that the texture is
    // gone; TargetFor alone leaves it unset.
    if (texture) targets_[texture.get()].first = texture;
    const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    Queue(camera, viewProjection);

    const Light* light = collected_.light;
    const Vector3 lightDirection =
        light ? glm::normalize(light->transform().forward()) : kDefaultLightDirection;
    const Color lightColor = light ? light->color() : Color(1.0f, 0.95f, 0.86f);
    const float intensity = light ? light->intensity() : 1.0f;
    // Supplies the ambient colours, shadow switch and shadow strength when the scene has no light;
    // direction, colour and intensity have their own defaults above.
    const Light fallbackLight;
    const Light& lit = light ? *light : fallbackLight;

    // Shadows come before the globals are set, because DrawShadows yields the matrix and texel
    // size they carry. If it draws nothing, both keep their earlier values, and the last component
    // of _ShadowParams is 0.
    shadowsDrawn_ = false;
    if (lit.shadows() && !opaque_.empty()) DrawShadows(lightDirection);

    const Transform& pose = camera.transform();
    globals_->Set("_ViewProjection", viewProjection);
    globals_->Set("_WorldToShadow", worldToShadow_);
    // The fourth component is 1 for a point and 0 for a direction, so a translation moves only the
    // point.
    globals_->Set("_CameraPosition", Vector4(pose.position(), 1.0f));
    globals_->Set("_CameraRight", Vector4(pose.right(), 0.0f));
    globals_->Set("_CameraUp", Vector4(pose.up(), 0.0f));
    globals_->Set("_LightDirection", Vector4(lightDirection, 0.0f));
    globals_->Set("_LightColor", Vector4(lightColor.r, lightColor.g, lightColor.b, 1.0f) * intensity);
    globals_->Set("_AmbientSky", ToVector(lit.ambientSky()));
    globals_->Set("_AmbientGround", ToVector(lit.ambientGround()));
    // x: a texel in the map's uv, y: strength, z: the normal offset (a texel and a half in world units).
    globals_->Set("_ShadowParams",
                  Vector4(1.0f / static_cast<float>(shadowMap_->size()), lit.shadowStrength(),
                          shadowTexelWorld_ * 1.5f, shadowsDrawn_ ? 1.0f : 0.0f));
    // At 20 seconds this gives (1, 20, 40, 60).
    globals_->Set("_Time", Vector4(scene.clock().time / 20.0f, scene.clock().time, scene.clock().time * 2.0f,
                                   scene.clock().time * 3.0f));
    globals_->Upload();

    target.Bind();
    const Color& background = camera.backgroundColor();
    glClearColor(background.r, background.g, background.b, background.a);
    glDepthMask(GL_TRUE);
    GpuWork([] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
    // Front faces count as clockwise for the scene's meshes; ResetState goes back to
    // counter-clockwise before the canvases.
    glFrontFace(GL_CW);

    DrawItems(opaque_, 0, false);
    // Its matrices follow the opaque ones in the instance buffer, hence the start at
    // opaque_.size().
    DrawItems(transparent_, opaque_.size(), false);

    // Lines and particles: blended, over the opaque scene.
    const Vector3 eye = pose.position();
    if (!collected_.lines.empty()) {
        for (LineRenderer* line : collected_.lines) {
            if ((camera.cullingMask() & (1 << line->sceneObject().layer())) == 0) continue;
            const MaterialRef material = line->sharedMaterial();
            const GlShader& shader = shaders_->Get(material ? material->shaderName() : "Sprites/Default");
            // Used for a line without a material, under the same shader name as the lookup above.
            const Material plain("Sprites/Default");
            const Material& used = material ? *material : plain;
            for (const GlPass& pass : shader.passes) {
                if (!pass.program) continue;
                binder_->ApplyPass(pass, true);
                binder_->Apply(*pass.program, used, 0);
                bool drawn = false;
                GpuWork([&] { drawn = effects_->DrawLine(*line, eye); });
                // DrawLine returns false when it drew nothing, and such a line is left out of the
                // count.
                if (drawn) ++stats_.drawCalls;
            }
        }
    }
    if (!collected_.particles.empty()) {
        // All effects are prepared together, once for this eye position, and each pass then draws
        // them in one call.
        const int count = effects_->PrepareParticles(collected_.particles, eye);
        const GlShader& shader = shaders_->Get("Particles/Standard Unlit");
        const Material white("Particles/Standard Unlit");
        for (const GlPass& pass : shader.passes) {
            if (!pass.program || count == 0) continue;
            binder_->ApplyPass(pass, true);
            binder_->Apply(*pass.program, white, 0);
            GpuWork([&] { effects_->DrawParticles(count); });
            ++stats_.drawCalls;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // The UI pass starts from plain state and may leave any.
    ResetState();
    ui_->DrawWorldCanvases(scene, camera, viewProjection);
    stats_.drawCalls += ui_->drawCalls();
    ResetState();
}

void GlRenderBackend::DrawShadows(const Vector3& lightDirection) {
    Bounds casters;
    bool any = false;
    for (const Item& item : opaque_) {
        if (!item.castsShadow) continue;
        // Column 3 of the model matrix is the object's position, so a caster enters the box as a
        // point without size.
        const Bounds box{Vector3(item.model[3]), Vector3(0.0f)};
        if (!any) {
            casters = box;
            any = true;
        }
        casters.Encapsulate(box);
    }
    // With no casters the earlier matrix and texel size stay in place and shadowsDrawn_ remains
    // false.
    if (!any) return;
    // Object origins, grown by a margin for their size.
    casters.extents += Vector3(1.5f);
    // With origins at x = 0 and x = 10, the half width handed over is 5 + 1.5 = 6.5.
    const Matrix4 lightClip = GlShadowMap::FitLight(casters, lightDirection);
    // World size of one texel, taking the map to span twice the half-diagonal of the box: a
    // half-diagonal of 16 over 2048 texels gives 32 / 2048, about 0.0156.
    shadowTexelWorld_ =
        2.0f * std::max(glm::length(casters.extents), 0.5f) / static_cast<float>(shadowMap_->size());
    // Clip space −1..1 to texture space 0..1.
    const Matrix4 bias =
        glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    // The bias acts last. It halves and then adds a half, so -1 becomes 0, 0 becomes 0.5 and 1
    // stays 1.
    worldToShadow_ = bias * lightClip;
    globals_->Set("_WorldToLightClip", lightClip);
    // The shadow draws need the light matrix on the GPU now; DrawCamera uploads again once the
    // remaining values are known.
    globals_->Upload();

    GpuWork([&] { shadowMap_->Begin(); });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Back faces into the map: lit faces do not shadow themselves.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Moves the stored depths away from the light, further on faces steep to it, so that rounding
    // does not make a surface shadow itself.
    glPolygonOffset(1.5f, 2.0f);
    DrawItems(opaque_, 0, true);
    // ResetState touches neither the offset nor the culled face, so both are put back here; later
    // passes would otherwise inherit them.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    shadowsDrawn_ = true;
}

void GlRenderBackend::DrawItems(const std::vector<Item>& items, std::size_t firstInstance, bool shadowPass) {
    GlProgram* shadowProgram = nullptr;
    if (shadowPass) {
        const GlShader* caster = shaders_->Find("Hidden/ShadowCaster");
        if (!caster || caster->passes.empty() || !caster->passes.front().program) return;
        shadowProgram = caster->passes.front().program;
        glUseProgram(shadowProgram->id());
    }
    const GlPass* boundPass = nullptr;
    std::size_t i = 0;
    // Walks the sorted list in runs. For opaque items with one material and meshes A, A, B, the
    // first draw covers items 0 and 1 as two instances and the next starts at item 2.
    while (i < items.size()) {
        const Item& first = items[i];
        std::size_t end = i + 1;
        // Transparent draws stay one by one, in their back-to-front order.
        const bool batchable = firstInstance == 0;
        while (batchable && end < items.size() && items[end].pass->program == first.pass->program &&
               items[end].materialKey == first.materialKey && items[end].mesh == first.mesh)
            ++end;
        if (shadowPass) {
            std::size_t casters = 0;
            for (std::size_t k = i; k < end; ++k) casters += items[k].castsShadow ? 1 : 0;
            // A run is skipped when none of its instances casts. A single caster draws the whole
            // run, as an instanced draw takes consecutive matrices.
            if (casters == 0) {
                i = end;
                continue;
            }
            binder_->Apply(*shadowProgram, *first.material, first.materialKey);
        } else {
            // Pass state is set again only when the pass changes. The record starts empty on each
            // call, since other code may have changed the state in between.
            if (boundPass != first.pass) {
                binder_->ApplyPass(*first.pass, firstInstance != 0);
                boundPass = first.pass;
            }
            binder_->Apply(*first.pass->program, *first.material, first.materialKey);
        }
        const GlMesh& mesh = *first.mesh;
        // The vertex array comes first, since it stores the attribute pointers, and the buffer
        // second, since glVertexAttribPointer records the one bound at that moment.
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The draw call takes no first instance at this GL level, so the pointers move instead:
        // after 5 opaque items of 64 bytes, transparent item 2 starts at (5 + 2) * 64 = 448. The
        // matrix fills attributes 4 to 7, one per column.
        const std::size_t offset = (firstInstance + i) * sizeof(Matrix4);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                                  reinterpret_cast<const void*>(offset + column * sizeof(Vector4)));
        }
        GpuWork([&] {
            glDrawElementsInstanced(mesh.lines ? GL_LINES : GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT,
                                    nullptr, static_cast<GLsizei>(end - i));
        });
        ++stats_.drawCalls;
        // Three instances of a mesh with 36 indices add 36 triangles. Lines add none, and shadow
        // draws count as calls only.
        if (!shadowPass)
            stats_.triangles += static_cast<int>(end - i) * (mesh.lines ? 0 : mesh.indexCount / 3);
        i = end;
    }
    glBindVertexArray(0);
}

bool GlRenderBackend::Blit(const RenderTexture& source, RenderTexture& destination, const Material& material,
                           int pass) {
    const GlShader& shader = shaders_->Get(material.shaderName());
    // The fallback shader is refused; false tells the caller that the destination was not written.
    if (shader.fallback) return false;
    std::vector<const GlPass*> steps;
    for (std::size_t p = 0; p < shader.passes.size(); ++p) {
        // A negative pass runs them all in order, 1 runs the second alone, and an index past the
        // end leaves no steps.
        if ((pass < 0 || static_cast<int>(p) == pass) && shader.passes[p].program)
            steps.push_back(&shader.passes[p]);
    }
    if (steps.empty()) return false;
    GlRenderTarget& from = TargetFor(source);
    GlRenderTarget& to = TargetFor(destination);
    // Each pass reads what the one before wrote; every pass but the last (and a copy onto the source
    // itself) writes into a scratch picture, kept for the next blit of that size.
    for (auto& spare : blitScratch_) {
        // Scratch pictures of another size are dropped here and made anew in the loop when a step
        // needs one.
        if (spare && (spare->width() != to.width() || spare->height() != to.height())) spare.reset();
    }
    GLuint input = from.colorTexture();
    // A core profile does not draw without a bound vertex array, even when no attributes are read.
    if (!blitArray_) glGenVertexArrays(1, &blitArray_);
    glBindVertexArray(blitArray_);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const bool last = i + 1 == steps.size();
        GlRenderTarget* into = &to;
        if (!last || &from == &to) {
            // Two pictures in turn keep input and output apart, as sampling a texture while
            // drawing into it is undefined. With three passes, the first writes picture 0, the
            // second reads 0 and writes 1, and the third reads 1 and writes the destination.
            auto& spare = blitScratch_[i % 2];
            if (!spare) spare = std::make_unique<GlRenderTarget>(to.width(), to.height(), false);
            into = spare.get();
        }
        into->Bind();
        const GlPass& step = *steps[i];
        binder_->ApplyPass(step, false);
        binder_->Apply(*step.program, material, 0);
        // The input takes the place of the main texture.
        for (const GlProgram::Uniform& u : step.program->uniforms()) {
            if (u.name != "_MainTex") continue;
            // Done after Apply, so the input has the last word over whatever the material bound to
            // this unit.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
            glBindTexture(GL_TEXTURE_2D, input);
        }
        glActiveTexture(GL_TEXTURE0);
        GpuWork([] { glDrawArrays(GL_TRIANGLES, 0, 3); });
        ++stats_.drawCalls;
        input = into->colorTexture();
        // Reached when source and destination are the same target: the result sits in the scratch
        // picture and is copied back.
        if (last && into != &to) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, into->framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer());
            glBlitFramebuffer(0, 0, to.width(), to.height(), 0, 0, to.width(), to.height(),
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace crusher::gl
