#include "play/LevelSimulator.hpp"

#include "board/Board.hpp"
#include "board/LevelLoader.hpp"
#include "board/Node.hpp"

#include "engine/app/App.hpp"
#include "engine/app/Presentation.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/TemporaryStore.hpp"
#include "engine/templates/SceneManager.hpp"

#include <chrono>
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
        loader.LoadLevelText(*text, options.file,
                             [folder](std::string_view relative) { return ReadFile(folder / std::filesystem::path(relative)); });
    }
    if (!loader.IsPlayable()) return loader.Errors().empty() ? "the level is not playable" : loader.Errors()[0].Text();
    return {};
}

} // namespace

LevelSimulator::Result LevelSimulator::Run(const Options& options) {
    Result result;
    // Games are played in silence, without opening a sound device.
    Audio::InitSilent();
    // Each game is a new player's: its tutorials, items and progress never carry over to the next
    // game, and the player's own store is never opened.
    TemporaryStore store;
    const auto began = std::chrono::steady_clock::now();
    for (int game = 0; game < options.games; ++game) {
        store.Clear();
        Random::Seed(options.seed + static_cast<uint32_t>(game));
        App app;
        VirtualClock clock(app);
        // Headless: nothing is drawn, but touches travel the game's own input path.
        PresentationOptions headless = PresentationOptions::Headless();
        headless.draw = false;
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
                clock.Frames(1);
                played += kFrame;
                if (board->state == GAME_STATE::OPENING_POPUP || board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING) return;
            }
        };
        // The opening shows the targets before the board takes swaps.
        while (board->state != GAME_STATE::WAITING_USER_SWAP && played < deadline) {
            clock.Frames(1);
            played += kFrame;
        }
        waitSettled();
        while (board->moveLeft > 0 && !board->IsLevelCompleted() && board->state != GAME_STATE::OPENING_POPUP &&
               played < deadline) {
            std::optional<BoardBot::Move> move = BoardBot::Choose(*board, options.bot);
            if (!move) {
                // The board sees the same and recolours itself, or gives the attempt up.
                const double since = played;
                while (BoardBot::PossibleMoves(*board).empty() && played - since < kDeadBoardWait &&
                       board->state != GAME_STATE::OPENING_POPUP) {
                    clock.Frames(1);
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
            // Half a cell towards the neighbour, as a finger flicks it.
            const Vector3 from = board->CellPosition(move->from->i, move->from->j);
            const Vector3 toward = board->CellPosition(move->to->i, move->to->j) - from;
            input.DragWorld(from, from + toward * 0.5f, kDragFrames);
            played += kDragFrames * kFrame;
            waitSettled();
            if (board->moveLeft < movesBefore) ++result.moves;
        }
        if (played >= deadline) stuck = true;
        // Let the last cascade and the bonus fireworks finish so their score counts.
        waitSettled();
        while ((board->BonusRunning() || board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING) && played < deadline) {
            clock.Frames(1);
            played += kFrame;
        }

        ++result.games;
        result.stuck += stuck;
        const bool won = board->IsLevelCompleted();
        result.wins += won;
        result.score += board->score;
        if (won) result.stars += board->star;
        app.GetWorld().DestroyAll();
        presentation.reset();
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

} // namespace cw
