/*
 * Forwards the static screen calls to the current runtime's InputState, which holds the one copy
 * of the size.
 */
#include "engine/input/Screen.h"

#include "engine/input/InputState.h"

namespace engine {

int Screen::width() { return Runtime::Current().Module<InputState>().screenWidth(); }
int Screen::height() { return Runtime::Current().Module<InputState>().screenHeight(); }
void Screen::SetResolution(int width, int height) { Runtime::Current().Module<InputState>().SetScreenSize(width, height); }

}  // namespace engine
