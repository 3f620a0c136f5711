#pragma once
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Shows the text of `key` followed by a blank and `number` on `txtText`, each time it is enabled
// and on its first frame.
class UILocalizeWithNumber : public engine::MonoBehaviour {
    LUMORA_OBJECT(UILocalizeWithNumber, engine::MonoBehaviour)
public:
    engine::Ref<engine::Text> txtText;
    std::string key;
    int number = 0;

    void OnLocalize();

    void OnEnable() override;
    void Start() override;
};
