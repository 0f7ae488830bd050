// The art library's documents: any text is read as a library document; every clip it defines
// (up to a handful) is made, played through a few frames and drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "platform/ArtLibrary.h"
#include "platform/BitmapData.h"
#include "platform/Clip.h"
#include "platform/headless/HeadlessPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = (fuzzing::quietLogs(), fuzzing::scratchFolder("artlib"));
    auto library = std::make_shared<platform::ArtLibrary>();
    library->loadJson(std::string(reinterpret_cast<const char*>(data), size), "fuzzed.json");
    platform::HeadlessOptions o;
    o.library = library;
    o.storageFolder = folder;
    platform::HeadlessPlatform p(o);
    platform::BitmapData canvas(64, 64, true, 0);
    int made = 0;
    for (const std::string& name : library->clipNames()) {
        if (++made > 8) break;
        platform::ClipPtr clip = library->createClip(name);
        p.stage().addChild(clip);
        clip->gotoAndPlay(1);
        for (int frame = 0; frame < 4; ++frame) {
            p.step();
            canvas.draw(*clip, platform::Matrix::scaling(0.5, 0.5));
        }
        (void)clip->getBounds();
        clip->gotoAndStop(clip->totalFrames());
        canvas.draw(*clip);
        clip->removeFromParent();
    }
    p.step();
    return 0;
}
