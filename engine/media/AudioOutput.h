#pragma once
#include "engine/core/Runtime.h"

namespace engine {

class AudioClip;
class AudioSource;

// Where the world's sounds go beyond their timing: the window front end plugs a sink in to make
// them heard; headless runs and tests have none.
class AudioOutput final : public RuntimeModule {
public:
    class Sink {
    public:
        virtual ~Sink() = default;
        // A one-shot started on `source` (its clip-long timing runs in the source as before).
        virtual void OneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    };

    explicit AudioOutput(Runtime&) {}
    void SetSink(Sink* sink) noexcept { sink_ = sink; }
    [[nodiscard]] Sink* sink() const noexcept { return sink_; }

private:
    Sink* sink_ = nullptr;
};

}  // namespace engine
