/*
 * Changes scenes behind a loading picture. LoadLevel adds the component, whose Awake builds the
 * canvas and publishes it in the static m_canvas; LoadLevel then hangs the object under that
 * canvas and starts Run. As a child, the object goes with the canvas that Run destroys last, and
 * OnDestroy clears the loading flag.
 */
#include "startup/Transition.hpp"

#include "startup/SceneTransition.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace cw {

void Transition::LoadLevel(std::string scene, float duration, Color /*color*/) {
    GameObject* object = GameObject::Create("Transition");
    Transition* transition = object->AddComponent<Transition>();
    object->SetParent(m_canvas.Get(), false);
    transition->StartSequence(transition->Run(std::move(scene), duration));
}

void Transition::Awake() {
    GameObject* canvas = GameObject::Create(kCanvasName);
    canvas->AddComponent<RectTransform>();
    auto* c = canvas->AddComponent<Canvas>();
    c->sortingOrder = kSortingOrder;
    c->referenceResolution = {1080, 1920};
    c->matchWidthOrHeight = 0.5f;
    // The new scene loads half-way through Run, so the canvas and the child that runs the sequence
    // must outlive the old scene.
    canvas->GetWorld().DontDestroyOnLoad(canvas);
    m_canvas = canvas;
}

void Transition::OnDestroy() {
    SceneTransition::isLoading() = false;
}

// Adds up frame times, so it ends on the first frame at or past the limit: 0.5 s at 0.2 s a frame
// takes three frames. Zero or less returns without waiting.
Sequence Transition::WaitScaled(double seconds) {
    double passed = 0;
    while (passed < seconds) {
        co_await EndOfFrame();
        passed += Time::deltaTime();
    }
}

Sequence Transition::Run(std::string scene, float duration) {
    GameObject* canvas = m_canvas.Get();
    if (!Templates::Instantiate(kLoadingImage, canvas)) Log::Error("[Transition] no {}", kLoadingImage);
    co_await WaitScaled(duration / 2.0);
    onRequestScene.Emit("_Scenes/" + scene);
    if (!SceneManager::LoadScene(scene)) Log::Error("[Transition] there is no scene \"{}\"", scene);
    co_await WaitScaled(duration / 2.0);
    co_await NextFrame();
    if (GameObject* c = m_canvas.Get()) c->GetWorld().Destroy(c);
}

} // namespace cw
