#pragma once

#include <cstddef>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace engine {

struct PaintCommand;

// Draws a frame's recorded painter calls through an SDL renderer, so a machine with a GPU draws the
// window there. Each source texture becomes a renderer texture (made when first drawn, kept while it is
// drawn, dropped when a new texture takes its place or when it has not been drawn for a while); glyph
// masks are packed into atlas pages; quads (rotated, scaled, sliced, cut by a fill), rectangles and the
// antialiased rounded shapes become triangles with texture coordinates and colours. The picture follows
// the painter's: pixel-centre coverage, straight-alpha source-over blending, clips rounded to the same
// pixels, nearest or bilinear sampling chosen as the painter chooses it.
class GpuRenderer {
public:
    // The renderer is borrowed; it must outlive this object.
    explicit GpuRenderer(SDL_Renderer* renderer);
    ~GpuRenderer();
    GpuRenderer(const GpuRenderer&) = delete;
    GpuRenderer& operator=(const GpuRenderer&) = delete;

    // Draws the calls onto the renderer's current target, width x height pixels, which is first filled
    // with opaque black as the painter's frame is. Textures and masks the calls name must be alive.
    void Draw(const std::vector<PaintCommand>& commands, int width, int height);

    std::size_t CachedTextures() const;
    std::size_t CachedGlyphs() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
