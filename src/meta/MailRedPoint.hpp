#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Singleton.hpp"

namespace cw {

class FieldBinder;

// On the map's mail button: its red dot shows exactly while a mail waits.
class MailRedPoint : public SceneSingleton<MailRedPoint> {
public:
    Handle<GameObject> dot;

    void Start() override;
    void Check();
    void SetRedPointState(bool shown);

    static void Bind(FieldBinder& b, MailRedPoint& p);
};

} // namespace cw
