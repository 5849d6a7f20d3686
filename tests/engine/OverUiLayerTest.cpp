/*
 * Checks the draw order between world sprites and a UI canvas by recording one frame and comparing
 * the positions of its draw records. The fixture points the shared resource root at the test
 * assets and puts it back afterwards, so later tests find their own.
 */
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "support/UiTest.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class OverUi : public UiTest {
protected:
    OverUi() {
        Resources::SetRoot(CRUMBWISE_FIXTURE_DIR "/assets");
        GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 9.6f;
    }
    ~OverUi() override { Resources::SetRoot(CRUMBWISE_ASSET_DIR); }

    void Sprite(const char* sprite, const char* layer) {
        auto* s = GameObject::Create(layer)->AddComponent<SpriteRenderer>();
        s->sprite = sprite;
        s->sortingLayer = layer;
    }
};

// A world icon flying into the HUD stays in sight over the HUD's panels; the rest of the world stays under
// them.
TEST_F(OverUi, TheOnTopUiLayerDrawsOverTheCanvasesAndTheOthersUnderThem) {
    // Created first yet expected to be drawn last, so creation order cannot produce the expected
    // result.
    Sprite("Sprites/Test/wide", "On Top UI");
    Sprite("Sprites/Test/round", "Item");
    GameObject* canvas = MakeCanvas();
    MakeRect("Panel", canvas, {0, 0}, {400, 400})->gameObject()->AddComponent<Image>()->sprite =
        "Sprites/Test/blue";
    Layout();
    std::vector<std::string> labels;
    for (const DrawRecord& r : RecordFrame())
        labels.push_back(r.label);
    // Gives the index of the first record whose label contains the part, or -1.
    auto at = [&](const std::string& part) {
        for (size_t k = 0; k < labels.size(); ++k)
            if (labels[k].find(part) != std::string::npos) return static_cast<int>(k);
        return -1;
    };
    // A missing sprite would give -1 and pass the "less than" checks below, so presence is settled
    // first.
    ASSERT_GE(at("round"), 0);
    ASSERT_GE(at("blue"), 0);
    ASSERT_GE(at("wide"), 0);
    EXPECT_LT(at("round"), at("blue"));
    EXPECT_LT(at("blue"), at("wide"));
}

} // namespace
