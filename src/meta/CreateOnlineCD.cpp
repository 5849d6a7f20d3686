/*
 * Instantiates the OnlineCD template if no instance exists and destroys this component either way,
 * so it can sit in several scenes; a failed instantiation is only logged and play goes on.
 */
#include "meta/CreateOnlineCD.hpp"

#include "meta/OnlineCD.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/Templates.hpp"


namespace cw {

CW_REGISTER_COMPONENT(CreateOnlineCD);

void CreateOnlineCD::Awake() {
    if (!OnlineCD::Ins() && !Templates::Instantiate(OnlineCD::kPrefab))
        Log::Warning("[OnlineCD] no \"{}\" template: online time is not counted", OnlineCD::kPrefab);
    gameObject()->GetWorld().Destroy(this);
}

} // namespace cw
