/*
 * Builds small UI trees for tests and logs the pointer events their objects receive. The journal
 * components share one list of lines, drag events included, so it shows the order of events across
 * objects. Nothing here empties it, so earlier lines stay until a caller clears them through
 * Lines.
 */
#include "tests/support/UiFixture.h"

#include "engine/core/Reflection.h"
#include "engine/ui/PointerEventData.h"

namespace lumora_test {

LUMORA_DEFINE_TYPE(PointerJournal, "LumoraTest.PointerJournal") {}
LUMORA_DEFINE_TYPE(DragJournal, "LumoraTest.DragJournal") {}

std::vector<std::string>& PointerJournal::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

// Filters out only hover lines, so the begin, drag and end lines of a DragJournal remain.
std::vector<std::string> PointerJournal::Presses() {
    std::vector<std::string> out;
    for (const auto& l : Lines())
        if (l.find(".enter") == std::string::npos && l.find(".exit") == std::string::npos) out.push_back(l);
    return out;
}

void PointerJournal::OnPointerDown(engine::PointerEventData&) { Note("down"); }

void PointerJournal::Note(const char* what) {
    // Copied into a string because == on two char pointers would compare addresses, not text.
    std::string w = what;
    if (!recordHover && (w == "enter" || w == "exit")) return;
    Lines().push_back(gameObject()->GetName() + "." + w);
}

engine::Canvas* MakeCanvas(const std::string& name, const std::string& layer, int order) {
    auto* go = engine::GameObject::CreateUI(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingLayerName = layer;
    canvas->sortingOrder = order;
    return canvas;
}

engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name, engine::Vector2 center,
                                engine::Vector2 size) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    // The unchecked cast relies on CreateUI giving the object a RectTransform.
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return rt;
}

engine::Image* MakeImage(engine::Transform* parent, const std::string& name, engine::Vector2 center,
                         engine::Vector2 size) {
    return MakeRect(parent, name, center, size)->gameObject()->AddComponent<engine::Image>();
}

}  // namespace lumora_test
