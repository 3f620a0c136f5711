#pragma once
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace lumora_test {

// Writes every lifecycle callback into a shared journal as "<label>.<Callback>".
class Recorder : public engine::MonoBehaviour {
    LUMORA_OBJECT(Recorder, engine::MonoBehaviour)
public:
    static std::vector<std::string>& Journal();
    // Label of the next recorder made (Awake runs inside AddComponent, before a caller could set it).
    static inline std::string nextLabel = "r";
    std::string label = nextLabel;
    int updates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { Journal().push_back(label + "." + what); }
};

// Journal lines of one callback kind, for shorter assertions.
std::vector<std::string> JournalWithout(const std::string& callback);

}  // namespace lumora_test
