#pragma once
#include <string>
#include <vector>

#include "engine/content/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace lumora_test {

enum class ProbeMode { Idle, Busy };

// A listener list shaped like the UI layer's events: a target object and a method name.
struct ProbeEvent {
    struct Listener {
        engine::Ref<engine::Object> target;
        std::string method;
    };
    std::vector<Listener> listeners;

    void CopyFrom(const ProbeEvent& src, const engine::CloneContext& ctx);
    bool ReadJson(const engine::JsonNode& j, engine::ReadContext& ctx);
    void WriteJson(engine::Json& out, engine::WriteContext& w) const;
    // Calls every bound method, through the target's reflected methods.
    void Invoke() const;
};

// A component with one field of every kind a document can hold.
class ContentProbe : public engine::MonoBehaviour {
    LUMORA_OBJECT(ContentProbe, engine::MonoBehaviour)
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    ProbeMode mode = ProbeMode::Idle;
    engine::Vector3 offset{};
    std::vector<int> values;
    engine::Ref<engine::GameObject> target;
    engine::Ref<ContentProbe> peer;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::TextAsset> note;
    ProbeEvent onPing;

    int awakeCount = 0;
    int pings = 0;
    void Awake() override { ++awakeCount; }
    void Ping() { ++pings; }
};

}  // namespace lumora_test
