#pragma once

#include <cstddef>

namespace cw {

class Board;
class LevelLoader;
class Node;

// Builds a board's objects from the level definition: nodes, tiles and their rims, the layers under
// and over the pieces, the pieces with their masks, and the collectible exits.
class BoardGenerator {
public:
    BoardGenerator(Board& board, const LevelLoader& level) : board_(board), level_(level) {}

    void Generate();

private:
    void CreateNodes();
    void CreateTiles();
    void SetBorders();
    void CreateGrass();
    void CreateWaffles();
    void CreateItems();
    void CreateFences();
    void CreateFreezes();
    void CreateCages();

    // The node of cell order `k`, or nullptr.
    Node* At(size_t k) const;

    Board& board_;
    const LevelLoader& level_;
};

} // namespace cw
