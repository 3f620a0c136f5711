/*
 * Drives a star-rating prompt whose stored flag decides whether it may appear at all. Each star's
 * clicks become a stream of its index, and the merged stream repaints the row and decides whether
 * the rating is high enough for the store. The rate button then acts on that last decision, so the
 * star handler and the button share state only through canRateStore. Opening a store page clears
 * the flag, while a low rating leaves it as it was.
 */
#include "game/screens/RateGameDialog.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/framework/DialogTemplate.h"
#include "game/screens/DialogManager.h"

namespace Quenby {

LUMORA_DEFINE_TYPE(RateGameDialog, "Quenby.RateGameDialog") {
    t.Field("starButton", &RateGameDialog::starButton);
    t.Field("yellowStar", &RateGameDialog::yellowStar);
    t.Field("grayStar", &RateGameDialog::grayStar);
    t.Method("OnClickRate", &RateGameDialog::OnClickRate);
    t.Method("OnClickMaybeLater", &RateGameDialog::OnClickMaybeLater);
}

namespace {
// The clicks of one star as its index.
engine::Observable<int> StarClicks(engine::Button* button, int index) {
    // Held as a Ref rather than the raw pointer because both lambdas can run after the button is
    // gone; each checks it before touching onClick.
    engine::Ref<engine::Button> ref(button);
    return engine::Observable<int>::Create([ref, index](const engine::Observer<int>& o) -> engine::Disposable {
        if (!ref) return {};
        int id = ref->onClick.AddListener([o, index] { o.OnNext(index); });
        return engine::Disposable::Create([ref, id] {
            if (ref) ref->onClick.RemoveListener(id);
        });
    });
}
}  // namespace

// The stored number is inverted: 0 or a missing key means the dialog may show, and
// SetCanShowRate(false) writes 1.
bool RateGameDialog::CanShowRate() { return engine::PlayerPrefs::GetInt(CAN_SHOW_RATE, 0) == 0; }

void RateGameDialog::SetCanShowRate(bool value) {
    engine::PlayerPrefs::SetInt(CAN_SHOW_RATE, value ? 0 : 1);
    engine::PlayerPrefs::Save();
}

RateGameDialog* RateGameDialog::Setup() { return DialogTemplate::Setup<RateGameDialog>(instance, kPath); }

void RateGameDialog::Show() {
    if (!CanShowRate()) {
        engine::Log::Info("=== CanShowRate: false ===");
        return;
    }
    BaseDialog::Show();
}

// All stars start yellow and canRateStore starts true, so pressing rate without touching a star
// counts as a full rating.
void RateGameDialog::OnStart() {
    BaseDialog::OnStart();
    for (auto& star : starButton)
        if (star)
            if (auto* image = star->GetComponent<engine::Image>()) image->sprite = yellowStar;
    canRateStore = true;
}

void RateGameDialog::Start() {
    BaseDialog::Start();
    obsList.clear();
    // An empty slot is skipped, but the other stars keep their position in starButton as index,
    // which UpdateView and OnCheckStarNumber rely on.
    for (size_t i = 0; i < starButton.size(); ++i)
        if (starButton[i]) obsList.push_back(StarClicks(starButton[i].Get(), static_cast<int>(i)));
    engine::Ref<RateGameDialog> self(this);
    _disposes->Add(engine::Observable<int>::Merge(obsList).Subscribe([self](int index) {
        if (!self) return;
        self->UpdateView(index);
        self->OnCheckStarNumber(index);
    }));
}

void RateGameDialog::OnDestroy() {
    BaseDialog::OnDestroy();
    // Ends the merged subscription made in Start.
    _disposes->Dispose();
}

void RateGameDialog::OnClickRate() {
    if (canRateStore) {
        auto* manager = DialogManager::Instance();
        const std::string package = manager ? manager->packageName : std::string();
        const std::string store = kStorePrefix + package;
        const std::string web = kWebStorePrefix + package;
        if (package.empty()) {
            // An empty package name would open a store page of nothing.
            engine::Log::Warning("No store package name is set; the store page is not opened", this);
            SetCanShowRate(false);
        } else if (engine::Application::CanOpenURL(store) || engine::Application::CanOpenURL(web)) {
            // The store app's address is preferred; the web address is used when only that one can
            // be opened.
            engine::Application::OpenURL(engine::Application::CanOpenURL(store) ? store : web);
            SetCanShowRate(false);
        } else {
            // The player was never shown the page, so the offer comes again.
            engine::Log::Warning("Neither the store app nor the store's web page can be opened here; the rate "
                                 "offer stays",
                                 this);
        }
    }
    Hide();
}

void RateGameDialog::OnClickMaybeLater() { Hide(); }

void RateGameDialog::UpdateView(int starIndex) {
    for (size_t j = 0; j < starButton.size(); ++j) {
        if (!starButton[j]) continue;
        if (auto* image = starButton[j]->GetComponent<engine::Image>())
            image->sprite = static_cast<int>(j) <= starIndex ? yellowStar : grayStar;
    }
}

void RateGameDialog::OnCheckStarNumber(int starIndex) {
    // The last two stars count as high: with five stars the limit is 3, so index 3 passes and
    // index 2 does not. The size is cast before subtracting, since an unsigned size below 2 would
    // wrap around.
    canRateStore = starIndex >= static_cast<int>(starButton.size()) - 2;
}

}  // namespace Quenby
