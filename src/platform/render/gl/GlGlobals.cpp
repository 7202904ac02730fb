/*
 * Keeps a byte copy of the "Globals" uniform block and sends it whole to one uniform buffer. Learn
 * must first meet a program that has the block; until then Set and Upload do nothing. After that
 * Set writes members by name into the copy, and Upload fills in the rest from the shader globals.
 */
#include "render/gl/GlGlobals.h"

#include <epoxy/gl.h>

#include <cstring>

#include "render/Shader.h"
#include "render/gl/GlProgram.h"

namespace crusher::gl {

GlGlobals::GlGlobals() {
    glGenBuffers(1, &buffer_);
}

GlGlobals::~GlGlobals() {
    glDeleteBuffers(1, &buffer_);
}

void GlGlobals::Learn(const GlProgram& program) {
    // Once members are known, later programs are passed over, so their blocks must have the same
    // layout.
    if (ready() || !program.hasGlobals()) return;
    const GLuint id = program.id();
    const GLuint block = glGetUniformBlockIndex(id, "Globals");
    GLint size = 0, count = 0;
    glGetActiveUniformBlockiv(id, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
    glGetActiveUniformBlockiv(id, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS, &count);
    std::vector<GLint> indices(static_cast<std::size_t>(count));
    glGetActiveUniformBlockiv(id, block, GL_UNIFORM_BLOCK_ACTIVE_UNIFORM_INDICES, indices.data());
    for (GLint index : indices) {
        const auto i = static_cast<GLuint>(index);
        char name[128] = {};
        GLsizei length = 0;
        GLint arraySize = 0;
        GLenum type = 0;
        glGetActiveUniform(id, i, sizeof name, &length, &arraySize, &type, name);
        GLint offset = 0;
        // Offsets are asked from GL rather than computed, so padding between members is accounted
        // for.
        glGetActiveUniformsiv(id, 1, &i, GL_UNIFORM_OFFSET, &offset);
        members_.push_back({name, type, offset, false});
    }
    // Zeroes stand in for members that neither Set nor Upload writes, such as a matrix nobody has
    // set.
    staging_.assign(static_cast<std::size_t>(size), 0);
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffer_);
}

GlGlobals::Member* GlGlobals::Find(std::string_view name) {
    for (Member& member : members_) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

// A name the block lacks, or one of another type, is ignored. Once set, a member stays owned, so
// Upload no longer overwrites it with a shader global of the same name.
void GlGlobals::Set(std::string_view name, const Matrix4& value) {
    if (Member* member = Find(name); member && member->type == GL_FLOAT_MAT4) {
        member->owned = true;
        std::memcpy(staging_.data() + member->offset, &value[0][0], sizeof value);
    }
}

void GlGlobals::Set(std::string_view name, const Vector4& value) {
    if (Member* member = Find(name); member && member->type == GL_FLOAT_VEC4) {
        member->owned = true;
        std::memcpy(staging_.data() + member->offset, &value[0], sizeof value);
    }
}

void GlGlobals::Upload() {
    if (!ready()) return;
    for (const Member& member : members_) {
        if (member.owned) continue;
        // Only floats and four-float vectors are taken from the shader globals; members of other
        // types keep their staged bytes.
        if (member.type == GL_FLOAT) {
            const float value = Shader::GetGlobalFloat(member.name);
            std::memcpy(staging_.data() + member.offset, &value, sizeof value);
        } else if (member.type == GL_FLOAT_VEC4) {
            const Vector4 value = Shader::GetGlobalVector(member.name);
            std::memcpy(staging_.data() + member.offset, &value[0], sizeof value);
        }
    }
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(staging_.size()), staging_.data());
    // Binds the block to point 0 again, in case another buffer was bound there since.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffer_);
}

}  // namespace crusher::gl
