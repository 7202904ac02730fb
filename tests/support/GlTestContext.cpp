/*
 * Sets up OpenGL once per process and hands the same context to later callers. Get secures a
 * display, then opens a hidden window and a core context and keeps either them or the failure text
 * in a shared holder. TakeErrors drains the GL error flags through that same holder, so Get has to
 * succeed before it reports anything.
 */
#include "support/GlTestContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>

#include "support/Xvfb.h"

namespace crusher::test {

namespace {
struct Holder {
    std::unique_ptr<GlTestContext> context;
    std::string problem;
    // Set before the first attempt, so a failure is remembered and later calls repeat its text
    // instead of trying again.
    bool tried = false;
};
Holder& Shared() {
    static Holder holder;
    return holder;
}
}  // namespace

GlTestContext* GlTestContext::Get(std::string* problem) {
    // The display first: its server then outlives the window, which is closed at exit before it.
    std::string why;
    const bool display = Xvfb::EnsureDisplay(&why);
    Holder& holder = Shared();
    if (!holder.tried) {
        holder.tried = true;
        if (!display) {
            holder.problem = "no display: " + why;
        } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            holder.problem = std::string("SDL video: ") + SDL_GetError();
        } else {
            // SDL reads these attributes while creating the window and context, so they have to be
            // set first.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_Window* window =
                SDL_CreateWindow("crusher-test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
            if (!context) {
                // The error text is copied before the window is destroyed, as further SDL calls
                // may replace it.
                holder.problem = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
                if (window) SDL_DestroyWindow(window);
            } else {
                SDL_GL_MakeCurrent(window, context);
                holder.context = std::make_unique<GlTestContext>();
                holder.context->window_ = window;
                holder.context->context_ = context;
                // glGetString needs a current context and may return null, which a std::string
                // cannot be assigned from.
                const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
                holder.context->renderer_ = name ? name : "";
            }
        }
    }
    if (!holder.context && problem) *problem = holder.problem;
    return holder.context.get();
}

std::string GlTestContext::TakeErrors() {
    std::string errors;
    if (!Shared().context) return errors;
    // A lost context would report the same error for ever; a few tell enough.
    for (int i = 0; i < 8; ++i) {
        // Each glGetError call returns one recorded error and clears it, so several calls are
        // needed to empty the flags.
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        errors += (errors.empty() ? "" : " ") + std::string(code);
    }
    return errors;
}

GlTestContext::~GlTestContext() {
    // The context goes before the window it was created for.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace crusher::test
