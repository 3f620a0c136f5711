#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeMacros.h"

namespace engine {

// Base of editor-made data assets (catalogues, tables): an object with reflected fields, read
// from content/data/<name>.json or from an entry of the asset manifest.
class DataAsset : public Object {
    LUMORA_OBJECT(DataAsset, Object)
public:
    // After its fields were read from a document without fault: a place to warn about records
    // that read fine one by one but make no sense together. `fileName` names the document.
    virtual void OnLoaded(const std::string& fileName) {}
};

}  // namespace engine
