#pragma once

#include "platform/RenderDevice.h"

namespace platform {

class TextureStore;

// What the running application (a desktop window or the headless runner) provides to
// the game: the drawing device, the window's size, the frame's elapsed time, exit.
struct Runtime {
    RenderDevice* device = nullptr;
    TextureStore* textures = nullptr;  // the pictures kept on `device`
    int width = 0;
    int height = 0;
    float delta = 0.0f;
    bool exitRequested = false;
    bool headless = true;
};

Runtime& runtime();

RenderDevice& renderDevice();
int windowWidth();
int windowHeight();
// Seconds since the previous frame.
float deltaTime();
// Ends the main loop after the current frame.
void requestExit();
bool exitRequested();

}  // namespace platform
