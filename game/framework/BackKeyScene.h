#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/framework/StringHelper.h"

// What both back-key scene components do: poll the back key every frame and close the popup on
// top of their pair's stack. The stack is shared by every instance of the pair and belongs to
// the running world, so a fresh world starts with an empty one.
template <class Popup>
class BackKeyScene : public engine::MonoBehaviour {
public:
    static constexpr const char* keyScene = "PrevOf";

    bool isLockEscape = false;

    // Most recently shown on top (the back of the list).
    static std::vector<engine::Ref<Popup>>& _backObjs() { return Shared().backObjs; }
    // Fired when a pop leaves the stack empty.
    static std::function<void()>& actionStackEmty() { return Shared().actionStackEmty; }

    static void AddNewBackObj(Popup* obj) { _backObjs().emplace_back(obj); }

    static void Remove() {
        auto& stack = _backObjs();
        if (stack.empty()) return;
        stack.pop_back();
        if (stack.empty()) OnStackEmpty();
    }

    static void OnStackEmpty() {
        if (auto callback = actionStackEmty()) callback();
    }

    virtual void ProcessBackBtn() {
        auto& stack = _backObjs();
        if (stack.empty()) {
            OnBaseBack();
            return;
        }
        // A destroyed popup on top blocks the key like a hidden one, until a close pops it.
        Popup* top = stack.back().Get();
        if (top && top->allowBack) top->DoOff();
    }

    virtual void OnBaseBack() {}

    [[nodiscard]] std::string PrevScene() const {
        return engine::PlayerPrefs::GetString(keyScene + engine::SceneManager::GetActiveScene().name(), "");
    }

    void LoadPrevScene() {
        if (PrevScene().empty()) engine::Application::Quit();
    }

    void Update() override {
        if (!isLockEscape && engine::Input::GetKeyUp(engine::KeyCode::Escape)) ProcessBackBtn();
    }
    void OnDisable() override { _backObjs().clear(); }
    void OnDestroy() override {
        _backObjs().clear();
        actionStackEmty() = nullptr;
    }
    void Start() override { LogStart(); }
    void OnEnable() override { LogStart(); }

private:
    struct Stack final : engine::RuntimeModule {
        explicit Stack(engine::Runtime&) {}
        std::vector<engine::Ref<Popup>> backObjs;
        std::function<void()> actionStackEmty;
    };
    static Stack& Shared() { return engine::Runtime::Current().template Module<Stack>(); }

    void LogStart() {
        engine::Log::Info("Start Scene : " + StringHelper::StringColor(ColorString::yellow, gameObject()->GetName()));
    }
};
