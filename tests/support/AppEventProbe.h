#pragma once
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace lumora_test {

// Records the application events a component receives, in the order they come.
class AppEventProbe : public engine::MonoBehaviour {
    LUMORA_OBJECT(AppEventProbe, engine::MonoBehaviour)
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

}  // namespace lumora_test
