#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lumora_test {

// Writes every pointer event it gets into a shared journal as "<object>.<event>".
class PointerJournal : public engine::MonoBehaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
    LUMORA_OBJECT(PointerJournal, engine::MonoBehaviour)
public:
    static std::vector<std::string>& Lines();
    // Only the press events (down, up, click), which most scenarios check.
    static std::vector<std::string> Presses();
    bool recordHover = true;

    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }

protected:
    void Note(const char* what);
};

// Adds the drag events to the journal.
class DragJournal : public PointerJournal,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
    LUMORA_OBJECT(DragJournal, PointerJournal)
public:
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }
};

// A root canvas covering the 1080 x 1920 screen.
engine::Canvas* MakeCanvas(const std::string& name, const std::string& layer = "Default", int order = 0);
// A child rect centred at `center` (in its parent's rectangle, from the parent's centre).
engine::RectTransform* MakeRect(engine::Transform* parent, const std::string& name, engine::Vector2 center,
                                engine::Vector2 size);
engine::Image* MakeImage(engine::Transform* parent, const std::string& name, engine::Vector2 center,
                         engine::Vector2 size);

}  // namespace lumora_test
