/*
 * Tests a component that makes and plays a tween from its own fields: how content fills them
 * through reflection, when the tween starts, how it restarts, reverses and ends with its
 * component, and what is logged when no tween can be made. The motion tests set the fields on an
 * inactive object, activate it, step a 0.05 s clock and read the transform. Builders are
 * registered on the class and so are shared by all tests, which is why the test that replaces one
 * restores it.
 */
#include "engine/tween/DOTweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/JsonDocument.h"
#include "engine/ui/UITweens.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"

namespace {
using namespace engine;

// Reads component fields the way content does, keeping the errors.
class FieldReader final : public ReadContext {
public:
    std::vector<std::string> errors;
    void Error(const std::string& message) override { errors.push_back(message); }
    // The callback is never called, so a field that refers to an object would stay unset with this
    // reader.
    void ResolveObject(const JsonNode&, const TypeInfo&, std::function<void(Object*)>) override {}
    void PushPath(std::string) override {}
    void PopPath() override {}

    // Returns false if a name is unknown or a value is refused, yet carries on with the remaining
    // fields so that one pass collects all the errors.
    bool Read(Object& target, const Json& fields) {
        bool ok = true;
        const JsonDocument doc = JsonDocument::FromJson(fields);
        for (const auto& [key, value] : doc.Root().members()) {
            const FieldInfo* f = target.GetType().FindField(key);
            if (!f) {
                errors.push_back("unknown field " + std::string(key));
                ok = false;
                continue;
            }
            // The read stands to the left of &&, so it still runs when an earlier field has
            // failed.
            ok = f->read(target, value, *this) && ok;
        }
        return ok;
    }
};

class DOTweenAnimationTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the world exists before Create runs,
    // and panel is set before tr reads from it.
    engine::testing::TestWorld world{0.05};
    GameObject* panel = GameObject::Create("Panel");
    Transform* tr = panel->transform();

    // Added to an inactive object so that the fields are set before it wakes, as content does.
    DOTweenAnimation* Add(GameObject* go, DOTweenAnimationType type, Vector3 end, float duration) {
        go->SetActive(false);
        auto* a = go->AddComponent<DOTweenAnimation>();
        a->animationType = type;
        a->endValueV3 = end;
        a->duration = duration;
        a->easeType = Ease::Linear;
        return a;
    }
};

TEST_F(DOTweenAnimationTest, ContentPlacesItByNameWithItsSettings) {
    const TypeInfo* type = TypeRegistry::Find("DOTweenAnimation");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->FullName(), "engine.DOTweenAnimation");
    ASSERT_NE(type->FindMethod("DORestart"), nullptr);

    auto made = type->CreateComponent();
    ASSERT_NE(made, nullptr);
    auto& a = static_cast<DOTweenAnimation&>(*made);
    FieldReader reader;
    EXPECT_TRUE(reader.Read(a, Json::parse(R"({"animationType": "LocalMove", "endValueV3": [0, 300, 0],
        "duration": 0.4, "easeType": "OutBack", "loops": -1, "loopType": "Yoyo", "delay": 0.1,
        "autoPlay": false, "isIndependentUpdate": true})")));
    EXPECT_TRUE(reader.errors.empty());
    EXPECT_EQ(a.animationType, DOTweenAnimationType::LocalMove);
    EXPECT_EQ(a.endValueV3, (Vector3{0, 300, 0}));
    EXPECT_FLOAT_EQ(a.duration, 0.4f);
    EXPECT_EQ(a.easeType, Ease::OutBack);
    EXPECT_EQ(a.loops, -1);
    EXPECT_EQ(a.loopType, LoopType::Yoyo);
    EXPECT_FALSE(a.autoPlay);
    EXPECT_TRUE(a.isIndependentUpdate);

    // A refused value must leave the field alone, so the ease read earlier is still there.
    EXPECT_FALSE(reader.Read(a, Json::parse(R"({"easeType": "OutBackwards"})")));
    EXPECT_EQ(a.easeType, Ease::OutBack);
}

TEST_F(DOTweenAnimationTest, PlaysWhenItWakesAndRestartsFromItsFirstStartValue) {
    tr->SetLocalScale(Vector3::zero());
    auto* a = Add(panel, DOTweenAnimationType::Scale, {1, 1, 1}, 0.5f);
    panel->SetActive(true);
    world.RunFor(0.5);
    EXPECT_EQ(tr->localScale(), Vector3::one());
    EXPECT_TRUE(a->tween().IsComplete());

    // Moves the scale away from both ends of the tween. The restart must go back to the zero
    // recorded at the first start and not take 3 as a new start value; 0.25 s of the 0.5 s then
    // gives a scale of 0.5.
    tr->SetLocalScale({3, 3, 3});
    a->DORestart();
    EXPECT_EQ(tr->localScale(), Vector3::zero());
    world.RunFor(0.25);
    EXPECT_NEAR(tr->localScale().x, 0.5f, 1e-4f);
}

TEST_F(DOTweenAnimationTest, RestartBeforeWakingMakesAndPlaysTheTweenOnce) {
    auto* a = Add(panel, DOTweenAnimationType::LocalMove, {10, 0, 0}, 1);
    a->autoPlay = false;
    // The object has not woken yet, so this call has to make the tween itself. Waking must then
    // reuse it: a second tween would raise the active count to 2. With autoPlay off, the motion
    // comes from this call alone, and half of the 1 s move to 10 gives 5.
    a->DORestart();
    panel->SetActive(true);
    world.RunFor(0.5);
    EXPECT_NEAR(tr->localPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 1);
}

TEST_F(DOTweenAnimationTest, PlaysForwardsToOpenAndBackwardsToClose) {
    auto* a = Add(panel, DOTweenAnimationType::LocalMove, {0, 300, 0}, 0.4f);
    a->autoPlay = false;
    a->isIndependentUpdate = true;
    panel->SetActive(true);
    // Game time stands still from here on, so all movement below depends on isIndependentUpdate.
    world.runtime().SetTimeScale(0);
    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(tr->localPosition().y, 0.0f);

    // The duration is readable, for callers that wait for the animation to finish.
    EXPECT_FLOAT_EQ(a->duration, 0.4f);
    a->DOPlayForward();
    world.RunFor(0.4);
    EXPECT_FLOAT_EQ(tr->localPosition().y, 300.0f);
    // Runs back from the end: after 0.2 of the 0.4 s, half of 300 is left. The next 0.4 s is more
    // than the way back needs, so the tween must stop at 0 and still be able to play forwards
    // again.
    a->DOPlayBackwards();
    world.RunFor(0.2);
    EXPECT_NEAR(tr->localPosition().y, 150.0f, 1e-3f);
    world.RunFor(0.4);
    EXPECT_FLOAT_EQ(tr->localPosition().y, 0.0f);
    a->DOPlayForward();
    world.RunFor(0.4);
    EXPECT_FLOAT_EQ(tr->localPosition().y, 300.0f);
}

TEST_F(DOTweenAnimationTest, GoesWithItsComponent) {
    auto* a = Add(panel, DOTweenAnimationType::Rotate, {0, 0, 90}, 1);
    panel->SetActive(true);
    world.RunFor(0.5);
    // Destruction takes effect at the end of a frame, so the tween may still move during the next
    // step. The angles to compare with are therefore read after that step.
    Object::Destroy(a);
    world.Step();
    const Vector3 angles = tr->localEulerAngles();
    world.RunFor(1.0);
    EXPECT_EQ(tr->localEulerAngles(), angles);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

TEST_F(DOTweenAnimationTest, GraphicsTypesNeedABuilderFromTheUiLayer) {
    // A destructor does the restoring so that it happens however the test ends. The builder set
    // further down refers to the local alpha and must not stay registered after this function
    // returns.
    struct Unregister {
        // The UI layer registers the real builders at start-up; put them back afterwards.
        ~Unregister() { RegisterUITweenBuilders(); }
    } unregister;
    DOTweenAnimation::SetBuilder(DOTweenAnimationType::Fade, nullptr);
    auto* a = Add(panel, DOTweenAnimationType::Fade, {}, 1);
    a->endValueFloat = 0.25f;
    panel->SetActive(true);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Panel (engine.DOTweenAnimation): no tween is available for "
                                                      "animation type Fade"));
    EXPECT_FALSE(a->tween().IsActive());

    float alpha = 1;
    DOTweenAnimation::SetBuilder(DOTweenAnimationType::Fade, [&alpha](DOTweenAnimation& anim) {
        return DOTween::To([&alpha] { return alpha; }, [&alpha](float v) { alpha = v; }, anim.endValueFloat, anim.duration);
    });
    // The first attempt left no tween behind, so the restart tries again and finds the new
    // builder. Over 1 s it takes alpha from 1 to 0.25.
    a->DORestart();
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
}

TEST_F(DOTweenAnimationTest, AnUnknownTypeFromContentIsReported) {
    // The cast stores a number that no builder or built-in type answers to, and the message must
    // name it.
    auto* a = Add(panel, static_cast<DOTweenAnimationType>(42), {}, 1);
    panel->SetActive(true);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "unknown animation type 42"));
    // There is no tween to play, so this call and the following frame only have to pass without
    // failing.
    a->DOPlayBackwards();
    world.Step();
}

}  // namespace
