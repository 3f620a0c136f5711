#pragma once

namespace engine {

// Code that runs once per launch before the first scene loads, before any of its components
// wake. Game code registers from a static initialiser; the runner calls RunBeforeSceneLoad.
class StartupHooks {
public:
    using Hook = void (*)();
    static bool AddBeforeSceneLoad(Hook hook);
    static void RunBeforeSceneLoad();
};

}  // namespace engine
