// The floor of a start, as a whole process: it reads every file a start of the application
// reads (the list that startup_files prints), parses those that are XML (data files and font
// descriptions) into documents as the application does, decodes every picture into a texture
// with the application's decoder on an off-screen surface and draws each once, then ends.
// bench/startup/measure.sh times it beside the application.
//
//   startup_floor DATA_ROOT FILE_LIST

#include "base/xml/LuXMLDocument.h"
#include "display/Image.h"
#include "display/Sprite.h"
#include "display/Texture.h"
#include "platform/sdl/SdlOffscreenDisplay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string contents(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    std::string bytes(stream ? static_cast<std::size_t>(stream.tellg()) : 0, '\0');
    stream.seekg(0);
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: startup_floor DATA_ROOT FILE_LIST\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::string error;
    auto screen = platform::SdlOffscreenDisplay::create(1280, 800, error);
    if (!screen) {
        std::fprintf(stderr, "startup_floor: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::shared_ptr<display::TextureSource>> pictures;
    std::vector<std::shared_ptr<LuXMLDocument>> documents;
    std::ifstream list(argv[2]);
    int failed = 0;
    for (std::string line; std::getline(list, line);) {
        const std::string file = line.substr(0, line.find('\t'));
        std::string bytes = contents(root / file);
        const std::string extension = std::filesystem::path(file).extension().string();
        if (extension == ".png" && file == line) {
            screen->gpu().decodeTexture(
                std::move(bytes), [&](std::shared_ptr<display::TextureSource> source, std::string) {
                    pictures.push_back(std::move(source));
                });
        } else if (extension == ".xml" || extension == ".fnt") {
            documents.push_back(LuXMLDocument::parse(bytes));
            failed += documents.back() ? 0 : 1;
        }
    }
    screen->deliverDecoded();
    display::Sprite top;
    for (const std::shared_ptr<display::TextureSource>& picture : pictures) {
        failed += picture ? 0 : 1;
        top.removeChildren();
        top.addChild(std::make_shared<display::Image>(display::Texture::fromSource(picture)));
        screen->gpu().drawTree(top);
    }
    if (failed > 0) {
        std::fprintf(stderr, "startup_floor: %d files could not be read\n", failed);
        return 1;
    }
    return 0;
}
