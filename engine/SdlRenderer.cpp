#include "SdlRenderer.h"

#include "Image.h"
#include "Log.h"
#include "Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kCanvasWidth = 960;
constexpr float kCanvasHeight = 640;

// Whether any of the quad lies on the canvas. One that does not draws
// nothing, and its picture's pixels need not have come yet.
bool liesOnCanvas(const Quad& quad)
{
    float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
    for (const Vec2& corner : quad.corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return maxX >= 0 && minX <= kCanvasWidth && maxY >= 0 && minY <= kCanvasHeight;
}

SDL_BlendMode sdlBlend(BlendMode blend)
{
    switch (blend) {
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The canvas area a quad covers: its outline, clipped to the canvas one
// edge at a time, measured with the shoelace formula.
float coveredArea(const Quad& quad)
{
    using Outline = std::vector<Vec2>;
    Outline outline{quad.corners[0], quad.corners[1], quad.corners[3], quad.corners[2]};
    const auto clip = [](const Outline& in, auto inside, auto crossing) {
        Outline out;
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Vec2 a = in[i], b = in[(i + 1) % in.size()];
            if (inside(a)) {
                out.push_back(a);
            }
            if (inside(a) != inside(b)) {
                out.push_back(crossing(a, b));
            }
        }
        return out;
    };
    const auto atX = [](float x) {
        return [x](Vec2 a, Vec2 b) { return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
    };
    const auto atY = [](float y) {
        return [y](Vec2 a, Vec2 b) { return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
    };
    outline = clip(outline, [](Vec2 p) { return p.x >= 0; }, atX(0));
    outline = clip(outline, [](Vec2 p) { return p.x <= kCanvasWidth; }, atX(kCanvasWidth));
    outline = clip(outline, [](Vec2 p) { return p.y >= 0; }, atY(0));
    outline = clip(outline, [](Vec2 p) { return p.y <= kCanvasHeight; }, atY(kCanvasHeight));
    float twiceArea = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    return std::abs(twiceArea) / 2;
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer)
{
    vertices_.reserve(4 * 1024);
    indices_.reserve(6 * 1024);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        limitPictureSide(std::min(info.max_texture_width, info.max_texture_height));
    }
    drawEveryWayOnce();
}

// A GL driver may prepare its code for a way of drawing (a blend, a
// sampling, a fill) only when that way is first used: on llvmpipe that is
// several milliseconds each, which the first frame of the game, or the
// first frame of a level with the first additive sparkle, would pay. Here
// every way the renderer draws is used once, on a tiny picture, and waited
// for, before any frame; the first frame clears what it left.
void SdlRenderer::drawEveryWayOnce()
{
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 2, 2);
    if (!texture) {
        return;
    }
    const std::uint32_t pixels[4] = {0xff0000ff, 0x8000ff00, 0xffff0000, 0x80ffffff};
    SDL_UpdateTexture(texture, nullptr, pixels, 2 * sizeof(std::uint32_t));
    const SDL_Color colour{255, 255, 255, 200};
    const SDL_Vertex corners[4] = {{{0, 0}, colour, {0, 0}}, {{2, 0}, colour, {1, 0}},
                                   {{0, 2}, colour, {0, 1}}, {{2, 2}, colour, {1, 1}}};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    for (const SDL_ScaleMode sampling : {SDL_ScaleModeLinear, SDL_ScaleModeNearest}) {
        SDL_SetTextureScaleMode(texture, sampling);
        for (const BlendMode blend : {BlendMode::Opaque, BlendMode::Alpha, BlendMode::Additive}) {
            SDL_SetTextureBlendMode(texture, sdlBlend(blend));
            SDL_RenderGeometry(renderer_, texture, corners, 4, indices, 6);
            SDL_RenderFlush(renderer_);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 128);
    SDL_RenderFillRect(renderer_, nullptr);
    std::uint32_t readBack = 0;
    const SDL_Rect onePixel{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &onePixel, SDL_PIXELFORMAT_ABGR8888, &readBack, sizeof(readBack));
    SDL_DestroyTexture(texture);
}

SdlRenderer::~SdlRenderer()
{
    for (const Retired& retired : retired_) {
        SDL_DestroyTexture(retired.texture);
    }
    for (Texture* texture : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->deviceTexture(this)));
        texture->detachDeviceTexture();
    }
}

// The pictures of a scene being left go in the frame that starts the next
// one, which has enough to do: giving a texture back to the GL driver can
// take milliseconds while other threads decode. Their textures are given
// back at the end of the frames after, some at a time, and one that a new
// picture of the same size needs meanwhile is taken for it: making a
// texture costs more than filling one.
void SdlRenderer::forgetTexture(Texture* texture, void* device)
{
    auto* gone = static_cast<SDL_Texture*>(device);
    sampledNearest_.erase(gone);
    uploaded_.erase(texture);
    // One let go of while a frame is drawn may still be in the frame's runs.
    retired_.push_back({gone, texture->width(), texture->height(), !drawing_});
}

void SdlRenderer::destroySomeRetired()
{
    constexpr long kPixelsAFrame = 2000 * 1000;
    long destroyed = 0;
    std::size_t count = 0;
    while (count < retired_.size() && destroyed < kPixelsAFrame) {
        SDL_DestroyTexture(retired_[count].texture);
        destroyed += static_cast<long>(retired_[count].width) * retired_[count].height;
        ++count;
    }
    retired_.erase(retired_.begin(), retired_.begin() + static_cast<std::ptrdiff_t>(count));
    for (Retired& retired : retired_) {
        retired.reusable = true;
    }
}

SDL_Texture* SdlRenderer::reuseRetired(int width, int height)
{
    const auto sameSize = [&](const Retired& retired) {
        return retired.reusable && retired.width == width && retired.height == height;
    };
    const auto found = std::find_if(retired_.begin(), retired_.end(), sameSize);
    if (found == retired_.end()) {
        return nullptr;
    }
    SDL_Texture* texture = found->texture;
    retired_.erase(found);
    return texture;
}

void SdlRenderer::prepare(Texture& texture) { deviceTexture(texture); }

SDL_Texture* SdlRenderer::makeTexture(const Texture& texture)
{
    if (SDL_Texture* reused = reuseRetired(texture.width(), texture.height())) {
        return reused;
    }
    SDL_Texture* device = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                            texture.width(), texture.height());
    if (!device) {
        log("cannot upload \"%s\": %s", texture.path().c_str(), SDL_GetError());
        return nullptr;
    }
    ++texturesMade_;
    return device;
}

SDL_Texture* SdlRenderer::deviceTexture(Texture& texture)
{
    if (void* device = texture.deviceTexture(this)) {
        return static_cast<SDL_Texture*>(device);
    }
    SDL_Texture* device = nullptr;
    if (auto made = made_.find(&texture); made != made_.end()) {
        device = made->second;
        made_.erase(made);
    } else if (!texture.isEmpty()) {
        device = makeTexture(texture);
    }
    if (!device) {
        return nullptr;
    }
    const Image& image = texture.image();
    if (image.pixels.empty()) {
        SDL_DestroyTexture(device);
        return nullptr;
    }
    SDL_UpdateTexture(device, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureScaleMode(device, SDL_ScaleModeLinear);
    texture.setDeviceTexture(this, device);
    uploaded_.insert(&texture);
    return device;
}

void SdlRenderer::beginFrame()
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    scaleX_ = width / kCanvasWidth;
    scaleY_ = height / kCanvasHeight;
    height_ = static_cast<float>(height);
    drawCalls_ = 0;
    pixelsFilled_ = 0;
    drawing_ = true;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawQuad(Texture& texture, const Quad& quad, BlendMode blend)
{
    if (!liesOnCanvas(quad) || quad.colour.a == 0) {
        return;
    }
    const bool pixelsHere = texture.deviceTexture(this) || texture.isEmpty() || texture.pixelsDecoded();
    if (waiting_.empty() && pixelsHere) {
        addQuad(texture, quad, blend);
        return;
    }
    // Its texture is made now, while the picture is still decoding: making a
    // texture costs about half a millisecond a megabyte here (the driver
    // clears its memory), more than copying the pixels in.
    if (!pixelsHere && !made_.contains(&texture)) {
        SDL_Texture* device = makeTexture(texture);
        if (!device) {
            return;
        }
        made_[&texture] = device;
    }
    waiting_.push_back({RefPtr<Texture>(&texture), quad, blend});
}

void SdlRenderer::addQuad(Texture& texture, const Quad& quad, BlendMode blend)
{
    SDL_Texture* device = deviceTexture(texture);
    if (!device) {
        return;
    }
    // An opaque picture drawn at full opacity looks the same unblended, for
    // less work.
    if (blend == BlendMode::Alpha && quad.colour.a == 255 && texture.isOpaque()) {
        blend = BlendMode::Opaque;
    }
    if (blend == BlendMode::Opaque && coversCanvas(quad)) {
        dropPending();
    }
    const bool nearest = onPixelGrid(quad);
    if (runs_.empty() || runs_.back().texture != device || runs_.back().blend != blend ||
        runs_.back().nearest != nearest) {
        runs_.push_back(
            {device, blend, nearest, {}, static_cast<int>(vertices_.size()), static_cast<int>(indices_.size()), 0});
    }
    runs_.back().indexCount += 6;
    if (countingPixels_) {
        pixelsFilled_ += coveredArea(quad) * scaleX_ * scaleY_;
    }
    const float u0 = quad.source.getMinX() / texture.width(), u1 = quad.source.getMaxX() / texture.width();
    const float v0 = quad.source.getMinY() / texture.height(), v1 = quad.source.getMaxY() / texture.height();
    // Corners are bottom-left, bottom-right, top-left, top-right of the picture.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
    const SDL_Color colour{quad.colour.r, quad.colour.g, quad.colour.b, quad.colour.a};
    const int base = static_cast<int>(vertices_.size()) - runs_.back().firstVertex;
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({{quad.corners[i].x * scaleX_, height_ - quad.corners[i].y * scaleY_}, colour, uv[i]});
    }
    for (int offset : {0, 1, 2, 2, 1, 3}) {
        indices_.push_back(base + offset);
    }
}

// An opaque quad overwrites every pixel it covers; one that is an upright
// rectangle reaching past every edge of the canvas overwrites them all.
bool SdlRenderer::coversCanvas(const Quad& quad) const
{
    const Vec2* c = quad.corners;
    const bool upright = (c[0].x == c[2].x && c[1].x == c[3].x && c[0].y == c[1].y && c[2].y == c[3].y) ||
                         (c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[2].y && c[1].y == c[3].y);
    const auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return upright && minX <= 0 && minY <= 0 && maxX >= kCanvasWidth && maxY >= kCanvasHeight;
}

// A quad drawn at its own size, upright, with its corners on whole output
// pixels samples every texel at its centre: the nearest texel is what
// filtering would give, for less work.
bool SdlRenderer::onPixelGrid(const Quad& quad) const
{
    Vec2 c[4];
    for (int i = 0; i < 4; ++i) {
        c[i] = {quad.corners[i].x * scaleX_, height_ - quad.corners[i].y * scaleY_};
        if (c[i].x != std::floor(c[i].x) || c[i].y != std::floor(c[i].y)) {
            return false;
        }
    }
    const Rect& source = quad.source;
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x &&
           std::abs(c[1].x - c[0].x) == source.size.width && c[0].y - c[2].y == source.size.height &&
           source.origin.x == std::floor(source.origin.x) && source.origin.y == std::floor(source.origin.y) &&
           source.size.width == std::floor(source.size.width) && source.size.height == std::floor(source.size.height);
}

void SdlRenderer::dropPending()
{
    runs_.clear();
    vertices_.clear();
    indices_.clear();
    pixelsFilled_ = 0;
}

void SdlRenderer::flush()
{
    for (const Run& run : runs_) {
        if (!run.texture) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, run.fill.r, run.fill.g, run.fill.b, run.fill.a);
            SDL_RenderFillRect(renderer_, nullptr);
            continue;
        }
        const int vertexCount =
            (&run == &runs_.back() ? static_cast<int>(vertices_.size()) : (&run)[1].firstVertex) - run.firstVertex;
        if (run.nearest != sampledNearest_.contains(run.texture)) {
            // SDL sets a texture's sampling at once: what was drawn before keeps its own.
            SDL_RenderFlush(renderer_);
            SDL_SetTextureScaleMode(run.texture, run.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            if (run.nearest) {
                sampledNearest_.insert(run.texture);
            } else {
                sampledNearest_.erase(run.texture);
            }
        }
        SDL_SetTextureBlendMode(run.texture, sdlBlend(run.blend));
        SDL_RenderGeometry(renderer_, run.texture, vertices_.data() + run.firstVertex, vertexCount,
                           indices_.data() + run.firstIndex, run.indexCount);
        ++drawCalls_;
    }
    runs_.clear();
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::fillCanvas(RGBA colour)
{
    if (waiting_.empty()) {
        addFill(colour);
    } else {
        waiting_.push_back({RefPtr<Texture>(), Quad{{}, {}, colour}, BlendMode::Alpha});
    }
}

void SdlRenderer::addFill(RGBA colour)
{
    runs_.push_back({nullptr, BlendMode::Alpha, false, colour, static_cast<int>(vertices_.size()),
                     static_cast<int>(indices_.size()), 0});
    if (countingPixels_) {
        pixelsFilled_ += kCanvasWidth * scaleX_ * kCanvasHeight * scaleY_;
    }
}

void SdlRenderer::endFrame()
{
    for (const Waiting& waiting : waiting_) {
        if (waiting.texture) {
            addQuad(*waiting.texture, waiting.quad, waiting.blend);
        } else {
            addFill(waiting.quad.colour);
        }
    }
    waiting_.clear();
    flush();
    drawing_ = false;
    destroySomeRetired();
}

bool SdlRenderer::readPixels(Image& image) const
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.pixels.data(), width * 4) == 0;
}

} // namespace engine
