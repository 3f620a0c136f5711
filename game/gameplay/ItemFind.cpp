/*
 * Carries a find from the click to its slot. OnClickItem announces the click, hides the item and
 * waits; LaunchMissile then sends a particle to the slot, and its arrival marks the slot,
 * announces the completed find and later returns the particle to the pool. The delayed steps hold
 * Refs, since the item or the particle may be gone by the time they run.
 */
#include "game/gameplay/ItemFind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/VectorImage.h"
#include "game/framework/SimplePool.h"
#include "game/framework/YarbBase/Observer.h"
#include "game/framework/YarbBase/ObserverName.h"
#include "game/gameplay/CreateManager.h"
#include "game/gameplay/ItemFindSlot.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/SnowMissile.h"
#include "game/screens/MusicManager.h"

using YarbBase::DesignPattern::Observer;
using YarbBase::DesignPattern::ObserverName;

LUMORA_DEFINE_TYPE(ItemFind, "ItemFind") {
    t.Field("icon", &ItemFind::icon);
    t.Field("zoomValueAllowPickItem", &ItemFind::zoomValueAllowPickItem);
    t.Field("zoomValueAllowSeeItem", &ItemFind::zoomValueAllowSeeItem);
    t.Field("itemFindSlot", &ItemFind::itemFindSlot);
    t.Method("OnClickItem", &ItemFind::OnClickItem);
}

void ItemFind::Awake() {
    LevelManager::itemFinds.emplace_back(this);
    // This can be null on an object without a Button, hence the test in SetActiveButton.
    button = GetComponent<engine::Button>();
}

// The parent's x scale serves as the current zoom, so an item without a parent counts as not
// visible.
bool ItemFind::CanSeeItem() const {
    const engine::Transform* parent = transform()->parent();
    if (!parent) return false;
    return CanSeeAt(parent->localScale().x, zoomValueAllowSeeItem);
}

engine::Sprite* ItemFind::IconItem() const { return icon ? icon->sprite.Get() : nullptr; }

void ItemFind::SetActiveButton(bool active) {
    if (button) button->interactable = active;
}

void ItemFind::OnClickItem() {
    // Found items are hidden, so only the pick-item button could ask twice; one find is enough.
    if (wasFound) return;
    // Listeners run before this call returns, so they still see the item active and wasFound
    // false.
    Observer::Instance().Notify(ObserverName::CLICK_FIND_ITEM, this);
    gameObject()->SetActive(false);
    wasFound = true;
    if (MusicManager* audio = MusicManager::Instance())
        audio->PlayOneShot(audio->findSound.Get(), MusicManager::SourceAudio::Effect);
    engine::Ref<ItemFind> self(this);
    engine::Scheduler::MainThread()
        .Schedule(kMissileDelay,
                  [self] {
                      if (self) self->LaunchMissile();
                  })
        .AddTo(this);
}

void ItemFind::LaunchMissile() {
    CreateManager* factory = CreateManager::Instance();
    // A missing factory is treated like a missing particle and leads to the immediate landing
    // below.
    SnowMissile* missile = factory ? factory->CreateSnowMissile(transform()->position()) : nullptr;
    engine::Ref<ItemFind> self(this);
    engine::Ref<SnowMissile> flying(missile);
    auto arrive = [self, flying] {
        if (!self) return;
        ItemFindSlot* target = self->itemFindSlot.Get();
        // The slot is marked before the notification, so listeners that look at the slots already
        // see this one as found.
        if (target) target->SetFound();
        Observer::Instance().Notify(ObserverName::COMPLETE_FIND_ONE_ITEM, self.Get());
        if (CreateManager* effects = CreateManager::Instance())
            if (target) effects->CreatStarExplosion(target->transform()->position());
        // The particle stays for kMissileReturnDelay after landing before it goes back to the
        // pool. flying is null when the find landed without one.
        engine::Scheduler::MainThread()
            .Schedule(kMissileReturnDelay,
                      [flying] {
                          if (flying) SimplePool::Despawn(flying->gameObject());
                      })
            .AddTo(self.Get());
    };
    // Without a particle or a slot to fly to, the find still lands, so the level can be won.
    if (!missile || !itemFindSlot) {
        // Runs the same steps as a real landing, so a particle made for an item without a slot is
        // still despawned.
        arrive();
        return;
    }
    // The slot's position is read once at launch, so the flight does not follow a slot that moves
    // afterwards.
    missile->MoveToPoint(itemFindSlot->transform()->position(), arrive);
}
