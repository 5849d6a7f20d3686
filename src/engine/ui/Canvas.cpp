/*
 * Keeps a list of all live canvases and works out which one is the root and how its units scale to
 * pixels. Constructor and destructor maintain the list, which CanvasPass reads for layout and
 * drawing. The root is the outermost enabled canvas above an object, or the canvas itself;
 * disabled ancestors are skipped.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/app/App.hpp"
#include "engine/render/Screen.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/CanvasPass.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(Canvas);

void Canvas::Bind(FieldBinder& b, Canvas& c) {
    b.Field("sortingOrder", c.sortingOrder);
    b.Field("overrideSorting", c.overrideSorting);
    b.Field("referenceResolution", c.referenceResolution);
    b.Field("matchWidthOrHeight", c.matchWidthOrHeight);
}

namespace {

std::vector<Canvas*>& Registry() {
    // Built on first use, so it is ready whenever the first canvas registers. The pointers don't
    // own the canvases.
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    // Averaging logarithms blends the ratios by multiplication. Twice the reference width at the
    // same height with match 0.5 gives exp(0.347), about 1.41, not 1.5. Both sizes must be
    // positive.
    const float logW = std::log(screen.x / reference.x), logH = std::log(screen.y / reference.y);
    return std::exp(Lerp(logW, logH, match));
}

float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    // No early exit: the last enabled canvas found on the way up is the outermost.
    for (GameObject* o = gameObject()->Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return ScaleFor(Screen::Size(), root->referenceResolution, root->matchWidthOrHeight);
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* o = gameObject()->Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject()->Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

void Canvas::ForceUpdateCanvases() {
    if (App* app = App::Current()) CanvasPass::Layout(app->GetWorld());
}

} // namespace cw
