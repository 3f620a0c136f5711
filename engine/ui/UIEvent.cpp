/*
 * Stores, copies, reads, writes and runs the listeners that content binds by method name.
 * UIEvent::Invoke calls the InvokePersistent overload for its argument type, which wraps the value
 * as Json and hands it to InvokeWith. There the name is looked up on the target's type at the time
 * of the call, so a wrong name shows up when the event runs, not when it is loaded or added.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"

namespace engine {

struct UIEventBase::Persistent {
    Ref<Object> target;
    std::string method;
    // Null when the listener takes the event's own value. It is const, so copies can share it.
    std::shared_ptr<const Json> argument;
    // Set once a missing method has been logged, so that repeated events do not fill the log.
    bool reported = false;
};

UIEventBase::UIEventBase() = default;
UIEventBase::~UIEventBase() = default;

UIEventBase::UIEventBase(const UIEventBase& other) { *this = other; }

UIEventBase& UIEventBase::operator=(const UIEventBase& other) {
    if (this == &other) return *this;
    persistent_.clear();
    // New records, not shared pointers, so that a target or reported flag changed in one event
    // leaves the other alone.
    for (const auto& p : other.persistent_) persistent_.push_back(std::make_shared<Persistent>(*p));
    return *this;
}

std::string UIEventBase::GetPersistentMethodName(int index) const {
    if (index < 0 || index >= GetPersistentEventCount()) return {};
    return persistent_[static_cast<size_t>(index)]->method;
}

Object* UIEventBase::GetPersistentTarget(int index) const {
    if (index < 0 || index >= GetPersistentEventCount()) return nullptr;
    // Null can mean a bad index or a target that no longer exists.
    return persistent_[static_cast<size_t>(index)]->target.Get();
}

void UIEventBase::AddPersistentListener(Object* target, std::string method) {
    auto p = std::make_shared<Persistent>();
    p->target = Ref<Object>(target);
    p->method = std::move(method);
    persistent_.push_back(std::move(p));
}

void UIEventBase::CopyFrom(const UIEventBase& source, const CloneContext& context) {
    persistent_.clear();
    persistent_.reserve(source.persistent_.size());
    for (const auto& p : source.persistent_) {
        // Built from its parts, so that the original's target handle is never copied only to be
        // replaced by the remapped one.
        auto copy = std::make_shared<Persistent>();
        // Remap turns the original's target into the one the copy should call. The reported flag
        // is not carried over, so the copy logs a missing method for itself.
        copy->target = Ref<Object>(context.Remap(p->target.Get()));
        copy->method = p->method;
        copy->argument = p->argument;
        persistent_.push_back(std::move(copy));
    }
}

bool UIEventBase::ReadJson(const JsonNode& value, ReadContext& context) {
    if (!value.is_array()) {
        context.Error("expected a list of listeners, found " + std::string(value.type_name()));
        return false;
    }
    // A value that is not a list leaves the old listeners in place. Past this point they are
    // replaced: a bad entry is reported and skipped, the good ones are kept, and the result is
    // false.
    persistent_.clear();
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        const JsonNode& e = value[i];
        std::string segment = "[";
        segment += std::to_string(i);
        segment += ']';
        // The path names the entry in error messages, such as [2].target for the third one; every
        // push needs its pop.
        context.PushPath(std::move(segment));
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string() || !e.contains("target")) {
            context.Error("a listener needs a \"target\" and a \"method\" name");
            ok = false;
        } else if (!e["target"].is_object()) {
            context.PushPath(".target");
            context.Error("expected a reference, found " + std::string(e["target"].type_name()));
            context.PopPath();
            ok = false;
        } else {
            auto p = std::make_shared<Persistent>();
            p->method = e["method"].get<std::string>();
            if (e.contains("argument")) p->argument = std::make_shared<const Json>(e["argument"].ToJson());
            persistent_.push_back(p);
            context.PushPath(".target");
            // The callback holds the record by shared pointer, so it can fill in the target
            // whenever it runs, even if the list has been replaced by then.
            context.ResolveObject(e["target"], Object::StaticType(), [p](Object* o) { p->target = Ref<Object>(o); });
            context.PopPath();
        }
        context.PopPath();
    }
    return ok;
}

void UIEventBase::WriteJson(Json& out, WriteContext& context) const {
    out = Json::array();
    for (const auto& p : persistent_) {
        Json e = Json::object();
        e["target"] = context.ReferenceTo(p->target.Get());
        e["method"] = p->method;
        if (p->argument) e["argument"] = *p->argument;
        out.push_back(std::move(e));
    }
}

void UIEventBase::ReportListenerFailure(const char* what) {
    Log::Exception(std::string("A UI event listener failed: ") + what);
}

void UIEventBase::InvokePersistent() { InvokeWith(nullptr); }
void UIEventBase::InvokePersistent(bool v) {
    // Saves building a Json value when nothing would receive it.
    if (persistent_.empty()) return;
    Json j = v;
    InvokeWith(&j);
}
void UIEventBase::InvokePersistent(int v) {
    if (persistent_.empty()) return;
    Json j = v;
    InvokeWith(&j);
}
void UIEventBase::InvokePersistent(float v) {
    if (persistent_.empty()) return;
    Json j = v;
    InvokeWith(&j);
}
void UIEventBase::InvokePersistent(const std::string& v) {
    if (persistent_.empty()) return;
    Json j = v;
    InvokeWith(&j);
}
void UIEventBase::InvokePersistent(Vector2 v) {
    if (persistent_.empty()) return;
    // A vector travels as a two-element array: (3, 4) becomes [3, 4].
    Json j = Json::array({v.x, v.y});
    InvokeWith(&j);
}

void UIEventBase::InvokeWith(const Json* dynamicArgument) {
    if (persistent_.empty()) return;
    // A listener may change the list while it runs. The copy keeps the iteration and its records
    // valid, and listeners added meanwhile wait for the next call.
    auto snapshot = persistent_;
    for (auto& p : snapshot) {
        Object* target = p->target.Get();
        if (!target) continue;
        Object* receiver = nullptr;
        const MethodInfo* method = nullptr;
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            // A game object has the call passed to its first component whose type declares the
            // method; later components with the same method are not called. The search ends before
            // the call, so a listener may change the components.
            for (const auto& c : go->Components())
                if (const MethodInfo* m = c->GetType().FindMethod(p->method)) {
                    receiver = c.get();
                    method = m;
                    break;
                }
        } else if ((method = target->GetType().FindMethod(p->method))) {
            receiver = target;
        }
        if (!method) {
            if (!p->reported) Log::Error("No bindable method \"" + p->method + "\" on " + target->ToString(), target);
            p->reported = true;
            continue;
        }
        // A fixed argument wins over the event's value: with 3 stored, a toggle's listener gets 3,
        // not true or false. A method without parameters gets null.
        const Json* argument = p->argument ? p->argument.get() : dynamicArgument;
        Guarded([&] { method->invoke(*receiver, method->arity > 0 ? argument : nullptr); },
                "A UI event listener \"" + p->method + "\"", receiver);
    }
}

}  // namespace engine
