// The second baseline: the same picture drawn by SFML, every quad in one
// sf::VertexArray into an sf::RenderTexture. The vertices are worked out
// again each frame, as a game whose sprites move would have to.
#include "Picture.h"
#include "Shots.h"

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>

namespace bench {

namespace {

// SFML makes its GL contexts through an X display and ends the process
// when it cannot open one, so ask first. An X server resets when its last
// client leaves and turns connections away meanwhile; holding one
// connection for the whole run keeps it from resetting between cases,
// when SFML closes and reopens its own.
bool holdXDisplay()
{
    static const Display* held = [] {
        constexpr int kAttempts = 20;
        for (int attempt = 0; attempt < kAttempts && std::getenv("DISPLAY"); ++attempt) {
            if (Display* display = XOpenDisplay(nullptr)) {
                return display;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return static_cast<Display*>(nullptr);
    }();
    return held != nullptr;
}

void putQuad(sf::Vertex* vertices, const sf::Vector2f corners[4], const engine::Rect& part, sf::Color colour)
{
    const sf::Vector2f uv[4] = {{part.getMinX(), part.getMinY()},
                                {part.getMaxX(), part.getMinY()},
                                {part.getMinX(), part.getMaxY()},
                                {part.getMaxX(), part.getMaxY()}};
    // Corners are top-left, top-right, bottom-left, bottom-right.
    int next = 0;
    for (int corner : {0, 1, 2, 2, 1, 3}) {
        vertices[next++] = sf::Vertex(corners[corner], colour, uv[corner]);
    }
}

void fillVertices(sf::VertexArray& vertices, const std::vector<Placement>& placements)
{
    const engine::Rect background = backgroundRect();
    const sf::Vector2f canvas[4] = {{0, 0}, {background.size.width, 0}, {0, background.size.height},
                                    {background.size.width, background.size.height}};
    putQuad(&vertices[0], canvas, background, sf::Color::White);
    std::size_t next = 6;
    for (const Placement& placement : placements) {
        const float half = kFrameSize * placement.scale / 2;
        const float radians = placement.degrees * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        // SFML's y runs down the canvas, so this turn is clockwise on screen.
        const sf::Vector2f centre(placement.x, kCanvasHeight - placement.y);
        sf::Vector2f corners[4];
        const float offsets[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        for (int i = 0; i < 4; ++i) {
            const float dx = offsets[i][0], dy = offsets[i][1];
            corners[i] = centre + sf::Vector2f(dx * cosine - dy * sine, dx * sine + dy * cosine);
        }
        putQuad(&vertices[next], corners, frameRect(placement.frame), sf::Color(255, 255, 255, placement.alpha));
        next += 6;
    }
}

void waitForDrawing(sf::RenderTexture& target)
{
    target.display();
    target.setActive(true);
    GLubyte pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel);
}

void drawFrame(sf::RenderTexture& target, sf::VertexArray& vertices, const sf::Texture& atlas,
               const std::vector<Placement>& placements)
{
    target.clear(sf::Color::Black);
    fillVertices(vertices, placements);
    target.draw(vertices, sf::RenderStates(sf::BlendAlpha, sf::Transform::Identity, &atlas, nullptr));
    waitForDrawing(target);
}

engine::Image toImage(const sf::Image& image)
{
    engine::Image copy;
    copy.width = static_cast<int>(image.getSize().x);
    copy.height = static_cast<int>(image.getSize().y);
    const std::uint8_t* first = image.getPixelsPtr();
    copy.pixels.assign(first, first + static_cast<std::size_t>(copy.width) * copy.height * 4);
    return copy;
}

std::string glRenderer(sf::RenderTexture& target)
{
    target.setActive(true);
    const GLubyte* name = glGetString(GL_RENDERER);
    return "SFML OpenGL on " + std::string(name ? reinterpret_cast<const char*>(name) : "unknown");
}

void SfmlVertexArray(benchmark::State& state)
{
    if (!holdXDisplay()) {
        state.SkipWithError("SFML needs an X display for its GL context: run under xvfb-run -a");
        return;
    }
    sf::RenderTexture target;
    if (!target.create(kCanvasWidth, kCanvasHeight)) {
        state.SkipWithError("SFML could not make a render texture");
        return;
    }
    const engine::Image pixels = makeAtlas();
    sf::Image image;
    image.create(pixels.width, pixels.height, pixels.pixels.data());
    sf::Texture atlas;
    atlas.loadFromImage(image);
    atlas.setSmooth(true);
    const std::vector<Placement> placements = placeSprites(static_cast<int>(state.range(0)));
    sf::VertexArray vertices(sf::Triangles, 6 * (placements.size() + 1));

    drawFrame(target, vertices, atlas, placements);
    if (shotsWanted()) {
        saveShot("sfml-" + std::to_string(state.range(0)), toImage(target.getTexture().copyToImage()));
    }
    for (auto _ : state) {
        drawFrame(target, vertices, atlas, placements);
    }
    state.SetLabel(glRenderer(target));
    target.setActive(false);
}

} // namespace

BENCHMARK(SfmlVertexArray)->ArgName("sprites")->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace bench
