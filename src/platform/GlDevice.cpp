/*
 * Draws recorded frames with OpenGL. The viewport, clear and draw calls only add to frame_;
 * finishFrame compares it with lastShown_, and submit turns it into GL calls when they differ or
 * invalid_ is set. Texture calls reach GL at once, except deletion, which waits in doomed_ until
 * finishFrame is done with the list. The members that mirror the context let unchanged state be
 * skipped, so a GL call that changes such state has to update its mirror too.
 */
#include "platform/GlDevice.h"

#include <epoxy/gl.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Error.h"

namespace platform {
namespace {

// The attribute locations 0, 1 and 2 are the ones the constructor describes to the vertex array.
const char* const VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texCoord;
uniform mat4 u_projection;
out vec4 v_color;
out vec2 v_texCoord;
void main() {
    v_color = a_color;
    v_texCoord = a_texCoord;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// The vertex colour multiplies the texel, so opaque white shows a picture unchanged, and a
// coverage texture, whose texels are white, takes the vertex colour.
const char* const FRAGMENT_SHADER = R"(#version 330 core
in vec4 v_color;
in vec2 v_texCoord;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    fragColor = v_color * texture(u_texture, v_texCoord);
}
)";

unsigned compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        // The log has to be read before the shader is deleted.
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw PlatformError("OpenGL", std::string("shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

GlDevice::GlDevice() {
    const GLuint vs = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here, and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        throw PlatformError("OpenGL", "shader program does not link");
    }
    projectionLocation_ = glGetUniformLocation(program_, "u_projection");
    // The device compiles nothing more, so the driver may let its shader compiler's tables
    // go (with Mesa, some megabytes that otherwise stay for the life of the context). Only
    // where the context has the call (OpenGL 4.1, or the ES 2 compatibility extension).
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) {
        glReleaseShaderCompiler();
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // The device is the context's only user: the program, vertex array and buffers stay
    // bound for its life.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // In each vertex the position takes bytes 0 to 7, the colour bytes 8 to 11 and the texture
    // coordinates start at byte 12.
    const GLsizei stride = VERTEX_FLOATS * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    // Four bytes share the space of one float; GL_TRUE scales each from 0..255 to 0..1 for the
    // shader.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    // The vertex array remembers this binding, so it must be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);

    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Blending on and the clear colour set below match the starting values of blending_ and
    // clearColour_. If they differed, submit would skip a change that the context needs.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Rows come tightly packed. With the default alignment of 4, a coverage row 5 bytes wide would
    // be read as if it took 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glClearColor(clearColour_[0], clearColour_[1], clearColour_[2], clearColour_[3]);
}

GlDevice::~GlDevice() {
    deleteDoomedTextures();
    glBindVertexArray(0);
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glUseProgram(0);
    glDeleteProgram(program_);
}

// Leaves the new texture bound, which both create methods rely on for their upload. The minifying
// filter must be set, since GL's default expects mipmaps and a texture without them would be
// incomplete.
TextureId GlDevice::makeTexture() {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    bindTexture(tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

TextureId GlDevice::createCoverageTexture(int width, int height, const std::uint8_t* coverage) {
    const TextureId tex = makeTexture();
    // Sampled as (1, 1, 1, coverage), as an RGBA picture of white with that alpha would be.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // One byte a pixel instead of four. The texture is not entered in opaque_, so its quads are
    // drawn with blending.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    ++uploads_;
    uploadedBytes_ += static_cast<long long>(width) * height;
    return tex;
}

TextureId GlDevice::createTexture(int width, int height, const std::uint8_t* rgba) {
    const TextureId tex = makeTexture();
    // Rows arrive top first; texture coordinate v = 0 is the top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // With null pixels the storage is allocated but its contents are undefined, so the texture is
    // neither judged opaque nor counted as an upload.
    if (rgba != nullptr) {
        const std::size_t pixels = static_cast<std::size_t>(width) * height;
        bool opaque = true;
        // Stops at the first pixel whose alpha is below 255.
        for (std::size_t i = 0; i < pixels && opaque; ++i) {
            opaque = rgba[i * 4 + 3] == 0xff;
        }
        if (opaque) {
            opaque_.insert(tex);
        }
        ++uploads_;
        uploadedBytes_ += static_cast<long long>(width) * height * 4;
    }
    return tex;
}

void GlDevice::updateTexture(TextureId texture, int x, int y, int width, int height,
                             const std::uint8_t* rgba) {
    bindTexture(texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The new pixels may be see-through. Forgetting the texture costs only some blending, while
    // keeping it could draw such pixels as solid.
    opaque_.erase(texture);  // not judged again
    ++uploads_;
    uploadedBytes_ += static_cast<long long>(width) * height * 4;
    // The draw list holds texture numbers, not pixels, so the next frame could compare equal
    // although the picture has changed.
    if (lastShown_.uses(texture)) {
        invalid_ = true;
    }
}

void GlDevice::setTextureFilter(TextureId texture, TextureFilter filter) {
    const bool smooth = filter == TextureFilter::Smooth;
    // A texture missing from smooth_ is nearest, as makeTexture sets it up, so asking for that on
    // a new texture does nothing.
    if (smooth_.contains(texture) == smooth) {
        return;
    }
    if (smooth) {
        smooth_.insert(texture);
    } else {
        smooth_.erase(texture);
    }
    bindTexture(texture);
    // No smaller copies of the picture (mipmaps) are made: the texture keeps its memory, and
    // a picture drawn smaller than its pixels blends the nearest four as well.
    const GLint mode = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    if (lastShown_.uses(texture)) {
        invalid_ = true;
    }
}

void GlDevice::destroyTexture(TextureId texture) {
    // A draw of this frame may still name it, and its number must not come back for another
    // picture before the frame is drawn.
    doomed_.push_back(texture);
    invalid_ = true;
}

void GlDevice::deleteDoomedTextures() {
    for (const TextureId texture : doomed_) {
        // GL itself falls back to texture 0 when the bound one is deleted. Without the same step
        // here, a new texture given the old number would look bound already and bindTexture would
        // skip it.
        if (texture == boundTexture_) {
            boundTexture_ = 0;
        }
        // GL may hand the number out again, and the next texture must not inherit these marks.
        opaque_.erase(texture);
        smooth_.erase(texture);
        const GLuint tex = texture;
        glDeleteTextures(1, &tex);
    }
    doomed_.clear();
}

void GlDevice::setViewport(int x, int y, int width, int height) {
    frame_.setViewport(x, y, width, height);
}

void GlDevice::setClearColor(float r, float g, float b, float a) {
    frame_.setClearColor(r, g, b, a);
}

void GlDevice::clear(unsigned mask) {
    frame_.clear(mask);
}

void GlDevice::drawQuads(TextureId texture, const std::array<float, 16>& projection,
                         const float* vertices, int quadCount) {
    frame_.drawQuads(texture, projection, vertices, quadCount);
}

bool GlDevice::finishFrame() {
    const bool show = invalid_ || !(frame_ == lastShown_);
    if (show) {
        submit(frame_);
        // The frame just drawn becomes the one to compare with next, without copying it.
        std::swap(frame_, lastShown_);
        frame_.restartAfter(lastShown_);
        invalid_ = false;
    } else {
        frame_.restart();
    }
    deleteDoomedTextures();
    // False tells the caller that nothing was drawn.
    return show;
}

void GlDevice::bindTexture(TextureId texture) {
    if (texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
}

// Each quad is two triangles over its four corners: quad 0 uses 0, 1, 2, 2, 3, 0 and quad 1 uses
// 4, 5, 6, 6, 7, 4. The pattern is the same for any draw, so the buffer is rebuilt only when a
// draw needs more quads than it covers.
void GlDevice::ensureIndices(int quadCount) {
    if (quadCount <= indexedQuads_) {
        return;
    }
    std::vector<GLuint> indices(static_cast<size_t>(quadCount) * 6);
    for (int q = 0; q < quadCount; ++q) {
        const GLuint v = static_cast<GLuint>(q) * 4;
        GLuint* i = &indices[static_cast<size_t>(q) * 6];
        i[0] = v;
        i[1] = v + 1;
        i[2] = v + 2;
        i[3] = v + 2;
        i[4] = v + 3;
        i[5] = v;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    indexedQuads_ = quadCount;
}

// Replays the commands in their recorded order, which blending depends on, and touches GL state
// only where it differs from the mirrored values.
void GlDevice::submit(const DrawList& list) {
    using Kind = DrawList::Command::Kind;
    auto setViewport = [this](const std::array<int, 4>& v) {
        if (v != viewport_) {
            glViewport(v[0], v[1], v[2], v[3]);
            viewport_ = v;
        }
    };
    auto setClearColour = [this](const std::array<float, 4>& c) {
        if (c != clearColour_) {
            glClearColor(c[0], c[1], c[2], c[3]);
            clearColour_ = c;
        }
    };
    if (!list.vertices().empty()) {
        // One upload for the whole frame, into fresh storage so the driver need not wait
        // for the last frame's draws.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.vertices().size() * sizeof(float)),
                     list.vertices().data(), GL_STREAM_DRAW);
        // The largest single draw is enough, not the frame's total, because each draw starts again
        // at index 0 and shifts its vertices instead.
        ensureIndices(list.largestDraw());
    }
    for (const DrawList::Command& c : list.commands()) {
        switch (c.kind) {
            case Kind::Clear:
                // No viewport is set for a clear, since glClear ignores it.
                setClearColour(c.colour);
                glClear(c.mask);
                break;
            case Kind::Quads: {
                setViewport(c.viewport);
                const std::array<float, 16>& projection =
                    list.projections()[static_cast<std::size_t>(c.projection)];
                // The flag makes the first draw send its matrix whatever projection_ holds at the
                // start.
                if (!projectionSet_ || projection != projection_) {
                    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection.data());
                    projection_ = projection;
                    projectionSet_ = true;
                }
                bindTexture(c.texture);
                // Both the picture and the vertex colours must be opaque: only then is the
                // product's alpha 1, where blending would just replace the pixel. An opaque
                // picture faded to alpha 0.5 still has to blend.
                const bool blend = !(c.opaqueColours && opaque_.contains(c.texture));
                if (blend != blending_) {
                    if (blend) {
                        glEnable(GL_BLEND);
                    } else {
                        glDisable(GL_BLEND);
                    }
                    blending_ = blend;
                }
                // The last argument is added to each index: a draw that begins at quad 10 reads
                // vertices from 40 on, using the same indices as a draw from quad 0.
                glDrawElementsBaseVertex(GL_TRIANGLES, c.quadCount * 6, GL_UNSIGNED_INT, nullptr,
                                         c.firstQuad * 4);
                ++drawCalls_;
                break;
            }
        }
    }
}

}  // namespace platform
