/*
 * Runs the game on the desktop, either for a player or as a scripted run that taps, presses back,
 * plays itself and saves a screenshot. Parse fills Arguments, and main uses them in a fixed order:
 * log and random seed, window, saved language and run values, client, level, scene, and then the
 * frame loop. Saved values come before the client, and the level before the scene that shows it.
 * During the loop two hooks, called once per frame, press the scripted input and end the run; the
 * screenshot is written after the loop has returned.
 */
#include "board/LevelLoader.hpp"
#include "client/BackKeyQuit.hpp"
#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/NativeModule.hpp"
#include "engine/app/App.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/UserData.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/json/JObject.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/SceneManager.hpp"
#include "foundations/SafePrefs.hpp"
#include "host/desktop/AdOverlay.hpp"
#include "host/desktop/DesktopHost.hpp"
#include "play/AutoPlay.hpp"
#include "startup/ModMenu.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The command line as plain values. Zero or empty text means the option was not given, and main
// and its helpers then leave the matching default alone.
struct Arguments {
    std::string video;
    int frames = 0;
    std::string screenshot;
    std::string scene = "Splash";
    int level = 0;
    std::string lang;
    int width = 0;
    int height = 0;
    bool software = false;
    bool autoplay = false;
    bool tv = false;
    // Stays 0 when --autoplay comes without a number.
    int lastLevel = 0;
    // Optional, because 0 is a usable seed and could not also mean that none was given.
    std::optional<uint32_t> seed;
    // Scripted presses for screenshots of popups: a tap on an object at a frame, the back key at a frame.
    std::vector<std::pair<int, std::string>> taps;
    std::vector<int> backs;
    std::string platform;
};

void Usage() {
    std::printf(
        "usage: crumbwise [--video DRIVER] [--frames N] [--screenshot out.png] [--scene NAME] [--size WxH]\n"
        "                 [--software] [--autoplay [N]] [--seed S] [--level N] [--lang zh|zht|en]\n"
        "                 [--tap FRAME:PATH]... [--back FRAME]...\n"
        "                 [--platform URL] [--tv]\n"
        "  --video DRIVER     SDL video driver (x11, wayland, offscreen)\n"
        "  --frames N         quit after N frames (0: run until closed)\n"
        "  --screenshot FILE  save the last frame as a PNG\n"
        "  --scene NAME       scene to start in (default: Splash)\n"
        "  --size WxH         window size in points (default: about 540x960)\n"
        "  --software         use SDL's software renderer\n"
        "  --autoplay [N]     let the game play itself (the greedy bot's swaps), up to level N\n"
        "  --seed S           seed of the random source (default: a new one each run, logged)\n"
        "  --level N          level the Play scene opens (default: the player's opened level)\n"
        "  --lang NAME        keep NAME as the player's language, as the settings do (zh, zht, en)\n"
        "  --tap FRAME:PATH   at frame FRAME, tap the object at scene path PATH (\"Canvas/Start Button\")\n"
        "  --back FRAME       at frame FRAME, press the back key (Escape)\n"
        "  --platform URL     play online against the platform at URL (for example crumbwise-platform's\n"
        "                     http://127.0.0.1:N/); without it the game stays offline\n"
        "  --tv               TV mode for this run: arrows, Enter and Escape (or a game controller) play\n"
        "                     every screen; try it with --size 1920x1080\n");
}

// 0 when parsed, else the exit code.
int Parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value matches only when another argument follows; otherwise it
        // ends in the usage text at the bottom of the chain.
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--video") && more) {
            a.video = argv[++i];
        } else if (!std::strcmp(argv[i], "--frames") && more) {
            a.frames = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--screenshot") && more) {
            a.screenshot = argv[++i];
        } else if (!std::strcmp(argv[i], "--scene") && more) {
            a.scene = argv[++i];
        } else if (!std::strcmp(argv[i], "--size") && more) {
            // Both numbers must be read and be positive, so "540" and "0x960" are refused.
            if (std::sscanf(argv[++i], "%dx%d", &a.width, &a.height) != 2 || a.width <= 0 || a.height <= 0) {
                std::fprintf(stderr, "crumbwise: --size wants WIDTHxHEIGHT, for example 540x960\n");
                return 2;
            }
        } else if (!std::strcmp(argv[i], "--level") && more) {
            a.level = std::atoi(argv[++i]);
            if (a.level <= 0) {
                std::fprintf(stderr, "crumbwise: --level wants a level number from 1\n");
                return 2;
            }
        } else if (!std::strcmp(argv[i], "--lang") && more) {
            a.lang = argv[++i];
            // An empty optional differs from all three languages, so an unknown name is refused by
            // the same test, and the dereference further down always has a value.
            const std::optional<cw::LanguageEnum> lang = cw::ParseLanguage(a.lang, true);
            if (lang != cw::LanguageEnum::zh && lang != cw::LanguageEnum::zht &&
                lang != cw::LanguageEnum::en) {
                std::fprintf(stderr, "crumbwise: --lang wants zh, zht or en\n");
                return 2;
            }
            // Keeps the language's own name in place of the text as typed, because main writes
            // this string into the player's settings.
            a.lang = std::string(cw::LanguageName(*lang));
        } else if (!std::strcmp(argv[i], "--tv")) {
            a.tv = true;
        } else if (!std::strcmp(argv[i], "--tap") && more) {
            const std::string tap = argv[++i];
            // The first colon ends the frame number and atoi stops there: "60:Canvas/Start Button"
            // gives 60 and "Canvas/Start Button". Later colons stay in the path. Frames start at
            // 1, since ScriptedInput counts before it compares.
            const size_t colon = tap.find(':');
            if (colon == std::string::npos || std::atoi(tap.c_str()) <= 0) {
                std::fprintf(stderr,
                             "crumbwise: --tap wants FRAME:PATH, for example 60:Canvas/Start Button\n");
                return 2;
            }
            a.taps.emplace_back(std::atoi(tap.c_str()), tap.substr(colon + 1));
        } else if (!std::strcmp(argv[i], "--back") && more) {
            a.backs.push_back(std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--platform") && more) {
            a.platform = argv[++i];
            if (!a.platform.starts_with("http://") && !a.platform.starts_with("https://")) {
                std::fprintf(stderr, "crumbwise: --platform wants an http:// or https:// address\n");
                return 2;
            }
            // The address ends in exactly the slash the user typed or in one added here, so both
            // spellings configure the same value.
            if (a.platform.back() != '/') a.platform += '/';
        } else if (!std::strcmp(argv[i], "--software")) {
            a.software = true;
        } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            a.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (!std::strcmp(argv[i], "--autoplay")) {
            a.autoplay = true;
            // The number is optional, so the next argument is taken only when it starts with a
            // digit; in "--autoplay --tv" the second word remains an option of its own.
            if (i + 1 < argc && std::isdigit(static_cast<unsigned char>(argv[i + 1][0])))
                a.lastLevel = std::atoi(argv[++i]);
        } else {
            Usage();
            // Asking for --help is a success; an unknown option, or one lacking its value, is a
            // usage error.
            return std::strcmp(argv[i], "--help") ? 2 : 0;
        }
    }
    // Minus one means go on. Zero is taken by --help, and main exits with any result from 0 up.
    return -1;
}

// Ends the run after a number of frames, having the last one saved when asked.
class FrameLimit : public cw::FrameHooks {
public:
    // Keeps references to the app and the presentation, so both must outlive the hook; main
    // declares them earlier.
    FrameLimit(cw::App& app, cw::Presentation& presentation, int frames, bool capture)
        : app_(app), presentation_(presentation), frames_(frames), capture_(capture) {}
    void PollInput() override {
        // With no limit the count is not even advanced. With 60, the first 59 calls return here
        // and the 60th ends the run.
        if (frames_ <= 0 || ++count_ < frames_) return;
        // Requested before the quit, so the capture is already pending when the app is told to
        // stop.
        if (capture_) presentation_.CaptureNextFrame();
        // When something else has already asked to quit, such as the player closing the window,
        // the app is not notified a second time.
        if (!app_.QuitRequested()) {
            app_.NotifyQuit();
            app_.Quit();
        }
    }

private:
    cw::App& app_;
    cw::Presentation& presentation_;
    int frames_;
    bool capture_;
    int count_ = 0;
};

// Presses made at given frames, as the player would make them.
class ScriptedInput : public cw::FrameHooks {
public:
    // Copies the lists, so the hook does not depend on the arguments after this.
    explicit ScriptedInput(const Arguments& a) : taps_(a.taps), backs_(a.backs) {}
    void PollInput() override {
        cw::InputSystem* input = cw::InputSystem::Current();
        // Counted before the input system is looked up, so frames without one still pass and the
        // numbers stay in step with FrameLimit's.
        ++frame_;
        if (!input) return;
        for (const auto& [frame, path] : taps_) {
            // A tap takes two frames: one for frame 60 presses at 60 and releases at 61. Other
            // frames skip it.
            if (frame != frame_ && frame + 1 != frame_) continue;
            // The object is looked up again for the release, so the pointer goes up where the
            // object is by then, even if it moved after the press.
            cw::GameObject* target = cw::App::Current()->GetWorld().Find(path);
            if (!target) {
                // Only the press frame warns; by the release frame the object may be gone because
                // of the tap itself.
                if (frame == frame_)
                    cw::Log::Warning("[Crumbwise] --tap: no object {} at frame {}", path, frame);
                continue;
            }
            const cw::Vector2 point = cw::InputInjector::ScreenPointOf(target);
            if (frame == frame_) {
                // The move goes first so that the pointer is already over the object when the
                // press arrives.
                input->Queue(cw::InputEvent::Make(cw::InputEventType::PointerMove, point));
                input->Queue(cw::InputEvent::Make(cw::InputEventType::PointerDown, point));
            } else {
                input->Queue(cw::InputEvent::Make(cw::InputEventType::PointerUp, point));
            }
        }
        // The back key is held the same way, down at its frame and up at the next.
        for (int frame : backs_) {
            if (frame != frame_ && frame + 1 != frame_) continue;
            cw::InputEvent e = cw::InputEvent::Make(frame == frame_ ? cw::InputEventType::KeyDown
                                                                    : cw::InputEventType::KeyUp);
            e.key = cw::KeyCode::Escape;
            input->Queue(std::move(e));
        }
    }

private:
    std::vector<std::pair<int, std::string>> taps_;
    std::vector<int> backs_;
    int frame_ = 0;
};

// What the start-up and map scenes do before play: the level loader is alive and started, and the
// chosen level is loaded.
void PrepareLevel(cw::App& app, int level) {
    cw::GameObject::Create("LevelLoader")->AddComponent<cw::LevelLoader>();
    // A step of no time lets the new component start without advancing the game; the instance is
    // fetched only after that.
    app.Step(0);
    cw::LevelLoader* loader = cw::LevelLoader::instance();
    // With no level given, the loader keeps the level it chose itself.
    if (level > 0) loader->level = level;
    loader->LoadLevel(false);
}

// The client and its modules against the desktop host, and the back key leaving the game when no
// dialog takes it. The splash menu's own start finds this client and waits for the same start.
// With a platform address, the host's configuration points all three services at it.
void StartClient(const std::string& platform) {
    // Shared ownership, as the host is handed to NativeModule and must live on after this function
    // returns.
    auto host = std::make_shared<cw::DesktopHost>();
    // Without an address no configuration is set here and the game stays offline.
    if (!platform.empty()) {
        cw::JObject services;
        services["StrataURL"] = platform;
        services["PellowURL"] = platform;
        services["PellowAdURL"] = platform;
        services["PellowAppID"] = "crumbwise";
        services["UsePellow"] = true;
        services["SupportQRCode"] = true;
        // The configuration is complete before the host is registered, and the host is registered
        // before the client is created and initialised, so nothing started by the client meets a
        // half-configured host.
        host->SetConfig(services);
    }
    cw::NativeModule::SetHost(host);
    cw::Client* client = cw::Client::Create();
    // Asked at the time of the key press, not now: while a menu page or an ad is open the screen
    // takes the back key, and otherwise BackKeyQuit may leave the game. Without a ModMenu only the
    // ad counts.
    client->gameObject()->AddComponent<cw::BackKeyQuit>()->screenTakesBack = [] {
        const cw::ModMenu* menu = cw::ModMenu::Ins();
        return (menu && !menu->Pages.empty()) || cw::AdOverlay::Current() != nullptr;
    };
    client->Init(nullptr);
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (int rc = Parse(argc, argv, args); rc >= 0) return rc;
    const bool headlessDriver = args.video == "offscreen" || args.video == "dummy";
    // A screenshot needs a run that ends, because FrameLimit captures nothing without a limit.
    // When --frames is missing, two frames are run.
    if (!args.screenshot.empty() && args.frames <= 0) args.frames = 2;

    cw::PresentationOptions options;
    options.video = true;
    options.videoDriver = args.video;
    // Offscreen frames are read back: the software renderer draws them the same way every run.
    options.software = args.software || headlessDriver;
    // An offscreen run has no display refresh to wait for.
    options.vsync = !headlessDriver;
    options.window.width = args.width;
    options.window.height = args.height;

    // The log file is optional: a folder that cannot be written gives a warning and the game goes
    // on. It is opened before the seed is logged, so that the seed reaches the file.
    try {
        cw::Log::OpenFile((cw::UserData::Folder() / "crumbwise.log").string());
    } catch (const std::exception& e) {
        cw::Log::Warning("[Crumbwise] playing without a log file: {}", e.what());
    }

    // Every run deals new boards; the logged seed lets --seed deal the same ones again.
    const uint32_t seed = args.seed ? *args.seed : std::random_device{}();
    cw::Random::Seed(seed);
    cw::Log::Info("[Crumbwise] random seed {}", seed);

    // Declared before the presentation, which is opened on it. Locals are destroyed in reverse
    // order, so the presentation goes first and never outlives its app.
    cw::App app;
    std::string error;
    auto presentation = cw::Presentation::Open(app, options, &error);
    if (!presentation) {
        std::fprintf(stderr,
                     "crumbwise: no display (%s).\n"
                     "Run it in a desktop session, under a virtual display (xvfb-run -a scripts/play), or\n"
                     "without one: scripts/play --video offscreen --frames 60\n",
                     error.c_str());
        return 1;
    }
    // Set before the client starts, so that the client finds TV mode already on. The value goes in
    // as a run value, not into the player's settings.
    if (args.tv) {
        cw::JObject run;
        run["TVMode"] = true;
        cw::ClientConfig::SetRunValues(std::move(run));
    }
    // This one is a saved setting and lasts beyond the run. It has to be written before
    // ChooseLanguage is called below.
    if (!args.lang.empty()) cw::SafePrefs::SetString("Crumbwise", cw::ModMenu::kLangKey, args.lang);
    StartClient(args.platform);
    // The splash menu loads the string tables; a run that starts elsewhere loads them here.
    cw::ScopedConnection fontRule;
    // The connection is held by a variable outside the condition, so that it lasts until main ends
    // and not just for this statement.
    if (args.scene != "Splash") fontRule = cw::ModMenu::ApplyLanguage(cw::ModMenu::ChooseLanguage());
    // The level is loaded before the scene opens, because the scene's board is built from the
    // loader. A level given with another scene is prepared as well.
    if (args.scene == "Play" || args.level > 0) PrepareLevel(app, args.level);
    if (!cw::SceneManager::LoadSceneNow(args.scene)) {
        std::fprintf(stderr, "crumbwise: no scene \"%s\" in %s\n", args.scene.c_str(), "assets/Scenes");
        return 1;
    }
    if (args.autoplay)
        cw::GameObject::Create("AutoPlay")->AddComponent<cw::AutoPlay>()->lastLevel = args.lastLevel;
    // Both hooks count the same calls from the start of the loop, so frame 60 of --tap and of
    // --frames is the same frame.
    FrameLimit limit(app, *presentation, args.frames, !args.screenshot.empty());
    app.AddHooks(&limit);
    ScriptedInput scripted(args);
    app.AddHooks(&scripted);
    cw::Log::Info("[Crumbwise] started");
    // Blocks until the app is asked to quit, by FrameLimit, the back key or the window.
    app.RunRealtime(60);
    // The app holds plain pointers to these two locals and is destroyed after them, so they are
    // taken out first.
    app.RemoveHooks(&scripted);
    app.RemoveHooks(&limit);
    if (!args.screenshot.empty()) {
        const auto& shot = presentation->LastScreenshot();
        // The picture is missing when the run ended before the frame limit asked for it. That and
        // a failed write both give exit code 1, so a script notices.
        if (!shot || !shot->SavePng(args.screenshot)) {
            std::fprintf(stderr, "crumbwise: no screenshot saved\n");
            return 1;
        }
        cw::Log::Info("[Crumbwise] saved {}", args.screenshot);
    }
    return 0;
}
