// Which vertices of a drawn mesh settle where they are now, and which tiles that makes due.
#include "platform/sdl/MeshMoves.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Cubiclove {
namespace {

// A strip of two triangles a tile apart, one tile high: vertices 0..3 left to right on top, 4..7 below.
struct Strip {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Strip() {
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 4; ++col)
                vertices.push_back({{static_cast<float>(10 + col * 64), static_cast<float>(10 + row * 20)},
                                    {255, 255, 255, 255},
                                    {static_cast<float>(col) / 3.0f, static_cast<float>(row)}});
        for (int col = 0; col < 3; ++col)
            indices.insert(indices.end(), {col, col + 4, col + 5, col, col + 5, col + 1});
    }
};

TEST(MeshMovesTest, MovesBelowTheSettleDistanceWaitAndAddUp) {
    Strip drawn, now;
    for (SDL_Vertex& v : now.vertices) v.position.x += 0.3f;
    std::vector<SDL_Vertex> settled = drawn.vertices;
    EXPECT_TRUE(MeshMoves::Settle(settled, now.vertices, now.indices, {0, 0}).empty());
    EXPECT_FLOAT_EQ(settled[0].position.x, drawn.vertices[0].position.x);
    // A second step of the same size passes the distance: every vertex goes where it is.
    for (SDL_Vertex& v : now.vertices) v.position.x += 0.3f;
    EXPECT_FALSE(MeshMoves::Settle(settled, now.vertices, now.indices, {0, 0}).empty());
    for (std::size_t i = 0; i < settled.size(); ++i)
        EXPECT_FLOAT_EQ(settled[i].position.x, now.vertices[i].position.x);
}

TEST(MeshMovesTest, OnlyTheTilesOfTheMovedVertexsTrianglesAreDue) {
    Strip drawn, now;
    // The last vertex on top moves one pixel up: only the right-hand triangles touch it.
    now.vertices[3].position.y -= 1;
    std::vector<SDL_Vertex> settled = drawn.vertices;
    const std::vector<SDL_Rect> places = MeshMoves::Settle(settled, now.vertices, now.indices, {0, 0});
    ASSERT_FALSE(places.empty());
    int leftmost = 1 << 30;
    for (const SDL_Rect& r : places) {
        leftmost = std::min(leftmost, r.x);
        EXPECT_EQ(r.x % MeshMoves::Tile, 0);
        EXPECT_EQ(r.y % MeshMoves::Tile, 0);
    }
    // The right-hand cell runs from x 138 to 202: tiles from 128 on; the left cell's tiles stay.
    EXPECT_EQ(leftmost, 128);
    EXPECT_FLOAT_EQ(settled[3].position.y, now.vertices[3].position.y);
    EXPECT_FLOAT_EQ(settled[2].position.y, drawn.vertices[2].position.y);
}

TEST(MeshMovesTest, AnotherShapeIsNotASmallChange) {
    const Strip drawn;
    struct Case {
        const char* what;
        void (*change)(Strip&);
        bool same;
    } cases[] = {
        {"positions only", [](Strip& s) { s.vertices[1].position.x += 40; }, true},
        {"a colour", [](Strip& s) { s.vertices[1].color.a = 128; }, false},
        {"a texture coordinate", [](Strip& s) { s.vertices[1].tex_coord.x = 0.5f; }, false},
        {"an index", [](Strip& s) { s.indices[0] = 2; }, false},
        {"a vertex more", [](Strip& s) { s.vertices.push_back(s.vertices[0]); }, false},
    };
    for (const Case& c : cases) {
        Strip now;
        c.change(now);
        EXPECT_EQ(MeshMoves::SameShape(drawn.vertices, drawn.indices, now.vertices, now.indices), c.same)
            << c.what;
    }
}

}  // namespace
}  // namespace Cubiclove
