#include "display/BitmapFont.h"
#include "display/DisplayEngine.h"
#include "display/FontRegistry.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "platform/sdl/SdlOffscreenDisplay.h"
#include "support/TestRuntime.h"

#include <benchmark/benchmark.h>
#include <string>

// Drawing a tree shaped like the combination screen at 1280 x 800 with the software renderer
// (a full frame is drawn whole, as after the window was uncovered):
// a full-screen background, a dozen pictures with soft (transparent) edges, three text fields
// of about twelve characters in two clipped text areas, and two invisible touch areas; then
// the same frame when nothing changed.

namespace {

using namespace display;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 800;

// A picture of `width` x `height`, opaque inside a transparent border of `border` pixels.
PixelBuffer picture(int width, int height, std::uint32_t rgb, int border) {
    PixelBuffer pixels(width, height, rgb << 8 | 0xFF);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x < border || y < border || x >= width - border || y >= height - border) {
                pixels.setPixel(x, y, rgb << 8);
            }
        }
    }
    return pixels;
}

// A font of the printable ASCII characters, 90 x 114 each on a 2048 x 1024 page, size 150.
std::string fontDescription(const std::string& face) {
    std::string chars;
    for (int code = 32; code < 127; ++code) {
        const int index = code - 32;
        chars += "<char id=\"" + std::to_string(code) + "\" x=\"" +
                 std::to_string(index % 22 * 92) + "\" y=\"" + std::to_string(index / 22 * 116) +
                 "\" width=\"90\" height=\"114\" xoffset=\"0\" yoffset=\"10\" xadvance=\"88\"/>";
    }
    return "<font><info face=\"" + face +
           "\" size=\"150\"/><common lineHeight=\"151\" base=\"110\"/>" + "<chars>" + chars +
           "</chars><kernings><kerning first=\"65\" second=\"86\" amount=\"-6\"/>" +
           "</kernings></font>";
}

class CombinationScreen {
public:
    CombinationScreen() {
        std::string error;
        screen_ = platform::SdlOffscreenDisplay::create(WIDTH, HEIGHT, error);
        if (!screen_) {
            error_ = error;
            return;
        }
        runtime_.setGpuDisplay(&screen_->gpu());
        engine_ = std::make_shared<DisplayEngine>(runtime_.displayHost(), nullptr,
                                                  Rectangle{0, 0, WIDTH, HEIGHT});
        runtime_.runPosted();
        FontRegistry::registerFont(BitmapFont::create(texture(picture(2048, 1024, 0xFFFFFF, 0)),
                                                      fontDescription("benchWord")));
        build(static_cast<Sprite&>(*engine_->root()));
    }

    const std::string& error() const { return error_; }
    DisplayEngine& engine() { return *engine_; }
    platform::SdlOffscreenDisplay& screen() { return *screen_; }
    // The text and the motion pictures of the first word, which a roll slides.
    Sprite& rollingWord() { return *rollingWord_; }

private:
    std::shared_ptr<Texture> texture(const PixelBuffer& pixels) {
        return Texture::fromSource(screen_->gpu().createTexture(pixels));
    }

    std::shared_ptr<Image> add(Sprite& parent, int width, int height, double x, double y,
                               int border = 4) {
        auto image = std::make_shared<Image>(texture(picture(width, height, 0x3366CC, border)));
        image->setX(x);
        image->setY(y);
        parent.addChild(image);
        return image;
    }

    std::shared_ptr<Sprite> container(Sprite& parent, double x, double y) {
        auto sprite = std::make_shared<Sprite>();
        sprite->setX(x);
        sprite->setY(y);
        parent.addChild(sprite);
        return sprite;
    }

    void text(Sprite& area, double y, double width, double height, const char* words, double size) {
        auto field = std::make_shared<TextField>(width, height, words, "benchWord", size);
        field->setY(y);
        area.addChild(field);
    }

    void build(Sprite& root) {
        add(root, 1280, 960, 0, 0, 0); // the background, opaque
        auto word = container(root, 0, 115);
        add(*word, 1120, 370, 80, 0);
        auto wordText = container(*word, 93, 13);
        wordText->setClipRect(Rectangle{0, 0, 1094, 344});
        rollingWord_ = container(*wordText, 0, 0);
        text(*rollingWord_, 25, 1094, 172, "DESESPERANCE", 150);
        text(*wordText, 172, 1094, 172, "PARAPLUIE VA", 150);
        add(*rollingWord_, 1094, 60, 0, 80); // the three pictures of a roll's motion
        add(*rollingWord_, 1094, 60, 0, 140);
        add(*rollingWord_, 1094, 60, 0, 250);
        for (double y : {0.0, 185.0}) {
            auto area = std::make_shared<Quad>(1120, 185, 0xFF0000);
            area->setX(80);
            area->setY(y);
            area->setAlpha(0);
            word->addChild(area);
        }
        auto media = container(root, 0, 445);
        add(*media, 150, 136, 565, 20);
        add(*media, 640, 100, 320, 0);
        auto mediaText = container(*media, 323, 3);
        mediaText->setClipRect(Rectangle{0, 0, 634, 94});
        text(*mediaText, 3, 634, 94, "JEU VIDEO AV", 60);
        auto share = container(root, 0, 545);
        add(*share, 120, 72, 0, 0);
        add(*share, 120, 72, 0, 87);
        auto bottom = container(root, 0, HEIGHT);
        add(*bottom, 200, 200, 1060, -220);
        add(*bottom, 288, 40, 20, -60);
        add(root, 1280, 104, 0, 0); // the title
    }

    TestRuntime runtime_;
    std::unique_ptr<platform::SdlOffscreenDisplay> screen_;
    std::shared_ptr<DisplayEngine> engine_;
    std::shared_ptr<Sprite> rollingWord_;
    std::string error_;
};

// False, with the benchmark skipped, when the screen could not be made.
bool opened(const CombinationScreen& screen, benchmark::State& state) {
    if (!screen.error().empty()) {
        state.SkipWithError(screen.error().c_str());
        return false;
    }
    return true;
}

// Argument 1: opaque parts of pictures drawn without blending; 0: pictures blended whole.
void BM_FullFrame(benchmark::State& state) {
    CombinationScreen screen;
    if (!opened(screen, state)) {
        return;
    }
    screen.screen().setOpaquePartsUnblended(state.range(0) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.engine().render(true));
    }
}
BENCHMARK(BM_FullFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A frame while the first word rolls: its text and motion pictures slide between pixels, as
// eased transitions place them (so they are blended whole), and the parts of the screen they
// cover are drawn again.
void BM_FrameDuringARoll(benchmark::State& state) {
    CombinationScreen screen;
    if (!opened(screen, state)) {
        return;
    }
    screen.screen().setOpaquePartsUnblended(state.range(0) != 0);
    Sprite& word = screen.rollingWord();
    double x = 0;
    for (auto _ : state) {
        x = x > -1000 ? x - 37.3 : 0;
        word.setX(x);
        benchmark::DoNotOptimize(screen.engine().render(false));
    }
}
BENCHMARK(BM_FrameDuringARoll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_UnchangedFrame(benchmark::State& state) {
    CombinationScreen screen;
    if (!opened(screen, state)) {
        return;
    }
    screen.engine().render(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.engine().render(false));
    }
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
