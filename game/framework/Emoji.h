#pragma once
#include "engine/core/MonoBehaviour.h"

// A marker that scene objects may carry; it does nothing.
class Emoji : public engine::MonoBehaviour {
    LUMORA_OBJECT(Emoji, engine::MonoBehaviour)
public:
    void Start() override {}
    void Update() override {}
};
