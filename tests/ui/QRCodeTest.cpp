/*
 * Checks that QR pictures made from addresses can be read back by a decoder. The plain tests work
 * on the picture from Encode: its text, its colours and margin, and the null result for oversized
 * text. The dialog test opens the code on a ModMenu, renders it offscreen, decodes the screenshot
 * and closes the page with its button. Both decoding routes first reduce the image to one grey
 * byte per pixel, row after row, which is the form DecodeQr takes.
 */
#include "startup/TempFolder.hpp"
#include "support/AppTest.hpp"
#include "support/QrDecoder.hpp"

#include "startup/ModMenu.hpp"
#include "ui/LocalizedDict.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/QRCode.hpp"
#include "ui/QRCodeDialog.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace cw;

namespace {

// Takes the red byte of each four-byte pixel, so pixel 5 comes from rgba[20]. That is enough for a
// picture of pure black and white, where the three colour bytes are equal.
std::vector<unsigned char> Grey(const Picture& p) {
    std::vector<unsigned char> out(static_cast<size_t>(p.width) * p.height);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = p.rgba[i * 4];
    return out;
}

// What the dialogs put in their codes: the reset page, a user centre with its encoded data, an ad.
TEST(QRCode, ReadsBackAsTheAddressItHolds) {
    for (const std::string& text : {
             std::string("http://127.0.0.1:8123/ucenter/user/reset_password.html"),
             std::string("http://127.0.0.1:8123/user/"
                         "my.html?data=%7B%22appid%22%3A%22crumbwise%22%2C%22token%22%3A%22"
                         "a%2Bb%2Fc%3D%22%7D"),
             std::string("https://ads.example.org/get?id=42&udid=ABC-def_123"),
         }) {
        SCOPED_TRACE(text);
        const auto picture = QRCode::Encode(text);
        ASSERT_NE(picture, nullptr);
        // Comparing with a one-element list also demands that exactly one code is found.
        EXPECT_EQ(test::DecodeQr(Grey(*picture), picture->width, picture->height),
                  std::vector<std::string>{text});
    }
}

TEST(QRCode, IsBlackOnWhiteWithAQuietZone) {
    // The 6 is the size of a module in pixels, which is why the margin below is kQuietZone * 6
    // pixels wide.
    const auto picture = QRCode::Encode("http://127.0.0.1/ucenter/user/license.html", 6);
    ASSERT_NE(picture, nullptr);
    int black = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            const uint32_t c = picture->At(x, y);
            // An ASSERT stops at the first wrong pixel instead of reporting thousands. The low
            // byte is alpha, so both allowed colours are opaque.
            ASSERT_TRUE(c == 0x000000ffu || c == 0xffffffffu) << x << "," << y;
            const bool edge = x < QRCode::kQuietZone * 6 || y < QRCode::kQuietZone * 6 ||
                              x >= picture->width - QRCode::kQuietZone * 6 ||
                              y >= picture->height - QRCode::kQuietZone * 6;
            if (edge) {
                ASSERT_EQ(c, 0xffffffffu) << x << "," << y;
            }
            black += c == 0x000000ffu;
        }
    // An all-white picture would pass the loop above; requiring over a fifth of the area to be
    // black rules that out.
    EXPECT_GT(black, picture->width * picture->height / 5);
}

TEST(QRCode, TextTooLongForAnyCodeGivesNone) {
    // Even the largest QR code holds 7089 digits at most, and fewer letters, so 8000 can't fit.
    EXPECT_EQ(QRCode::Encode(std::string(8000, 'x')), nullptr);
}

// The dialog on a real (offscreen) screen, read off the screenshot as a phone's camera would.
class QRCodeDialogTest : public test::AppTest {
protected:
    QRCodeDialogTest() {
        std::filesystem::create_directories(store.Path());
        KeyValueStore::SetDefaultFolder(store.Path());
    }
    ~QRCodeDialogTest() override {
        // The app belongs to the base class and would otherwise outlive the temporary folder,
        // which is destroyed right after this body. Resetting it first lets it shut down while its
        // store folder still exists.
        app.reset();
        KeyValueStore::SetDefaultFolder({});
    }
    TempFolder store;
};

TEST_F(QRCodeDialogTest, ShowsTheAddressScannableOnScreenAndClosesWithItsButton) {
    std::string error;
    auto presentation = Presentation::Open(*app, PresentationOptions::Offscreen(540, 960), &error);
    ASSERT_NE(presentation, nullptr) << error;
    GameObject* menu = GameObject::Create("Menu");
    menu->AddComponent<RectTransform>();
    menu->AddComponent<Canvas>()->sortingOrder = 50;
    menu->AddComponent<ModMenu>();
    Frames(1);
    const std::string address = "http://127.0.0.1:8123/ucenter/user/reset_password.html";
    // No menu is passed in: Show finds the ModMenu by itself, and the dialog ends up below it, as
    // the lookup in its children relies on.
    ASSERT_TRUE(QRCodeDialog::Show(address, "QRCode_License"));
    Frames(40);
    auto* dialog = menu->GetComponentInChildren<QRCodeDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->url, address);
    EXPECT_EQ(dialog->title->text, LocalizedUtil::T("QRCode_License"));

    // This only requests the capture; the next frame takes it, so Frames(1) has to come before
    // LastScreenshot is dereferenced.
    presentation->CaptureNextFrame();
    Frames(1);
    const Screenshot& shot = *presentation->LastScreenshot();
    std::vector<unsigned char> grey(static_cast<size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const Color c = shot.ColorAt(x, y);
            // Weighted brightness of the colour, with components from 0 to 1: black gives 0, and
            // pure red gives 0.299 * 255 = 76.2, cut to 76.
            grey[static_cast<size_t>(y) * shot.width + x] =
                static_cast<unsigned char>(255 * (0.299f * c.r + 0.587f * c.g + 0.114f * c.b));
        }
    EXPECT_EQ(test::DecodeQr(grey, shot.width, shot.height), std::vector<std::string>{address});

    // Confirms the page is on the stack first, or finding it empty after the press would prove
    // nothing.
    ASSERT_EQ(ModMenu::Ins()->Pages.size(), 1u);
    GameObject* close = dialog->gameObject()->Find("Panel/CloseBtn");
    ASSERT_NE(close, nullptr);
    close->GetComponent<Button>()->Press();
    Frames(2);
    EXPECT_TRUE(ModMenu::Ins()->Pages.empty());
}

} // namespace
