#pragma once
#include "engine/core/Object.h"
#include "engine/core/TypeMacros.h"

namespace engine {

// Base of editor-made data assets (catalogues, tables): an object with reflected fields, read
// from content/data/<name>.json or from an entry of the asset manifest.
class DataAsset : public Object {
    LUMORA_OBJECT(DataAsset, Object)
};

}  // namespace engine
