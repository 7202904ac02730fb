#include "tween/TweenEngine.h"

namespace crusher {

TweenEngine::TweenEngine(Scene& scene) : scene_(scene) {}
TweenEngine::~TweenEngine() = default;
void TweenEngine::Advance(TweenUpdate, float, float) {}
void TweenEngine::Clear() {}
std::size_t TweenEngine::activeCount() const { return 0; }

}  // namespace crusher
