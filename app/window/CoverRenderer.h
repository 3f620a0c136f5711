#pragma once
#include <SDL.h>

namespace engine {
class Runtime;
}

namespace lumora::window {

class TextCache;

// Draws what covers the whole game (engine::ScreenCover: a full-screen ad of the simulated ad
// networks) over the frame the scene renderer drew: an opaque screen with the ad's name and the
// seconds until it closes, the way the ad's own screen hides the game on a phone.
class CoverRenderer {
public:
    CoverRenderer(SDL_Renderer* renderer, TextCache& text) : renderer_(renderer), text_(text) {}

    // Nothing when nothing covers the game.
    void Draw(engine::Runtime& world);

    static constexpr SDL_Color kBackground{16, 20, 34, 255};
    static constexpr SDL_Color kPanel{44, 52, 84, 255};

private:
    void Label(const char* text, int pixelSize, int centreX, int centreY, SDL_Color color);

    SDL_Renderer* renderer_;
    TextCache& text_;
};

}  // namespace lumora::window
