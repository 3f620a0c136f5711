/*
 * Tests an event with two kinds of listener. Runtime listeners are callables or pairs of object
 * and method; persistent ones store a target, a method name and possibly a fixed argument, and
 * find the method through reflection. Persistent listeners are added in code or read from JSON,
 * where a target is a reference that is resolved after reading. The later tests copy objects that
 * carry such events and follow a click through to its target, using counters on the target to tell
 * which instance was called.
 */
#include "engine/ui/UIEvent.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/content/DocumentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/testing/TestInput.h"
#include "engine/testing/TestWorld.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

class Hud : public MonoBehaviour {
    LUMORA_OBJECT(Hud, MonoBehaviour)
public:
    int hints = 0;
    int level = 0;
    bool sound = false;
    // Counts across every Hud, so a call that reached a destroyed one would still be seen.
    static inline int hintCallsOnAnyHud = 0;
    void OnClickShowHint() {
        ++hints;
        ++hintCallsOnAnyHud;
    }
    // One method takes an int and the other a bool, so a test can tell a fixed argument from the
    // one the event passes on.
    void SetLevel(int value) { level = value; }
    void SetSound(bool on) { sound = on; }
};

// Persistent listeners look methods up by these strings, so renaming one breaks the documents and
// calls below that use it.
LUMORA_DEFINE_TYPE(Hud, "LumoraTest.Hud") {
    t.Method("OnClickShowHint", &Hud::OnClickShowHint);
    t.Method("SetLevel", &Hud::SetLevel);
    t.Method("SetSound", &Hud::SetSound);
}

// Resolves {"ref": name} against a table of objects and records errors.
class TableReader : public ReadContext {
public:
    std::map<std::string, Object*> objects;
    std::vector<std::string> errors;
    // Assignments wait here until Finish, so references are looked up after the whole document has
    // been read.
    std::vector<std::function<void()>> pending;
    void Error(const std::string& message) override { errors.push_back(message); }
    // The table is searched when the stored function runs, not now. An id it lacks is assigned
    // null and records no error. The function keeps a pointer to this reader, which must therefore
    // still exist when Finish is called.
    void ResolveObject(const JsonNode& value, const TypeInfo&, std::function<void(Object*)> assign) override {
        std::string id = value["ref"].is_string() ? value["ref"].get<std::string>() : "";
        pending.push_back([this, id, assign] { assign(objects.count(id) ? objects[id] : nullptr); });
    }
    void PushPath(std::string) override {}
    void PopPath() override {}
    // The queue is not emptied, so a second call would repeat every assignment.
    void Finish() {
        for (auto& p : pending) p();
    }
};

JsonDocument Listeners(const char* text) { return JsonDocument::FromJson(Json::parse(text)); }

TEST(UIEvent, SameObjectAndMethodIsOneListener) {
    TestWorld world;
    Hud* hud = GameObject::Create("UI")->AddComponent<Hud>();
    UIEvent<> onClick;
    onClick.AddListener(hud, &Hud::OnClickShowHint);
    for (int i = 0; i < 3; ++i) {
        // Removal finds the listener by its object and method, so each remove-and-add pair leaves
        // the count at one. If the pair were not recognised, the loop would end with four.
        onClick.RemoveListener(hud, &Hud::OnClickShowHint);
        onClick.AddListener(hud, &Hud::OnClickShowHint);
    }
    EXPECT_EQ(onClick.listenerCount(), 1);
    onClick.Invoke();
    EXPECT_EQ(hud->hints, 1);

    // Another object or another method is another listener.
    Hud* other = GameObject::Create("Other")->AddComponent<Hud>();
    // Removing a pair that was never added must leave the other object's listener to the same
    // method alone.
    onClick.RemoveListener(other, &Hud::OnClickShowHint);
    onClick.AddListener(other, &Hud::OnClickShowHint);
    EXPECT_EQ(onClick.listenerCount(), 2);
    onClick.RemoveAllListeners();
    onClick.Invoke();
    // Still 1, because the second Invoke found no listeners.
    EXPECT_EQ(hud->hints, 1);
}

TEST(UIEvent, LambdasAreRemovedByTheirId) {
    UIEvent<int> changed;
    int sum = 0;
    // A lambda cannot be compared with another, so the id returned here is the handle for removing
    // it.
    int a = changed.AddListener([&sum](int v) { sum += v; });
    changed.AddListener([&sum](int v) { sum += 10 * v; });
    changed.Invoke(1);
    changed.RemoveListener(a);
    changed.Invoke(1);
    // The first call adds 1 + 10, the second just 10 from the listener that remains.
    EXPECT_EQ(sum, 21);
}

TEST(UIEvent, ListenerRemovedDuringInvokeIsNotCalled) {
    UIEvent<> e;
    int second = 0;
    int secondId = 0;
    // secondId is captured by reference and filled in on the next line, so the first listener sees
    // the real id by the time it runs. The removal has to take effect within the Invoke already
    // under way.
    e.AddListener([&] { e.RemoveListener(secondId); });
    secondId = e.AddListener([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(second, 0);
}

TEST(UIEvent, DestroyedTargetIsSkipped) {
    TestWorld world;
    Hud* hud = GameObject::Create("UI")->AddComponent<Hud>();
    Hud* other = GameObject::Create("Other")->AddComponent<Hud>();
    UIEvent<> e;
    e.AddListener(hud, &Hud::OnClickShowHint);
    e.AddListener(other, &Hud::OnClickShowHint);
    Object::DestroyImmediate(hud->gameObject());
    // hud may not be read after its destruction, so the shared counter stands in for its own. It
    // is reset because other tests in the same process raise it too.
    Hud::hintCallsOnAnyHud = 0;
    e.Invoke();
    EXPECT_EQ(Hud::hintCallsOnAnyHud, 1) << "only the live listener runs";
    EXPECT_EQ(other->hints, 1);
}

TEST(UIEvent, PersistentListenersResolveThroughReflection) {
    TestWorld world;
    GameObject* ui = GameObject::Create("UIManager");
    Hud* hud = ui->AddComponent<Hud>();
    TableReader reader;
    // "ui" is the game object and "hud" its component. A target may be either: given the object,
    // the event has to find the method on one of its components.
    reader.objects = {{"ui", ui}, {"hud", hud}};
    UIEvent<bool> onValueChanged;
    // Covers three ways of calling: a method without parameters, one with a fixed argument stored
    // in the document, and one that receives the value the event is invoked with.
    JsonDocument doc = Listeners(R"([
        {"target": {"ref": "ui"}, "method": "OnClickShowHint"},
        {"target": {"ref": "hud", "component": "Hud"}, "method": "SetLevel", "argument": 7},
        {"target": {"ref": "ui"}, "method": "SetSound"}
    ])");
    ASSERT_TRUE(onValueChanged.ReadJson(doc.Root(), reader));
    // Until this runs, the listeners have been read but their targets are not assigned.
    reader.Finish();
    EXPECT_EQ(onValueChanged.GetPersistentEventCount(), 3);
    int runtime = 0;
    onValueChanged.AddListener([&runtime](bool) { ++runtime; });
    onValueChanged.Invoke(true);
    EXPECT_EQ(hud->hints, 1);
    EXPECT_EQ(hud->level, 7);
    EXPECT_TRUE(hud->sound);  // the event's own argument reaches a one-argument method
    EXPECT_EQ(runtime, 1);
}

TEST(UIEvent, BadListenerDocumentsAreErrorsNotCrashes) {
    TestWorld world;
    GameObject* ui = GameObject::Create("UIManager");
    ui->AddComponent<Hud>();
    TableReader reader;
    reader.objects = {{"ui", ui}};
    UIEvent<> e;
    // The temporary document lives until the end of the full statement, so its root stays valid
    // for the whole ReadJson call.
    EXPECT_FALSE(e.ReadJson(Listeners(R"({"target": 1})").Root(), reader));
    EXPECT_FALSE(e.ReadJson(Listeners(R"([{"method": 3}, {"target": 5, "method": "x"}])").Root(), reader));
    // An object where a list belongs and two malformed entries add up to three errors.
    EXPECT_EQ(reader.errors.size(), 3u);
    // Both entries are well formed, so reading succeeds although one names an unknown method and
    // the other an object that is not in the table.
    ASSERT_TRUE(e.ReadJson(Listeners(R"([{"target": {"ref": "ui"}, "method": "NoSuchMethod"},
                                         {"target": {"ref": "gone"}, "method": "OnClickShowHint"}])")
                               .Root(),
                           reader));
    reader.Finish();
    e.Invoke();
    e.Invoke();
    // Two invokes, yet the unknown method is logged once, which keeps a repeated event from
    // flooding the log.
    EXPECT_EQ(world.log().Count(LogLevel::Error, "NoSuchMethod"), 1);
}

TEST(UIEvent, CopyKeepsPersistentListenersOnly) {
    TestWorld world;
    Hud* hud = GameObject::Create("UI")->AddComponent<Hud>();
    UIEvent<> a;
    a.AddPersistentListener(hud, "OnClickShowHint");
    a.AddListener(hud, &Hud::OnClickShowHint);
    UIEvent<> b = a;
    EXPECT_EQ(b.GetPersistentEventCount(), 1);
    // listenerCount covers runtime listeners, so it is 0 here even though the persistent one was
    // copied.
    EXPECT_EQ(b.listenerCount(), 0);
    b.Invoke();
    // One call comes from the persistent listener; a copied runtime listener would have made it
    // two.
    EXPECT_EQ(hud->hints, 1);
}

TEST(UIEvent, ButtonCopyRemapsTheTarget) {
    TestWorld world;
    GameObject* root = GameObject::CreateUI("Dialog");
    Hud* hud = root->AddComponent<Hud>();
    GameObject* buttonObject = GameObject::CreateUI("Close", root->transform());
    auto* button = buttonObject->AddComponent<Button>();
    button->onClick.AddPersistentListener(hud, "OnClickShowHint");
    // Button and target both lie inside the copied tree, so the copied listener must point to the
    // copied Hud. The two counters below tell a remapped target from a kept one.
    GameObject* copy = Object::Instantiate(root);
    auto* copiedButton = copy->transform()->Find("Close")->GetComponent<Button>();
    copiedButton->Press();
    EXPECT_EQ(hud->hints, 0);
    EXPECT_EQ(copy->GetComponent<Hud>()->hints, 1);
}

// Two listeners, the first with a fixed argument, both bound to a component of the document.
constexpr const char* kPanel = R"({"objects": [
  {"id": "panel", "name": "Panel", "rect": {},
   "components": [{"type": "LumoraTest.Hud"}],
   "children": [
     {"id": "go", "name": "Go", "rect": {},
      "components": [
        {"type": "Button", "fields": {"onClick": [
          {"target": {"ref": "panel", "component": "LumoraTest.Hud"}, "method": "SetLevel", "argument": 7},
          {"target": {"ref": "panel", "component": "LumoraTest.Hud"}, "method": "OnClickShowHint"}]}}]}]}]})";

TEST(UIEvent, CopiedListenersKeepTheirOrderAndArgumentsAndLeaveOutsideTargetsAlone) {
    TestWorld world;
    DocumentReader reader("UI/Panel.json");
    auto doc = DocumentReader::Parse(kPanel, "UI/Panel.json");
    ASSERT_TRUE(doc);
    std::unique_ptr<GameObject> panelTemplate = reader.ReadTemplate(doc->Root());
    // The check for an empty list matters because front() on an empty vector is undefined.
    ASSERT_TRUE(panelTemplate) << (reader.errors().empty() ? "" : reader.errors().front());

    // The template stays with the test, and the instance made from it is what gets pressed.
    GameObject* panel = Object::Instantiate(panelTemplate.get());
    auto* go = panel->transform()->Find("Go")->GetComponent<Button>();
    ASSERT_EQ(go->onClick.GetPersistentEventCount(), 2);
    EXPECT_EQ(go->onClick.GetPersistentMethodName(0), "SetLevel");
    EXPECT_EQ(go->onClick.GetPersistentMethodName(1), "OnClickShowHint");
    go->Press();
    Hud* hud = panel->GetComponent<Hud>();
    EXPECT_EQ(hud->level, 7);
    EXPECT_EQ(hud->hints, 1);
    EXPECT_EQ(panelTemplate->GetComponent<Hud>()->hints, 0) << "the template's own listener is untouched";

    // Copying the button alone: its listeners' target lies outside what is copied, so stays.
    Button* second = Object::Instantiate(go, panel->transform());
    ASSERT_NE(second, nullptr);
    // The copied button sits under the same panel and keeps that panel's Hud as its target, so the
    // next press raises hints from 1 to 2.
    EXPECT_EQ(second->onClick.GetPersistentTarget(0), hud);
    second->Press();
    EXPECT_EQ(hud->hints, 2);
    EXPECT_EQ(hud->level, 7);
}

// A dialog template as content writes it: a canvas, a button placed by its rect, its sprite by
// asset name and its click bound by method name to a component of the document.
constexpr const char* kDialog = R"({"objects": [
  {"id": "hud", "name": "HUD", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
   "components": [{"type": "Canvas", "fields": {"sortingLayerName": "GUI", "sortingOrder": 5}},
                  {"type": "LumoraTest.Hud"}],
   "children": [
     {"id": "hint", "name": "HintButton",
      "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-120, 140], "sizeDelta": [180, 180]},
      "components": [
        {"type": "Image", "fields": {"sprite": {"asset": "ui/hint"}, "fillAmount": 0.5}},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": "hud", "component": "LumoraTest.Hud"},
                                                    "method": "OnClickShowHint"}]}}]}]}]})";

TEST(UIEvent, DocumentListenerClicksThroughToItsTarget) {
    TestWorld world;
    engine::testing::TestInput input(world);
    Sprite hint("ui/hint", {0, 0, 180, 180});
    DocumentReader::Sources sources;
    // The lookup returns the address of the local sprite, so the pointer comparison below shows
    // that this very object was bound by name.
    sources.assetByName = [&hint](const std::string& name) -> Object* { return name == "ui/hint" ? &hint : nullptr; };
    DocumentReader reader("UI/Dialog.json", sources);
    auto doc = DocumentReader::Parse(kDialog, "UI/Dialog.json");
    ASSERT_TRUE(doc);
    std::unique_ptr<GameObject> dialogTemplate = reader.ReadTemplate(doc->Root());
    ASSERT_TRUE(dialogTemplate) << (reader.errors().empty() ? "" : reader.errors().front());

    GameObject* dialog = Object::Instantiate(dialogTemplate.get());
    world.Step();
    auto* button = static_cast<RectTransform*>(dialog->transform()->Find("HintButton"));
    EXPECT_EQ(button->GetComponent<Image>()->sprite.Get(), &hint);
    EXPECT_EQ(button->GetComponent<Image>()->fillAmount(), 0.5f);
    EXPECT_EQ(dialog->GetComponent<Canvas>()->sortingLayerID(), 1);
    // Lower-right anchor of a 1080 x 1920 canvas, 120 px in and 140 px up.
    Vector3 centre = button->TransformPoint(Vector3{});
    EXPECT_NEAR(centre.x, 960, 1e-3f);
    EXPECT_NEAR(centre.y, 140, 1e-3f);
    // A tap goes through hit testing, unlike Press, so it also depends on the image's rect. At 180
    // x 180 around (960, 140), that reaches from (870, 50) to (1050, 230).
    input.Tap({960, 140});
    EXPECT_EQ(dialog->GetComponent<Hud>()->hints, 1);
    // The listener was remapped to the instance when the template was copied, so the template's
    // own Hud hears nothing.
    EXPECT_EQ(dialogTemplate->GetComponent<Hud>()->hints, 0);
}

}  // namespace
