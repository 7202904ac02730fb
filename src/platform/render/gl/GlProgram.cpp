/*
 * Turns a vertex and a fragment source into a linked program and reads back which uniforms the
 * link left active. Build compiles both stages, links them, ties the global block to its binding
 * point, then lists the uniforms that have a location. A failure stops the rest, deletes the GL
 * objects made so far and puts the driver's text in the log behind a word naming the step. Build
 * leaves no program in use, so a caller must bind one again afterwards.
 */
#include "render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace crusher::gl {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 without a log, so the buffer holds at
    // least one character; the loop below strips zeros and line ends.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE;
}

}  // namespace

GlProgram::GlProgram(unsigned id) : id_(id) {}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& vertexSource,
                                            const std::string& fragmentSource, std::string& log) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vertex) return nullptr;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // The program keeps attached shaders alive, so this only marks them; they go when the program
    // is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = "link: " + ProgramLog(id);
        glDeleteProgram(id);
        return nullptr;
    }

    auto program = std::make_unique<GlProgram>(id);
    const GLuint block = glGetUniformBlockIndex(id, "Globals");
    if (block != GL_INVALID_INDEX) {
        glUniformBlockBinding(id, block, 0);
        program->hasGlobals_ = true;
    }
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i writes to the program in use, so it is bound before the samplers get their
    // units.
    glUseProgram(id);
    int nextUnit = 0;
    for (GLuint i = 0; i < static_cast<GLuint>(count); ++i) {
        char name[128] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, i, sizeof name, &length, &size, &type, name);
        const GLint location = glGetUniformLocation(id, name);
        if (location < 0) continue;  // a member of the global block
        Uniform uniform{name, type, location, -1};
        if (IsSampler(type)) {
            // Active uniforms in the order sampler, float, sampler get units 0, -1 and 1: only
            // samplers advance the counter.
            uniform.textureUnit = nextUnit++;
            glUniform1i(location, uniform.textureUnit);
        }
        program->uniforms_.push_back(std::move(uniform));
    }
    glUseProgram(0);
    return program;
}

}  // namespace crusher::gl
