// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlSoftwareGeometry.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace sdl {
namespace {

// Enough to break SDL's exact "is it a rectangle" test at any on-screen coordinate, far too
// little to change which pixels a triangle covers.
constexpr float kNudge = 1.0f / 128.0f;

// Reorders triangle lists so that SDL's software renderer draws rectangles by its quick path where
// that gives the right pixels. probe first finds out how the renderer scales texture coordinates;
// prepare then handles textured triangles and orderRectangles untextured ones, both looking for
// consecutive triangle pairs that form an axis-aligned rectangle. The marks record, per vertex,
// whether it ends in a blit or in the triangle filler, since the two may need different texture
// coordinates. Both methods return the shared indices_, so a result lasts until the next call of
// either.
enum Mark : char { Unset = 0, Filled = 1, Blitted = 2 };

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The four distinct vertices of triangles (a0 a1 a2) and (b0 b1 b2) if they share an edge.
bool quadCorners(const int* a, const int* b, int corners[4]) {
    int n = 0;
    // Triangles 0 1 2 and 0 2 3 share 0 and 2, which gives corners 0 1 2 3. Sharing is judged by
    // index, not position, so a list without indices has no pairs.
    for (int i = 0; i < 3; ++i) corners[n++] = a[i];
    int shared = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::find(a, a + 3, b[i]) != a + 3) {
            ++shared;
        } else if (n < 4) {
            corners[n++] = b[i];
        }
    }
    return shared == 2 && n == 4;
}

// True when the corners form an axis-aligned rectangle (exact coordinates, as SDL tests).
bool isAxisRectangle(const SDL_Vertex* v, const int c[4]) {
    float xs[2] = {v[c[0]].position.x, 0}, ys[2] = {v[c[0]].position.y, 0};
    int nx = 1, ny = 1;
    for (int i = 1; i < 4; ++i) {
        const SDL_FPoint& p = v[c[i]].position;
        if (p.x != xs[0] && (nx == 1 || p.x != xs[1])) {
            // A third distinct x means a slanted or rotated shape.
            if (nx == 2) return false;
            xs[nx++] = p.x;
        }
        if (p.y != ys[0] && (ny == 1 || p.y != ys[1])) {
            if (ny == 2) return false;
            ys[ny++] = p.y;
        }
    }
    // One x or one y value alone would be a rectangle without area.
    if (nx != 2 || ny != 2) return false;
    for (int i = 0; i < 4; ++i) {  // four different corners, not a degenerate fold
        for (int j = i + 1; j < 4; ++j) {
            const SDL_FPoint& p = v[c[i]].position;
            const SDL_FPoint& q = v[c[j]].position;
            if (p.x == q.x && p.y == q.y) return false;
        }
    }
    // Four different points built from two x and two y values must use all four combinations.
    return true;
}

bool oneColor(const SDL_Vertex* v, const int c[4]) {
    for (int i = 1; i < 4; ++i) {
        if (!sameColor(v[c[0]].color, v[c[i]].color)) return false;
    }
    return true;
}

// The blit is right only when u runs along x and v along y, with one colour.
bool blitsCorrectly(const SDL_Vertex* v, const int c[4]) {
    // Mirrored images pass, since u may fall as x rises. A quarter turn fails: top-left and
    // bottom-left share x but differ in u.
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            const SDL_Vertex& p = v[c[i]];
            const SDL_Vertex& q = v[c[j]];
            if (!sameColor(p.color, q.color)) return false;
            if (p.position.x == q.position.x && p.tex_coord.x != q.tex_coord.x) return false;
            if (p.position.y == q.position.y && p.tex_coord.y != q.tex_coord.y) return false;
        }
    }
    return true;
}

// Corners as top-left, top-right, bottom-right, bottom-left (window y runs down).
void orderForBlit(const SDL_Vertex* v, int c[4]) {
    float minX = v[c[0]].position.x, minY = v[c[0]].position.y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[c[i]].position.x);
        minY = std::min(minY, v[c[i]].position.y);
    }
    int ordered[4] = {c[0], c[0], c[0], c[0]};
    for (int i = 0; i < 4; ++i) {
        bool left = v[c[i]].position.x == minX, top = v[c[i]].position.y == minY;
        // Exact comparison works because the caller has already passed the corners through
        // isAxisRectangle, so each of the four slots is filled once.
        ordered[top ? (left ? 0 : 1) : (left ? 3 : 2)] = c[i];
    }
    std::copy(ordered, ordered + 4, c);
}

// A blit reads src = t * padded size; t scaled so that it reads t * size.
float toPadded(float t, int size) { return t * float(size) / float(size + 1); }

}  // namespace

// Clears and draws on the renderer's target and leaves its draw colour changed, so run it before a
// frame is begun. If a step fails, scalesTexels_ keeps its value.
void SdlSoftwareGeometry::probe(SDL_Renderer* renderer) {
    // 2 x 1 texture, black | white, on a slanted quad (never blitted): the right half reads
    // black when the renderer scales by (w - 1).
    const Uint8 pixels[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, 2, 1);
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, pixels, 8);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Vertex v[4] = {{{0, 0}, white, {0, 0}},
                       {{64, 1}, white, {1, 0}},
                       {{64, 17}, white, {1, 1}},
                       {{0, 16}, white, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Red 128 lies above the threshold of 64, so a pixel the quad failed to cover is not taken for
    // black.
    SDL_SetRenderDrawColor(renderer, 128, 0, 0, 255);
    SDL_RenderClear(renderer);
    Uint8 rgba[4] = {0, 0, 0, 0};
    // The centre of column 48 has u of about 48.5 / 64 = 0.76. Times w = 2 that is 1.5, the white
    // texel; times w - 1 it is 0.76, the black one.
    SDL_Rect at{48, 8, 1, 1};
    if (SDL_RenderGeometry(renderer, texture, v, 4, indices, 6) == 0 &&
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_RGBA32, rgba, 4) == 0) {
        scalesTexels_ = rgba[0] < 64;
    }
    SDL_DestroyTexture(texture);
}

// Changes the caller's vertices in place, both positions and texture coordinates, so they must be
// submitted together with the returned indices and not prepared twice.
const std::vector<int>& SdlSoftwareGeometry::prepare(SDL_Vertex* vertices, int vertexCount,
                                                     const int* indices, int indexCount,
                                                     int texW, int texH) {
    int count = indices ? indexCount : vertexCount;
    mark_.assign(size_t(vertexCount), Unset);
    indices_.clear();
    auto corner = [&](int k) { return indices ? indices[k] : k; };
    for (int t = 0; t + 2 < count; t += 3) {
        int a[3] = {corner(t), corner(t + 1), corner(t + 2)};
        // The -1 stays when no full triangle follows, and the pair test is then skipped.
        int b[3] = {-1, -1, -1};
        int c[4];
        if (t + 5 < count) {
            b[0] = corner(t + 3), b[1] = corner(t + 4), b[2] = corner(t + 5);
        }
        if (b[0] >= 0 && quadCorners(a, b, c) && isAxisRectangle(vertices, c)) {
            bool blit = blitsCorrectly(vertices, c);
            if (blit) {
                orderForBlit(vertices, c);
                indices_.insert(indices_.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
            } else {
                // Moving one corner from x = 10 to 10.0078125 leaves three distinct x values, so
                // the exact rectangle test fails.
                vertices[c[0]].position.x += kNudge;  // keep it off the blit path
                indices_.insert(indices_.end(), {a[0], a[1], a[2], b[0], b[1], b[2]});
            }
            for (int i : c) mark_[size_t(i)] = blit ? Blitted : Filled;
            // Together with the loop's own step this skips both triangles of the pair.
            t += 3;
            continue;
        }
        indices_.insert(indices_.end(), a, a + 3);
        for (int i : a) {
            // A lone triangle doesn't take a vertex back from a rectangle that marked it earlier.
            if (mark_[size_t(i)] == Unset) mark_[size_t(i)] = Filled;
        }
    }
    // Done after the loop so that a vertex shared by several rectangles is scaled once, and
    // blitsCorrectly compares unscaled coordinates.
    if (scalesTexels_) {
        for (int i = 0; i < vertexCount; ++i) {
            if (mark_[size_t(i)] != Blitted) continue;  // the filler reads t * w as it is
            // With a width of 3, u = 1 becomes 0.75, and 0.75 of the padded width 4 is 3 again.
            vertices[i].tex_coord.x = toPadded(vertices[i].tex_coord.x, texW);
            vertices[i].tex_coord.y = toPadded(vertices[i].tex_coord.y, texH);
        }
    }
    return indices_;
}

// Opaque rectangles stay in the index list, while translucent ones are taken out into fills_. The
// vertices are left as they are.
const std::vector<int>& SdlSoftwareGeometry::orderRectangles(const SDL_Vertex* vertices,
                                                             int vertexCount,
                                                             const int* indices,
                                                             int indexCount) {
    const int count = indices ? indexCount : vertexCount;
    indices_.clear();
    fills_.clear();
    auto corner = [&](int k) { return indices ? indices[k] : k; };
    for (int t = 0; t + 2 < count; t += 3) {
        int a[3] = {corner(t), corner(t + 1), corner(t + 2)};
        int c[4];
        if (t + 5 < count) {
            const int b[3] = {corner(t + 3), corner(t + 4), corner(t + 5)};
            if (quadCorners(a, b, c) && isAxisRectangle(vertices, c) && oneColor(vertices, c)) {
                orderForBlit(vertices, c);
                const SDL_Vertex& topLeft = vertices[c[0]];
                const SDL_Vertex& bottomRight = vertices[c[2]];
                const SDL_Color& color = topLeft.color;
                if (color.a == 255) {
                    indices_.insert(indices_.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
                } else {
                    Fill fill;
                    // The number of indices to draw before this fill. For a triangle, a
                    // translucent rectangle and another triangle, at is 3 and the list holds 6.
                    fill.at = indices_.size();
                    // The cast drops the fraction: edges at 10.6 and 20.3 become 10 and 20, ten
                    // pixels wide as the far edge is excluded.
                    fill.x0 = int(topLeft.position.x), fill.y0 = int(topLeft.position.y);
                    fill.x1 = int(bottomRight.position.x), fill.y1 = int(bottomRight.position.y);
                    fill.r = color.r, fill.g = color.g, fill.b = color.b, fill.a = color.a;
                    // The original triangles are kept so that the renderer can submit them when
                    // the fill returns false.
                    std::copy(a, a + 3, fill.triangles);
                    std::copy(b, b + 3, fill.triangles + 3);
                    fills_.push_back(fill);
                }
                t += 3;
                continue;
            }
        }
        indices_.insert(indices_.end(), a, a + 3);
    }
    return indices_;
}

}  // namespace sdl
}  // namespace engine
