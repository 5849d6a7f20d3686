#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// The instances of one template: those handed out and those waiting for reuse.
struct UIPoolObjList {
    std::string prefab;
    std::vector<Handle<GameObject>> _spawned;
    std::vector<Handle<GameObject>> _despawned;
};

// Reusable window instances by template (a template's resource path); instances waiting for reuse
// sit inactive under the pool's object.
class UIPool : public Component {
public:
    void Awake() override;

    // A waiting instance of the template, or a new one under the pool's object; active, told
    // OnUISpawned. nullptr when the template cannot be made.
    GameObject* Spawn(std::string_view prefab);
    // Gives an instance back (destroying it with `destroy`); unknown instances are ignored.
    void Despawn(GameObject* instance, bool destroy);
    // Forgets every instance, destroying them all with `destroy`.
    void Clean(bool destroy);

    const UIPoolObjList* ListOf(std::string_view prefab) const;

protected:
    std::map<std::string, std::shared_ptr<UIPoolObjList>, std::less<>> _prefabToList;
    struct Owned {
        Handle<GameObject> instance; // an address can be reused once its object is gone
        std::shared_ptr<UIPoolObjList> list;
    };
    std::map<const GameObject*, Owned> _insToList;
};

} // namespace cw
