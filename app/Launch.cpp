/*
 * Selects the simulated services' profiles, then starts the front end or the headless runner and
 * returns its exit code. A profile named on the command line that cannot be loaded ends the launch
 * with 2 before any run starts. The content folder has to be set before the first profile is
 * loaded.
 */
#include "app/Launch.h"

#include <cstdio>
#include <string>

#include "engine/content/ContentFolder.h"
#include "engine/runner/HeadlessRunner.h"
#include "sdk/ads/AdProfile.h"
#include "sdk/remoteconfig/ServerProfile.h"

namespace lumora::app {

int Launch(const LaunchOptions& options) {
    // The services' shipped profiles are read from the content folder.
    if (options.run.contentDir) engine::ContentFolder::Set(*options.run.contentDir);
    std::string error;
    if (!options.remoteConfig.empty()) {
        auto profile = sdk::remoteconfig::ServerProfile::Load(options.remoteConfig, error);
        if (!profile) {
            std::fprintf(stderr, "lumora: --remote-config: %s\n", error.c_str());
            return 2;
        }
        sdk::remoteconfig::ServerProfile::Select(std::move(profile));
    } else if (auto profile = sdk::remoteconfig::ServerProfile::Load("default", error)) {
        sdk::remoteconfig::ServerProfile::Select(std::move(profile));
    } else {
        // Without --remote-config, a default profile that fails to load is reported and the run
        // goes on.
        std::fprintf(stderr, "lumora: no remote configuration server (%s); the server sets no keys\n", error.c_str());
    }
    // A seed needs a profile to hold it, so --seed 7 without --ads loads "fill" and sets its seed
    // to 7.
    if (!options.ads.empty() || options.run.seed) {
        auto profile = sdk::AdProfile::Load(options.ads.empty() ? "fill" : options.ads, error);
        if (!profile) {
            std::fprintf(stderr, "lumora: --ads: %s\n", error.c_str());
            return 2;
        }
        if (options.run.seed) profile->seed = *options.run.seed;
        sdk::AdProfile::Select(std::move(profile));
    }
    const bool front = options.front.wanted();
    if (!options.autoplay)
        return front ? window::WindowRunner::Run(options.run, options.front) : engine::HeadlessRunner::Run(options.run);
    // Must live until Run returns, since the runner is handed a pointer to it.
    PlayerBot player(options.bot);
    return front ? window::WindowRunner::Run(options.run, options.front, &player)
                 : engine::HeadlessRunner::Run(options.run, &player);
}

}  // namespace lumora::app
