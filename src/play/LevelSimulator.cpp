#include "play/LevelSimulator.hpp"

#include "board/Board.hpp"
#include "board/Item.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"

#include "meta/IAPGoodsGranter.hpp"
#include "meta/OnlineCD.hpp"
#include "ui/LString.hpp"
#include "ui/Localization.hpp"

#include "engine/app/App.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/TemporaryStore.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/ExecuteEvents.hpp"
#include "engine/ui/PointerEvents.hpp"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace cw {
namespace {

constexpr double kFrame = 0.02;
constexpr int kDragFrames = 4;
// Long enough for the board to slide out, recolour and slide back.
constexpr double kDeadBoardWait = 15;

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads the level the options name into the game's loader; an error text when it cannot be played.
std::string LoadInto(LevelLoader& loader, const LevelSimulator::Options& options) {
    if (options.file.empty()) {
        loader.level = options.level;
        loader.LoadLevel(false);
    } else {
        const std::filesystem::path file(options.file);
        std::optional<std::string> text = ReadFile(file);
        if (!text) return "cannot read " + options.file;
        const std::filesystem::path folder = file.parent_path();
        loader.LoadLevelText(*text, options.file, [folder](std::string_view relative) {
            return ReadFile(folder / std::filesystem::path(relative));
        });
    }
    if (!loader.IsPlayable())
        return loader.Errors().empty() ? "the level is not playable" : loader.Errors()[0].Text();
    return {};
}

// The frame of a flick of half a cell (pitch `cell`: the press is frame 0, the release frame
// kDragFrames + 1) whose move first takes the piece past its drag reach, when the swap starts; 0 when
// too close to that reach to tell without the real flick.
int SwapFrame(float cell) {
    for (int k = 1; k <= kDragFrames; ++k) {
        const float reach = cell * 0.5f * static_cast<float>(k) / kDragFrames;
        if (std::abs(reach - Item::kSwapReach) < 0.01f) return 0;
        if (reach > Item::kSwapReach) return k;
    }
    return 0;
}

// Where a finger's press at `at` would go.
enum class Press {
    Piece, // to `piece`: the swap is the remote's cursor's
    Inert, // to a screen element that does nothing with pointers (a popup's dimmed background)
    Other, // anywhere else (a tutorial's overlay, a button): only the real flick tells
};

bool HandlesPointer(GameObject* o) {
    return ExecuteEvents::GetEventHandler<IPointerEnterHandler>(o) ||
           ExecuteEvents::GetEventHandler<IPointerExitHandler>(o) ||
           ExecuteEvents::GetEventHandler<IPointerDownHandler>(o) ||
           ExecuteEvents::GetEventHandler<IPointerUpHandler>(o) ||
           ExecuteEvents::GetEventHandler<IPointerClickHandler>(o) ||
           ExecuteEvents::GetEventHandler<IInitializePotentialDragHandler>(o) ||
           ExecuteEvents::GetEventHandler<IBeginDragHandler>(o) ||
           ExecuteEvents::GetEventHandler<IDragHandler>(o) ||
           ExecuteEvents::GetEventHandler<IEndDragHandler>(o);
}

Press WherePressGoes(World& world, Vector3 at, const Item* piece) {
    const Camera* camera = Camera::Main();
    if (!camera || !piece) return Press::Other;
    // The screen as the frame's input phase sees it.
    Canvas::ForceUpdateCanvases();
    bool overUi = false;
    GameObject* hit = EventSystem::Raycast(world, camera->WorldToScreenPoint(at).xy(), &overUi);
    if (!overUi) return hit && hit->GetComponent<Item>() == piece ? Press::Piece : Press::Other;
    const EventSystem* events = EventSystem::Current();
    // A press on anything ends a selection, and the pointer leaves what it was over.
    if (!hit || !events || events->CurrentSelectedGameObject() || HandlesPointer(hit)) return Press::Other;
    if (GameObject* over = events->Pointer().pointerEnter.Get(); over && HandlesPointer(over))
        return Press::Other;
    return Press::Inert;
}

// The string tables of one game's App: the game's texts resolve as they do in the game.
void LoadStringTables() {
    Localization::Init(LanguageEnum::en);
    LString::Load_PellowText();
    LString::Load_UIPrefabText();
    LString::Load_ClientScriptText();
}

void CountErrors(LogCapture& log, LevelSimulator::Result& result) {
    for (const LogEntry& entry : log.Entries())
        if (entry.level == LogLevel::Error) ++result.logErrors[entry.message];
    log.Clear();
}

void Add(LevelSimulator::Result& into, const LevelSimulator::Result& from) {
    into.games += from.games;
    into.wins += from.wins;
    into.moves += from.moves;
    into.score += from.score;
    into.stars += from.stars;
    into.stuck += from.stuck;
    into.framesStepped += from.framesStepped;
    into.framesPassed += from.framesPassed;
    if (into.error.empty()) into.error = from.error;
    into.played.insert(into.played.end(), from.played.begin(), from.played.end());
    for (const auto& [message, count] : from.logErrors)
        into.logErrors[message] += count;
}

nlohmann::json ToJson(const LevelSimulator::Result& r) {
    nlohmann::json games = nlohmann::json::array();
    for (const LevelSimulator::Game& g : r.played)
        games.push_back({{"seed", g.seed},
                         {"swaps", g.swaps},
                         {"score", g.score},
                         {"star", g.star},
                         {"won", g.won},
                         {"stuck", g.stuck}});
    return {{"games", r.games},
            {"wins", r.wins},
            {"moves", r.moves},
            {"score", r.score},
            {"stars", r.stars},
            {"stuck", r.stuck},
            {"error", r.error},
            {"played", games},
            {"framesStepped", r.framesStepped},
            {"framesPassed", r.framesPassed},
            {"logErrors", r.logErrors}};
}

LevelSimulator::Result FromJson(const nlohmann::json& j) {
    LevelSimulator::Result r;
    r.games = j.value("games", 0);
    r.wins = j.value("wins", 0);
    r.moves = j.value("moves", int64_t{0});
    r.score = j.value("score", int64_t{0});
    r.stars = j.value("stars", int64_t{0});
    r.stuck = j.value("stuck", 0);
    r.framesStepped = j.value("framesStepped", int64_t{0});
    r.framesPassed = j.value("framesPassed", int64_t{0});
    r.error = j.value("error", std::string());
    for (const nlohmann::json& g : j.value("played", nlohmann::json::array())) {
        LevelSimulator::Game game;
        game.seed = g.value("seed", 0u);
        game.swaps = g.value("swaps", std::vector<std::array<int, 4>>());
        game.score = g.value("score", 0);
        game.star = g.value("star", 0);
        game.won = g.value("won", false);
        game.stuck = g.value("stuck", false);
        r.played.push_back(std::move(game));
    }
    r.logErrors = j.value("logErrors", std::map<std::string, int>());
    return r;
}

} // namespace

LevelSimulator::Result LevelSimulator::Run(const Options& options) {
    const auto began = std::chrono::steady_clock::now();
    Result result = options.jobs > 1 && options.games > 1 ? PlayInProcesses(options) : Play(options, 0, 1);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

LevelSimulator::Result LevelSimulator::Play(const Options& options, int first, int step) {
    Result result;
    // Games are played in silence, without opening a sound device.
    Audio::InitSilent();
    // Each game is a new player's: its tutorials, items and progress never carry over to the next
    // game, and the player's own store is never opened. Nothing of it needs to reach the disk.
    TemporaryStore store(KeyValueStore::Durability::Scratch);
    LogCapture log;
    for (int game = first; game < options.games; game += step) {
        store.Clear();
        log.Clear();
        Game record;
        record.seed = options.seed + static_cast<uint32_t>(game);
        Random::Seed(record.seed);
        App app;
        LoadStringTables();
        VirtualClock clock(app);
        // Headless: nothing is drawn, but touches travel the game's own input path.
        PresentationOptions headless = PresentationOptions::Headless();
        headless.draw = false;
        headless.effects = options.frameStepped;
        clock.PassQuietFrames(!options.frameStepped);
        std::unique_ptr<Presentation> presentation = Presentation::Open(app, headless, nullptr);
        InputInjector input(clock);
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        app.Step(0);
        LevelLoader* loader = LevelLoader::instance();
        if (std::string error = LoadInto(*loader, options); !error.empty()) {
            result.error = error;
            break;
        }
        if (!SceneManager::LoadSceneNow("Play")) {
            result.error = "no Play scene";
            break;
        }
        // A simulated game is nobody's time online and buys nothing: without them no frame waits on
        // the online clock or on a purchase module that never comes.
        if (OnlineCD* online = OnlineCD::Ins()) app.GetWorld().DestroyImmediate(online->gameObject());
        if (IAPGoodsGranter* goods = IAPGoodsGranter::Ins())
            app.GetWorld().DestroyImmediate(goods->gameObject());
        clock.Frames(2);
        Board* board = Board::Ins();
        if (!board) {
            result.error = "the Play scene has no board";
            break;
        }

        bool stuck = false;
        const double deadline = options.maxGameSeconds;
        double played = 0;
        auto waitSettled = [&] {
            while (!board->Settled() && played < deadline) {
                clock.FramesUnshown(1);
                played += kFrame;
                if (board->state == GAME_STATE::OPENING_POPUP ||
                    board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING)
                    return;
            }
        };
        // The opening shows the targets before the board takes swaps.
        while (board->state != GAME_STATE::WAITING_USER_SWAP && played < deadline) {
            clock.FramesUnshown(1);
            played += kFrame;
        }
        waitSettled();
        while (board->moveLeft > 0 && !board->IsLevelCompleted() &&
               board->state != GAME_STATE::OPENING_POPUP && played < deadline) {
            // The waits above read only the board's counters; the swap's press finds pieces where
            // the screen shows them.
            app.ShowPassedFrames();
            std::optional<BoardBot::Move> move = BoardBot::Choose(*board, options.bot);
            if (!move) {
                // The board sees the same and recolours itself, or gives the attempt up.
                const double since = played;
                while (BoardBot::PossibleMoves(*board).empty() && played - since < kDeadBoardWait &&
                       board->state != GAME_STATE::OPENING_POPUP) {
                    clock.FramesUnshown(1);
                    played += kFrame;
                }
                if (BoardBot::PossibleMoves(*board).empty() && board->state != GAME_STATE::OPENING_POPUP) {
                    stuck = true;
                    break;
                }
                waitSettled();
                continue;
            }
            const int movesBefore = board->moveLeft;
            const Vector3 from = board->CellPosition(move->from->i, move->from->j);
            Item* piece = move->from->item.Get();
            const Press press =
                options.frameStepped ? Press::Other : WherePressGoes(app.GetWorld(), from, piece);
            const int swapFrame =
                SwapFrame((board->CellPosition(move->to->i, move->to->j) - from).Magnitude());
            if (press == Press::Piece && swapFrame > 0) {
                // The swap a finger's flick makes, in the frame the flick would make it, without the
                // pointer's way through the screen.
                clock.Frames(swapFrame);
                board->CursorSwap(*piece, Vector2(static_cast<float>(move->to->j - move->from->j),
                                                  static_cast<float>(move->to->i - move->from->i)));
                clock.Frames(kDragFrames + 2 - swapFrame);
            } else if (press == Press::Inert) {
                // The flick comes to nothing; its frames (press, moves, release) pass all the same, so
                // the next try comes when it would.
                clock.Frames(kDragFrames + 2);
            } else {
                // Half a cell towards the neighbour, as a finger flicks it. A tutorial's overlay
                // (or anything else on the screen over the piece) takes such a press.
                const Vector3 toward = board->CellPosition(move->to->i, move->to->j) - from;
                input.DragWorld(from, from + toward * 0.5f, kDragFrames);
            }
            played += kDragFrames * kFrame;
            waitSettled();
            if (board->moveLeft < movesBefore) {
                ++result.moves;
                record.swaps.push_back({move->from->i, move->from->j, move->to->i, move->to->j});
            }
        }
        if (played >= deadline) stuck = true;
        // Let the last cascade and the bonus fireworks finish so their score counts.
        waitSettled();
        while ((board->BonusRunning() || board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING) &&
               played < deadline) {
            clock.FramesUnshown(1);
            played += kFrame;
        }

        ++result.games;
        result.stuck += stuck;
        const bool won = board->IsLevelCompleted();
        // The win hand-over sets the stars, and it may come after the wait: they follow from the
        // final score all the same.
        if (won) board->SetStars();
        result.wins += won;
        result.score += board->score;
        if (won) result.stars += board->star;
        record.score = board->score;
        record.star = board->star;
        record.won = won;
        record.stuck = stuck;
        result.framesStepped += clock.Stepped();
        result.framesPassed += clock.Passed();
        app.GetWorld().DestroyAll();
        presentation.reset();
        CountErrors(log, result);
        result.played.push_back(std::move(record));
    }
    CountErrors(log, result);
    return result;
}

LevelSimulator::Result LevelSimulator::PlayInProcesses(const Options& options) {
    const int jobs = std::min(options.jobs, options.games);
    std::vector<std::pair<pid_t, int>> children;
    for (int job = 0; job < jobs; ++job) {
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string text = ToJson(Play(options, job, jobs)).dump();
            size_t written = 0;
            while (written < text.size()) {
                const ssize_t n = write(fds[1], text.data() + written, text.size() - written);
                if (n <= 0) _exit(1);
                written += static_cast<size_t>(n);
            }
            _exit(0);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        children.emplace_back(pid, fds[0]);
    }
    Result merged;
    if (children.empty()) return Play(options, 0, 1);
    for (const auto& [pid, fd] : children) {
        std::string text;
        char buffer[65536];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || json.is_discarded()) {
            if (merged.error.empty()) merged.error = "a process playing the games failed";
            continue;
        }
        Add(merged, FromJson(json));
    }
    std::sort(merged.played.begin(), merged.played.end(),
              [](const Game& a, const Game& b) { return a.seed < b.seed; });
    return merged;
}

} // namespace cw
