#pragma once
#include "engine/core/Reflection.h"

// The scenes the loader can load; a value's text is the scene's name.
enum class SceneName { Preload = 0, Main = 1, Menu = 2 };

LUMORA_ENUM_NAMES(SceneName, {SceneName::Preload, "Preload"}, {SceneName::Main, "Main"}, {SceneName::Menu, "Menu"})
