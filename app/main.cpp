// The desktop game: runs the engine's frame loop.
#include <cstring>
#include <string>

#include "platform/device/log.h"
#include "platform/engine/engine.h"

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    }
    engine::Engine engine;
    Log::Info(headless ? "cookgame: headless run" : "cookgame: starting");
    engine.StepFrames(60);
    Log::Info("cookgame: finished");
    return 0;
}
