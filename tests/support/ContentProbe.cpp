/*
 * Gives the probe component its reflection data and its event the copy, read, write and invoke
 * steps. A listener pairs a target object with a method name, and the name is looked up only when
 * the event is invoked, through the same reflection table that registers Ping below.
 */
#include "tests/support/ContentProbe.h"

#include "engine/core/MathReflection.h"
#include "engine/core/Reflection.h"

namespace lumora_test {

LUMORA_ENUM_NAMES(ProbeMode, {ProbeMode::Idle, "Idle"}, {ProbeMode::Busy, "Busy"})

void ProbeEvent::CopyFrom(const ProbeEvent& src, const engine::CloneContext& ctx) {
    // The list is emptied before src is read, so src must be another event. Targets go through
    // ctx.Remap so that a clone's event can point at the clone's own objects.
    listeners.clear();
    for (const auto& l : src.listeners) listeners.push_back({engine::Ref<engine::Object>(ctx.Remap(l.target.Get())), l.method});
}

bool ProbeEvent::ReadJson(const engine::JsonNode& j, engine::ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a listener list");
        return false;
    }
    listeners.clear();
    // Sized in full before the loop because the resolve callback writes to listeners[i] by index
    // whenever it runs; the event must stay in place until then.
    listeners.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        // Error paths build up piece by piece, so the third entry's target reads "[2].target".
        // Each push needs its pop, on the error return too.
        ctx.PushPath("[" + std::to_string(i) + "]");
        const auto& entry = j[i];
        // The order of the tests matters: the method's type is looked at only once the entry is
        // known to be an object with that key.
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") || !entry["method"].is_string()) {
            ctx.Error("expected {\"target\", \"method\"}");
            ctx.PopPath();
            return false;
        }
        listeners[i].method = entry["method"].get<std::string>();
        ctx.PushPath(".target");
        ctx.ResolveObject(entry["target"], engine::Object::StaticType(),
                          [this, i](engine::Object* o) { listeners[i].target = o; });
        ctx.PopPath();
        ctx.PopPath();
    }
    return true;
}

void ProbeEvent::WriteJson(engine::Json& out, engine::WriteContext& w) const {
    // Starting from an array makes an empty event write [] and not null, which ReadJson would
    // reject.
    out = engine::Json::array();
    for (const auto& l : listeners) out.push_back({{"target", w.ReferenceTo(l.target.Get())}, {"method", l.method}});
}

void ProbeEvent::Invoke() const {
    for (const auto& l : listeners) {
        engine::Object* t = l.target.Get();
        if (!t) continue;
        // A game object passes the call to each of its components that has the method; another
        // kind of object is called directly. An empty target or an unknown method name is skipped
        // without an error.
        if (auto* go = dynamic_cast<engine::GameObject*>(t)) {
            for (const auto& c : go->Components())
                if (const auto* m = c->GetType().FindMethod(l.method)) m->invoke(*c, nullptr);
        } else if (const auto* m = t->GetType().FindMethod(l.method)) {
            m->invoke(*t, nullptr);
        }
    }
}

// awakeCount and pings are left out, so they stay plain run-time tallies outside the reflected
// fields.
LUMORA_DEFINE_TYPE(ContentProbe, "Test.ContentProbe") {
    t.Field("count", &ContentProbe::count);
    t.Field("speed", &ContentProbe::speed);
    t.Field("flag", &ContentProbe::flag);
    t.Field("label", &ContentProbe::label);
    t.Field("mode", &ContentProbe::mode);
    t.Field("offset", &ContentProbe::offset);
    t.Field("values", &ContentProbe::values);
    t.Field("target", &ContentProbe::target);
    t.Field("peer", &ContentProbe::peer);
    t.Field("anchor", &ContentProbe::anchor);
    t.Field("prefab", &ContentProbe::prefab);
    t.Field("note", &ContentProbe::note);
    t.Field("onPing", &ContentProbe::onPing);
    // Without this entry Invoke would find no method called "Ping".
    t.Method("Ping", &ContentProbe::Ping);
}

}  // namespace lumora_test
