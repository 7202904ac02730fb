// The desktop build loads GL through libepoxy; in the browser the same calls are WebGL 2, declared by
// OpenGL ES 3.0's header (Emscripten links them to the page's context).
#pragma once

#include <GLES3/gl3.h>

// WebGL 2 is never desktop GL: shaders are assembled as GLSL ES 3.00.
inline bool epoxy_is_desktop_gl() {
    return false;
}

// WebGL 2's getBufferSubData, which Emscripten binds under the desktop name; ES 3.0 maps buffers instead.
extern "C" void glGetBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, void* data);
