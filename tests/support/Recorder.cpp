/*
 * Keeps one journal shared by all recorders, in call order, and filters it for assertions.
 */
#include "tests/support/Recorder.h"

#include "engine/core/Reflection.h"

namespace lumora_test {

LUMORA_DEFINE_TYPE(Recorder, "LumoraTest.Recorder") { t.Field("label", &Recorder::label); }

std::vector<std::string>& Recorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> JournalWithout(const std::string& callback) {
    std::vector<std::string> out;
    // Drops lines that end with the callback; checking the length first keeps the subtraction from
    // wrapping below zero.
    for (const auto& line : Recorder::Journal())
        if (line.size() < callback.size() || line.compare(line.size() - callback.size(), callback.size(), callback) != 0)
            out.push_back(line);
    return out;
}

}  // namespace lumora_test
