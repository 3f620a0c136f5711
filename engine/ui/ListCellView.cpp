/*
 * Registers the cell identifier as the list cell's one reflected field.
 */
#include "engine/ui/ListCellView.h"

#include "engine/core/Reflection.h"

namespace engine {

LUMORA_DEFINE_TYPE(ListCellView, "engine.ListCellView") { t.Field("cellIdentifier", &ListCellView::cellIdentifier); }

}  // namespace engine
