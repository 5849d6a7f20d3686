// Rasterises the board sprites through SDL2_image (the same nanosvg path the game uses) and writes
// contact sheets and a mock board as PNG, so the art can be looked at exactly as the game will draw it.
//
//   svg_contact_sheet sheet <svg folder> <output folder>
//       every *.svg below the folder, sorted by path, at 1x (96 px per cell) and 2x (192 px per cell):
//       contact_96.png, contact_192.png and contact_index.txt (number in the sheet -> file).
//       Fails when a file does not load or renders fully transparent (NoneTile excepted).
//   svg_contact_sheet board <svg folder> <output.png> [pixels per world unit, default 100]
//       a 9 x 9 mock board with holes, a pass-through column, tray borders, pieces and layers.
//   svg_contact_sheet render <file.svg> <output.png> [scale, default 1]
//       one sprite on the background colour.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lets unique_ptr free surfaces on every return path. It does not call the deleter for a null
// pointer.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Alpha sits in the top byte, so colours can be written as 0xAARRGGBB and passed to SDL_FillRect
// unchanged, and FullyTransparent can read alpha with a shift by 24. Surfaces that use these
// helpers must have this format.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// A file that cannot be opened gives an empty string, which LoadSvg then turns into a null
// surface.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rasterises an SVG at the given size (0, 0 = the file's own size); null on failure.
Surface LoadSvg(const std::string& data, int width, int height) {
    // The stream reads the string's memory without copying it, so data must stay alive until the
    // stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (rw == nullptr) return nullptr;
    // When just one of width and height is 0, it follows from the other and the aspect ratio is
    // kept. Board and Render rely on this.
    Surface raw(IMG_LoadSizedSVG_RW(rw, width, height));
    // The loader leaves the stream open, so it is closed here before the result is tested, on
    // success and failure alike.
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    Surface converted(SDL_ConvertSurfaceFormat(raw.get(), kFormat, 0));
    // With blending on, transparent parts of a sprite let the canvas show through when it is
    // blitted.
    if (converted) SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_BLEND);
    return converted;
}

// Stops at the first pixel whose alpha is not 0, so even an alpha of 1 counts as visible.
bool FullyTransparent(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool empty = true;
    for (int y = 0; y < s->h && empty; ++y) {
        // The pitch is in bytes and may include padding, so the row address is computed on a byte
        // pointer before the cast.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) != 0) {
                empty = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return empty;
}

// The whole canvas starts in the given colour, so the caller need not clear it.
Surface NewCanvas(int w, int h, Uint32 argb) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat));
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
}

// SDL_FillRect replaces pixels, alpha included, rather than blending, and clips the rectangle to
// the surface.
void Fill(SDL_Surface* dst, int x, int y, int w, int h, Uint32 argb) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(dst, &r, argb);
}

// A 3 x 5 pixel font for the digits of the sheet labels.
void DrawNumber(SDL_Surface* dst, int x, int y, int number, int scale) {
    // Each string holds five rows of three pixels, top row first, with '1' for a lit pixel. The 7
    // reads 111, 001, 001, 001, 001.
    static const std::array<const char*, 10> glyphs = {
        "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
        "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};
    // The number must not be negative, since each character is used as an index into the glyphs.
    const std::string digits = std::to_string(number);
    // A digit takes 3 pixels plus a gap of 1, and the plate adds a margin all round. For 12 at
    // scale 1 it is 2 * 4 + 1 = 9 wide and 7 high, starting one pixel left of and above the
    // digits.
    Fill(dst, x - scale, y - scale, static_cast<int>(digits.size()) * 4 * scale + scale, 7 * scale,
         0xC0000000);
    for (size_t d = 0; d < digits.size(); ++d) {
        const char* g = glyphs[digits[d] - '0'];
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx)
                if (g[gy * 3 + gx] == '1')
                    Fill(dst, x + (static_cast<int>(d) * 4 + gx) * scale, y + gy * scale, scale, scale,
                         0xFFFFFFFF);
    }
}

// Only the position of r counts here. SDL writes the clipped rectangle back into it, so it is a
// local copy, and a sprite partly outside the canvas is cut off.
void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_Rect r{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &r);
}

// Shrinks a sprite to fit a square box and centres it, but never enlarges it. A 192 x 96 sprite in
// a box of 96 gets k = 0.5, becomes 96 x 48 and sits 24 pixels below the top of the box. The lower
// limit of 1 keeps very thin sprites from vanishing.
void BlitFit(SDL_Surface* src, SDL_Surface* dst, int x, int y, int box) {
    double k = std::min(1.0, std::min(static_cast<double>(box) / src->w, static_cast<double>(box) / src->h));
    int w = std::max(1, static_cast<int>(src->w * k)), h = std::max(1, static_cast<int>(src->h * k));
    SDL_Rect r{x + (box - w) / 2, y + (box - h) / 2, w, h};
    SDL_BlitScaled(src, nullptr, dst, &r);
}

constexpr Uint32 kCream = 0xFFF7E7C6, kCaramel = 0xFFDDAF73, kBerry = 0xFF3B0F45;

// Path order with digit runs compared as numbers, so collectible_2 comes before collectible_10.
bool NaturalLess(const fs::path& a, const fs::path& b) {
    const std::string x = a.string(), y = b.string();
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        // The cast is needed because isdigit is undefined for negative char values, which bytes
        // outside ASCII can have.
        if (std::isdigit(static_cast<unsigned char>(x[i])) &&
            std::isdigit(static_cast<unsigned char>(y[j]))) {
            // Both runs are measured to their ends before comparing, so 2 and 10 are compared as
            // whole numbers and 2 comes first. A run must fit in a long, or std::stol throws.
            size_t i2 = i, j2 = j;
            while (i2 < x.size() && std::isdigit(static_cast<unsigned char>(x[i2])))
                ++i2;
            while (j2 < y.size() && std::isdigit(static_cast<unsigned char>(y[j2])))
                ++j2;
            const long nx = std::stol(x.substr(i, i2 - i)), ny = std::stol(y.substr(j, j2 - j));
            if (nx != ny) return nx < ny;
            // Equal numbers may differ in length, as 2 and 02 do, so each side skips its own run.
            i = i2;
            j = j2;
        } else {
            if (x[i] != y[j]) return x[i] < y[j];
            ++i;
            ++j;
        }
    }
    // One path has ended, and the one with less left comes first, so "a" is before "ab". With
    // nothing left on either side the result is false, as std::sort requires for equal items.
    return x.size() - i < y.size() - j;
}

// Compares the name without folder or extension, so NoneTile.svg is excepted wherever it lies.
bool ExpectedEmpty(const fs::path& p) {
    return p.stem() == "NoneTile";
}

// Loads and draws the whole set once per scale. Bad sprites are marked and counted without
// stopping, so one run reports all of them. Returns 1 if there are no files, a sheet cannot be
// saved or a sprite failed.
int Sheet(const fs::path& root, const fs::path& outDir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    // Directory order is unspecified. Sorting once, before both passes, gives a file the same
    // number in both sheets and in the index.
    std::sort(files.begin(), files.end(), NaturalLess);
    if (files.empty()) {
        std::fprintf(stderr, "no SVG files under %s\n", root.c_str());
        return 1;
    }
    fs::create_directories(outDir);
    std::ofstream index(outDir / "contact_index.txt");
    int failures = 0;
    for (int scale : {1, 2}) {
        // At scale 2 this gives cells of 192, gaps of 16 and a pitch of 208.
        const int cell = 96 * scale, pad = 8 * scale, pitch = cell + pad;
        // Rows are rounded up: 25 files give (25 + 11) / 12 = 3 rows.
        const int cols = 12, rows = static_cast<int>((files.size() + cols - 1) / cols);
        // The extra pad closes the right and bottom edges. At scale 1 the sheet is 12 * 104 + 8 =
        // 1256 pixels wide.
        Surface sheet = NewCanvas(cols * pitch + pad, rows * pitch + pad, kBerry);
        for (size_t n = 0; n < files.size(); ++n) {
            // File 13 is in column 1 of row 1, so at scale 1 its corner is at 8 + 104 = 112 both
            // ways.
            const int cx = pad + static_cast<int>(n % cols) * pitch,
                      cy = pad + static_cast<int>(n / cols) * pitch;
            const int half = cell / 2;
            // Backdrop: a 2 x 2 patch of the tray's tiles, so pieces are judged on what they sit on.
            Fill(sheet.get(), cx, cy, half, half, kCream);
            Fill(sheet.get(), cx + half, cy, cell - half, half, kCaramel);
            Fill(sheet.get(), cx, cy + half, half, cell - half, kCaramel);
            Fill(sheet.get(), cx + half, cy + half, cell - half, cell - half, kCream);
            const std::string data = ReadFile(files[n]);
            // The first load only finds the file's own size. The second rasterises the drawing
            // again at the scaled size, so the 2x sheet shows real detail and not enlarged pixels.
            Surface native = LoadSvg(data, 0, 0);
            Surface img = native ? LoadSvg(data, native->w * scale, native->h * scale) : nullptr;
            const std::string rel = fs::relative(files[n], root).string();
            // The numbers are the same in both passes, so they are written in the first one only.
            if (scale == 1) index << n << ' ' << rel << '\n';
            if (!img) {
                std::fprintf(stderr, "FAIL %s: does not load at %dx: %s\n", rel.c_str(), scale,
                             IMG_GetError());
                // Counted per scale, so a file that fails in both passes adds 2. Its cell is
                // filled with red.
                ++failures;
                Fill(sheet.get(), cx, cy, cell, cell, 0xFFFF0000);
            } else {
                if (FullyTransparent(img.get()) && !ExpectedEmpty(files[n])) {
                    std::fprintf(stderr, "FAIL %s: renders fully transparent at %dx\n", rel.c_str(), scale);
                    ++failures;
                    // The magenta stays visible because the sprite drawn over it is fully
                    // transparent.
                    Fill(sheet.get(), cx, cy, cell, cell, 0xFFFF00FF);
                }
                // Sprites larger than a cell are shrunk here, so their size in the sheet is not
                // their size in the game.
                BlitFit(img.get(), sheet.get(), cx, cy, cell);
            }
            // Drawn last, so the number stays on top of the sprite.
            DrawNumber(sheet.get(), cx + 2 * scale, cy + 2 * scale, static_cast<int>(n), scale);
        }
        const fs::path out = outDir / ("contact_" + std::to_string(cell) + ".png");
        if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
            std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
            return 1;
        }
        std::printf("wrote %s (%zu sprites)\n", out.c_str(), files.size());
    }
    // Both sheets have been written by now, so the marked cells can be looked at even though the
    // exit code is 1.
    if (failures > 0) {
        std::fprintf(stderr, "%d failure(s)\n", failures);
        return 1;
    }
    return 0;
}

// ---- mock board -------------------------------------------------------------------------------

class SpriteCache {
public:
    SpriteCache(fs::path root, double ppu) : root_(std::move(root)), ppu_(ppu) {}

    // The sprite at its drawn size (its SVG size at 100 px per unit, scaled to ppu); null when missing.
    SDL_Surface* Get(const std::string& name) {
        auto it = cache_.find(name);
        // This may be a stored null: a missing sprite is remembered too, so it is reported and
        // counted once however often it is drawn.
        if (it != cache_.end()) return it->second.get();
        const fs::path path = root_ / (name + ".svg");
        Surface img;
        if (fs::exists(path)) {
            const std::string data = ReadFile(path);
            Surface native = LoadSvg(data, 0, 0);
            if (native) {
                // A sprite 96 pixels wide becomes 96 * 50 / 100 = 48 at 50 ppu. It is rasterised
                // at that size, not resized afterwards.
                const int w = static_cast<int>(std::lround(native->w * ppu_ / 100.0));
                const int h = static_cast<int>(std::lround(native->h * ppu_ / 100.0));
                img = LoadSvg(data, w, h);
            }
        }
        if (!img) {
            std::fprintf(stderr, "FAIL missing or unloadable sprite %s\n", name.c_str());
            ++missing;
        }
        // Taken before the move, which leaves img null.
        SDL_Surface* raw = img.get();
        cache_.emplace(name, std::move(img));
        return raw;
    }

    // Number of different names that failed to load. Board turns it into its exit code.
    int missing = 0;

private:
    fs::path root_;
    double ppu_;
    std::map<std::string, Surface> cache_;
};

// Paints from back to front: background, tiles, borders, pass-through marks, lower layers, pieces,
// upper layers. Later steps cover earlier ones, so their order decides what is seen. In the tables
// i is the row from the top and j the column.
int Board(const fs::path& root, const fs::path& out, double ppu) {
    // '.' no cell, 'p' pass-through, '#' playable.
    const std::array<const char*, 9> tiles = {
        ".###.###.", //
        "#########", //
        "###p#####", //
        "###p##.##", //
        ".#######.", //
        "#########", //
        "##.######", //
        "#####.#.#", //
        ".#####.#.", //
    };
    // Pieces: b g o p r y colours (upper case: row breaker), other letters and digits are items, see below.
    const std::array<const char*, 9> items = {
        " rgb ybg ", //
        "ybVrgHoyp", //
        "goc oRbyr", //
        "prm yg ob", //
        " Wyrobg5 ", //
        "ogbpXrykp", //
        "rb cyMgbo", //
        "bgTry s g", //
        " yoGb  r ", //
    };
    // This map decides what a character draws: V is a column breaker, R a bomb and X an x breaker.
    // A character without an entry, such as a space, draws nothing.
    const std::map<char, std::string> pieceNames = {
        {'b', "Cookies/blue"},
        {'g', "Cookies/green"},
        {'o', "Cookies/orange"},
        {'p', "Cookies/purple"},
        {'r', "Cookies/red"},
        {'y', "Cookies/yellow"},
        {'V', "Cookies/blue_column_breaker"},
        {'H', "Cookies/orange_row_breaker"},
        {'R', "Cookies/red_bomb_breaker"},
        {'X', "Cookies/purple_x_breaker"},
        {'W', "Cookies/rainbow"},
        {'c', "Items/chocolate_3"},
        {'m', "Items/marshmallow"},
        {'5', "Items/add_5moves"},
        {'k', "Items/rock_candy_2"},
        {'M', "Items/magicbox_1"},
        {'T', "Items/gingerbread_4"},
        {'s', "Items/pest"},
        {'G', "Items/collectible_2"},
        {'Y', "Cookies/yellow_row_breaker"},
    };
    // One extra sprite on a cell, with i as row and j as column. Entries are drawn in list order
    // without checking that the cell is playable.
    struct Layer {
        int i, j;
        std::string name;
    };
    const std::vector<Layer> under = {{5, 1, "Items/grass"},    {5, 2, "Items/grass"},
                                      {6, 1, "Items/grass"},    {1, 6, "Items/waffle_1"},
                                      {1, 7, "Items/waffle_2"}, {2, 7, "Items/waffle_3"}};
    const std::vector<Layer> over = {
        {4, 3, "Items/freeze_1"},   {4, 4, "Items/freeze_2"},     {4, 5, "Items/freeze_3"},
        {6, 6, "Items/cage_1"},     {2, 1, "Items/fence_top"},    {5, 5, "Items/fence_right"},
        {6, 4, "Items/fence_left"}, {3, 7, "Items/fence_bottom"}, {7, 2, "Items/cage_1"}};

    // Nine cells of 0.96 take 8.64 units, so 10.4 leaves 0.88 on each side for the borders. At 100
    // ppu the canvas is 1040 pixels square.
    const int w = static_cast<int>(std::lround(10.4 * ppu)), h = static_cast<int>(std::lround(10.4 * ppu));
    SpriteCache sprites(root, ppu);
    Surface canvas = NewCanvas(w, h, kBerry);
    {
        const std::string data = ReadFile(root / "Background.svg");
        // Fitted to the canvas width, with the height following. Unlike a missing sprite, a
        // missing background ends the run before anything is written.
        Surface bg = LoadSvg(data, w, 0);
        if (!bg) {
            std::fprintf(stderr, "FAIL Background.svg\n");
            return 1;
        }
        // Centred vertically. If the background is taller than the canvas the offset is negative
        // and both ends are cropped alike.
        Blit(bg.get(), canvas.get(), 0, (h - bg->h) / 2);
    }
    // Cells outside the board count as not playable, so the border code can ask for neighbours
    // without its own range checks. Pass-through cells are not playable either, so they get
    // borders around them and no pieces.
    auto playable = [&](int i, int j) { return i >= 0 && j >= 0 && i < 9 && j < 9 && tiles[i][j] == '#'; };
    // Draws a sprite centred at the cell's position moved by (dx, dy) world units (y up).
    auto draw = [&](const std::string& name, int i, int j, double dx = 0, double dy = 0) {
        SDL_Surface* s = sprites.Get(name);
        // Get has already reported and counted the missing sprite, so the rest of the board is
        // still drawn.
        if (s == nullptr) return;
        // Cell (4, 4) is the middle of the canvas. At 100 ppu, cell (0, 0) gives x = -3.84 and y =
        // 3.84, which is pixel (136, 136). There is no range check, so row 9 can be used for the
        // box below the board.
        const double x = (j - 4) * 0.96 + dx, y = (4 - i) * 0.96 + dy;
        const double px = w / 2.0 + x * ppu, py = h / 2.0 - y * ppu;
        // Half the sprite's size is taken off to turn the centre into the top left corner that
        // Blit expects.
        Blit(s, canvas.get(), static_cast<int>(std::lround(px - s->w / 2.0)),
             static_cast<int>(std::lround(py - s->h / 2.0)));
    };
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            // The parity of i + j alternates light and dark tiles like a chessboard.
            if (tiles[i][j] == '#')
                draw((i + j) % 2 == 0 ? "TileLayer/LightTile" : "TileLayer/DarkTile", i, j);
            else
                draw("TileLayer/NoneTile", i, j);
        }
    // Border pieces by the tray rule: side, then the two ends (diagonal playable: bevel, flank playable:
    // straight, neither: corner).
    const double off = 0.55;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            if (!playable(i, j)) continue;
            // For cell (0, 1) neither the diagonal nor the left flank is playable, but the right
            // flank is, giving top_left_corner_top. For cell (1, 0) the upper right diagonal is
            // playable, giving top_left_corner_right_bevel. The diagonal is tested first, so a
            // bevel wins when the flank is playable too.
            if (!playable(i - 1, j)) {
                std::string n = "top_";
                n += playable(i - 1, j - 1) ? "left_bevel_" : playable(i, j - 1) ? "top_" : "left_corner_";
                n += playable(i - 1, j + 1) ? "right_bevel" : playable(i, j + 1) ? "top" : "right_corner";
                // A cell's edge is 0.48 from its centre, so an offset of 0.55 centres the border
                // 0.07 units outside it.
                draw("TileLayer/Top/" + n, i, j, 0, off);
            }
            // The same rule mirrored: the diagonals come from the row below, and the negative
            // offset moves the piece down.
            if (!playable(i + 1, j)) {
                std::string n = "bottom_";
                n += playable(i + 1, j - 1) ? "left_bevel_" : playable(i, j - 1) ? "bottom_" : "left_corner_";
                n += playable(i + 1, j + 1) ? "right_bevel" : playable(i, j + 1) ? "bottom" : "right_corner";
                draw("TileLayer/Bottom/" + n, i, j, 0, -off);
            }
            // For the sides the two ends are top and then bottom, so the flanks are the cells
            // above and below.
            if (!playable(i, j - 1)) {
                std::string n = "left_";
                n += playable(i - 1, j - 1) ? "top_bevel_" : playable(i - 1, j) ? "left_" : "top_corner_";
                n += playable(i + 1, j - 1) ? "bottom_bevel" : playable(i + 1, j) ? "left" : "bottom_corner";
                draw("TileLayer/Left/" + n, i, j, -off, 0);
            }
            if (!playable(i, j + 1)) {
                std::string n = "right_";
                n += playable(i - 1, j + 1) ? "top_bevel_" : playable(i - 1, j) ? "right_" : "top_corner_";
                n += playable(i + 1, j + 1) ? "bottom_bevel" : playable(i + 1, j) ? "right" : "bottom_corner";
                draw("TileLayer/Right/" + n, i, j, off, 0);
            }
        }
    // Marks only the top cell of a vertical run. Column 3 has 'p' in rows 2 and 3, and only row 2
    // gets the effect. Starting at row 1 keeps i - 1 inside the table. The shift of 0.384 is 0.4
    // of a cell upwards.
    for (int i = 1; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            if (tiles[i][j] == 'p' && tiles[i - 1][j] != 'p') draw("Items/passEffect", i, j, 0, 0.384);
    for (const auto& l : under)
        draw(l.name, l.i, l.j);
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            auto it = pieceNames.find(items[i][j]);
            // A letter over a hole or a pass-through cell is ignored.
            if (it != pieceNames.end() && playable(i, j)) draw(it->second, i, j);
        }
    for (const auto& l : over)
        draw(l.name, l.i, l.j);
    // A collectible box under the bottom cell of column 3.
    draw("Items/collectible_box", 9, 3);
    if (IMG_SavePNG(canvas.get(), out.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    // The picture is written even when sprites are missing, but the exit code reports them.
    return sprites.missing > 0 ? 1 : 0;
}

// Rasterises one SVG at a scale of its own size, for a closer look.
int Render(const fs::path& svg, const fs::path& out, double scale) {
    const std::string data = ReadFile(svg);
    Surface native = LoadSvg(data, 0, 0);
    // Only the width is scaled, and the height of 0 lets the loader keep the aspect ratio. A file
    // 96 wide at scale 2 is rasterised 192 wide.
    Surface img = native ? LoadSvg(data, static_cast<int>(std::lround(native->w * scale)), 0) : nullptr;
    if (!img) {
        std::fprintf(stderr, "FAIL %s: %s\n", svg.c_str(), IMG_GetError());
        return 1;
    }
    // The canvas has the size of the sprite, so transparent parts show the background colour.
    Surface canvas = NewCanvas(img->w, img->h, kBerry);
    Blit(img.get(), canvas.get(), 0, 0);
    return IMG_SavePNG(canvas.get(), out.c_str()) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The mode, the input and the output are all required, and only the fourth argument is
    // optional.
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s sheet <svg folder> <output folder>\n"
                     "       %s board <svg folder> <output.png> [pixels per unit]\n"
                     "       %s render <file.svg> <output.png> [scale]\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    // No subsystem is requested, since surfaces in memory need no window or video driver.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    const std::string mode = argv[1];
    // Stays 2, the same code as for wrong usage, when the mode is none of the three.
    int rc = 2;
    if (mode == "sheet") rc = Sheet(argv[2], argv[3]);
    // std::atof gives 0 for text that is not a number. LoadSvg then gets 0 for both sizes, so the
    // sprite comes out at its own size.
    if (mode == "render") rc = Render(argv[2], argv[3], argc > 4 ? std::atof(argv[4]) : 1.0);
    if (mode == "board") rc = Board(argv[2], argv[3], argc > 4 ? std::atof(argv[4]) : 100.0);
    // The surfaces belong to the mode functions and are freed when those return, before the
    // libraries shut down.
    IMG_Quit();
    SDL_Quit();
    return rc;
}
