/*
 * Holds the one installed back end in a function-local static that starts as the null one, so
 * Current() works before any Install.
 */
#include "render/RenderBackend.h"

namespace crusher {

namespace {
std::shared_ptr<RenderBackend>& Installed() {
    static std::shared_ptr<RenderBackend> backend = std::make_shared<NullRenderBackend>();
    return backend;
}
}  // namespace

RenderBackend& RenderBackend::Current() {
    return *Installed();
}

void RenderBackend::Install(std::shared_ptr<RenderBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_shared<NullRenderBackend>();
}

}  // namespace crusher
