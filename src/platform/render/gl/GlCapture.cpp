/*
 * Copies framebuffer pixels into a pixel pack buffer on the GPU and turns them into a Texture
 * later. Start queues a read with its buffer, fence and callback; Deliver walks the queue from the
 * oldest, and Finish copies the pixels out and frees the GL objects. Nothing arrives unless
 * Deliver is called again after Start.
 */
#include "render/gl/GlCapture.h"

#include <epoxy/gl.h>

#include <cstring>

namespace crusher::gl {

// Reads still queued are dropped here without calling their callbacks.
GlCapture::~GlCapture() {
    for (Read& read : reads_) {
        glDeleteSync(static_cast<GLsync>(read.fence));
        glDeleteBuffers(1, &read.buffer);
    }
}

void GlCapture::Start(int width, int height, std::function<void(TextureRef)> done) {
    Read read{0, nullptr, width, height, std::move(done)};
    glGenBuffers(1, &read.buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
    // Null data only reserves the storage: 4 bytes a pixel, so 640 × 480 takes 1,228,800 bytes.
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(width) * height * 4, nullptr, GL_STREAM_READ);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound the last argument is an offset into it, so null means its first
    // byte.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // The fence comes after the read command, so once it has signalled the pixels are in the
    // buffer.
    read.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    reads_.push_back(std::move(read));
}

// Uses up the read's fence and buffer, so the entry must leave the queue afterwards. The result
// stays null when the buffer cannot be mapped.
TextureRef GlCapture::Finish(Read& read) {
    auto texture = std::make_shared<Texture>(read.width, read.height);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
    const auto bytes = static_cast<GLsizeiptr>(read.width) * read.height * 4;
    TextureRef result;
#ifdef __EMSCRIPTEN__
    // WebGL 2 maps no buffers; it copies them out instead. Rows are bottom-up like GL's either way.
    glGetBufferSubData(GL_PIXEL_PACK_BUFFER, 0, bytes, texture->pixels().data());
    texture->Apply();
    result = texture;
#else
    const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, bytes, GL_MAP_READ_BIT);
    if (mapped) {
        // Texture rows are bottom-up like GL's, and Color32 is four bytes in RGBA order.
        std::memcpy(texture->pixels().data(), mapped, static_cast<std::size_t>(bytes));
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        texture->Apply();
        result = texture;
    }
#endif
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glDeleteSync(static_cast<GLsync>(read.fence));
    glDeleteBuffers(1, &read.buffer);
    return result;
}

void GlCapture::Deliver(bool wait) {
    // Handed over in the order they were asked for.
    std::vector<std::pair<std::function<void(TextureRef)>, TextureRef>> ready;
    std::size_t finished = 0;
    for (Read& read : reads_) {
        // A timeout of 0 only polls. The flush bit makes sure the fence reaches the GPU, as an
        // unsent one might never signal.
        const GLenum state = glClientWaitSync(static_cast<GLsync>(read.fence), GL_SYNC_FLUSH_COMMANDS_BIT,
                                              wait ? GLuint64{5'000'000'000} : GLuint64{0});
        if (state == GL_WAIT_FAILED) {
            // A lost read still answers, with no picture.
            glDeleteSync(static_cast<GLsync>(read.fence));
            glDeleteBuffers(1, &read.buffer);
            ready.emplace_back(std::move(read.done), nullptr);
            ++finished;
            continue;
        }
        // Stopping at the first unfinished read keeps the order, even if a later one is ready.
        if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) break;
        ready.emplace_back(std::move(read.done), Finish(read));
        ++finished;
    }
    // The queue is trimmed before the callbacks run, so a callback may call Start without
    // disturbing the loop above.
    reads_.erase(reads_.begin(), reads_.begin() + static_cast<long>(finished));
    for (auto& [done, texture] : ready) done(std::move(texture));
}

}  // namespace crusher::gl
