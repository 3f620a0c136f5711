/*
 * Checks that pressing a button or changing a toggle plays a one-shot on the AudioSource that
 * MusicManager holds as its soundSource. The fixture builds the manager and its source first, and
 * each test then makes the controls it needs. A press runs from the control through
 * PlaySoundOnClick to that one shared source, whose oneShotCount is what most checks read.
 */
#include "game/screens/PlaySoundOnClick.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/screens/MusicManager.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Button;
using engine::GameObject;
using engine::Toggle;
using engine::testing::TestWorld;

namespace {

class PlaySoundOnClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* root = GameObject::Create("MusicManager");
        sound = GameObject::Create("Sound", root->transform())->AddComponent<AudioSource>();
        root->AddComponent<MusicManager>()->soundSource = sound;
    }

    // The control's object is built inactive, so the click sound wakes with its fields set.
    template <class... Controls>
    GameObject* MakeControl(bool soundOnToggle = true) {
        GameObject* go = GameObject::CreateUI("Control");
        go->SetActive(false);
        (go->AddComponent<Controls>(), ...);
        // The controls are already on the object here, added in the order of the template
        // arguments, so PlaySoundOnClick can find them when SetActive(true) wakes it.
        auto* click = go->AddComponent<PlaySoundOnClick>();
        click->sound = clip.get();
        click->isEnableSoundToggle = soundOnToggle;
        go->SetActive(true);
        return go;
    }

    TestWorld world;
    // The fixture owns the clip and hands out the raw pointer. Members are destroyed in reverse
    // order, so the world declared above goes after the clip.
    std::unique_ptr<AudioClip> clip = std::make_unique<AudioClip>(0.3f);
    AudioSource* sound = nullptr;
};

TEST_F(PlaySoundOnClickTest, ButtonClickPlaysTheSoundOnTheSoundChannel) {
    GameObject* go = MakeControl<Button>();
    go->GetComponent<Button>()->Press();
    EXPECT_EQ(sound->oneShotCount(), 1);
    EXPECT_TRUE(sound->isPlaying());

    MusicManager::SetSoundTurn(false);
    go->GetComponent<Button>()->Press();
    // The count is cumulative, so staying at 1 means the second press added nothing.
    EXPECT_EQ(sound->oneShotCount(), 1) << "sounds switched off";
}

TEST_F(PlaySoundOnClickTest, ToggleSoundsOnEveryChangeUnlessSwitchedOff) {
    struct Case {
        bool isEnableSoundToggle;
        int expected;
    };
    for (Case c : {Case{true, 2}, Case{false, 0}}) {
        SCOPED_TRACE(c.isEnableSoundToggle);
        // Both cases share one source, and the second expects 0 after the first counted 2, so the
        // count has to start again here.
        sound->Stop();
        auto* toggle = MakeControl<Toggle>(c.isEnableSoundToggle)->GetComponent<Toggle>();
        // A new toggle is on, so going to false and back to true makes two changes.
        toggle->SetIsOn(false);
        toggle->SetIsOn(true);
        EXPECT_EQ(sound->oneShotCount(), c.expected);
    }
}

TEST_F(PlaySoundOnClickTest, ObjectWithButtonAndToggleGetsBothListeners) {
    GameObject* go = MakeControl<Button, Toggle>();
    go->GetComponent<Button>()->Press();
    go->GetComponent<Toggle>()->SetIsOn(false);
    EXPECT_EQ(sound->oneShotCount(), 2);
}

TEST_F(PlaySoundOnClickTest, SilentWithoutAManagerOrAfterItsOwnRemoval) {
    GameObject* go = MakeControl<Button>();
    auto* click = go->GetComponent<PlaySoundOnClick>();
    engine::Object::DestroyImmediate(click);
    go->GetComponent<Button>()->Press();
    EXPECT_EQ(sound->oneShotCount(), 0) << "a removed component's listener is skipped";

    GameObject* other = MakeControl<Button>();
    // The source sits under the manager's object, so sound is not read again after this; the error
    // log is the evidence instead.
    engine::Object::DestroyImmediate(MusicManager::Instance()->gameObject());
    ASSERT_EQ(MusicManager::Instance(), nullptr);
    other->GetComponent<Button>()->Press();
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
