// Pictures kept as patches over a base picture: laid over the base when loaded, they give the whole
// picture to the last bit; a patch that cannot be laid shows the base or nothing, with a warning.
#include "platform/PicturePatch.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/PatchPictures.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/FileResourceStore.hpp"
#include "platform/headless/HeadlessAssetDecoder.hpp"

namespace Cubiclove {
namespace {

// A base with every channel varying, transparent pixels whose colours differ among them too.
TestPicture Base() {
    TestPicture p{64, 48, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Keeps the low eight bits, so the channels wrap: at x = 26 red is 260 and becomes 4.
            // Alpha is 0 in the first three columns and again at x = 27, where 40 + 216 = 256
            // wraps to 0.
            const auto v = [](int n) { return static_cast<std::uint8_t>(n & 0xFF); };
            p.rgba.insert(p.rgba.end(), {v(x * 10), v(y * 15), v(x * y), v(x < 3 ? 0 : 40 + x * 8)});
        }
    return p;
}

// The base with a face changed: colours and transparency inside a small rectangle.
TestPicture Expression() {
    TestPicture p = Base();
    // The rectangle is 16 by 12 pixels and starts at (21, 17), off the 8-pixel grid, so the tiled
    // patch has to take in unchanged pixels round it.
    for (int y = 17; y < 29; ++y)
        for (int x = 21; x < 37; ++x) {
            std::uint8_t* px = p.At(x, y);
            // 255 is odd, so 255 - n never equals n: every pixel of the rectangle differs from the
            // base, those that become transparent included. Laying a patch must therefore replace
            // all four channels, since blending would lose colours under zero alpha.
            px[0] = static_cast<std::uint8_t>(255 - px[0]);
            px[2] = static_cast<std::uint8_t>(px[2] + 7);
            // At (21, 17) the sum is 38 and the pixel turns opaque; at (21, 18) it is 39, a
            // multiple of 3, and the pixel turns transparent.
            px[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : 255);
        }
    return p;
}

class PicturePatchTest : public testing::Test {
protected:
    TempFolder folder;
    CapturedLog log;
    // Members are built in order and destroyed in reverse, so log must stay above the scope that
    // refers to it.
    LogScope logScope{log};
    HeadlessAssetDecoder decoder;

    TestPicture Decoded(const std::filesystem::path& file) {
        const auto picture = decoder.DecodePicture(file, true);
        // A failed decode becomes a picture of width 0, which the tests check for.
        if (!picture) return {};
        return {picture->width, picture->height, picture->pixels};
    }

    // The picture as the store loads it from the patch, its pixels kept.
    TestPicture Loaded(const std::string& resource) {
        // A new store for each call, so nothing an earlier store has loaded can stand in for the
        // files just written.
        FileResourceStore store(folder / "Resources", decoder);
        const auto picture = store.LoadTexture(resource);
        if (!picture) return {};
        return {picture->width, picture->height, picture->pixels};
    }

    // Writes the base as 세라_neutral.png and the expression as a patch over it, 세라_happy.png.
    void WritePatched(const TestPicture& base, const TestPatch& patch) {
        // A failed ASSERT leaves only this helper, not the test that called it. The patch names
        // its base by file name alone, as both lie in one folder.
        ASSERT_TRUE(SavePng(folder / "Resources/Characters/세라_neutral.png", base));
        ASSERT_TRUE(SavePatch(folder / "Resources/Characters/세라_happy.png", patch.pixels, patch.pieces,
                              "세라_neutral.png"));
    }
};

TEST_F(PicturePatchTest, APatchLaidOverItsBaseGivesTheWholePictureToTheLastBit) {
    // A made-up face, and the game's own expressions over their neutral pictures.
    struct Case {
        std::string name;
        TestPicture base, whole;
    };
    const std::filesystem::path characters =
        std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Resources/Characters";
    // One made-up case and six from the game's pictures, each tried with both ways of cutting,
    // make 14 rounds.
    std::vector<Case> cases{{"made up", Base(), Expression()}};
    for (const char* heroine : {"세라", "초아"})
        for (const char* expression : {"happy", "surprise", "angry"})
            cases.push_back({std::string(heroine) + "_" + expression,
                             Decoded(characters / (std::string(heroine) + "_neutral.png")),
                             Decoded(characters / (std::string(heroine) + "_" + expression + ".png"))});
    for (const Case& c : cases) {
        // A picture that could not be decoded has width 0 and ends the test here, before two empty
        // pictures could compare as equal.
        ASSERT_GT(c.whole.width, 0) << c.name;
        // One rectangle round the face, and the runs of tiles the build cuts.
        for (const bool tiled : {false, true}) {
            SCOPED_TRACE(c.name + (tiled ? ", tiled" : ", one piece"));
            // For the made-up face one piece is 16 x 12 = 192 pixels. Tiled widens it to columns
            // 16 to 40 and rows 16 to 32, 24 x 16 = 384 pixels in two pieces, still under a
            // quarter of the base's 3072.
            const TestPatch patch = tiled ? Tiled(c.base, c.whole) : OnePiece(c.base, c.whole);
            // The same two file names serve every round, whichever heroine the pixels come from,
            // and are overwritten each time.
            WritePatched(c.base, patch);
            // Only the face: the patch is a small part of the picture.
            EXPECT_LT(patch.pixels.width * patch.pixels.height * 4, c.whole.width * c.whole.height);
            const TestPicture laid = Loaded("Characters/세라_happy");
            EXPECT_EQ(laid.width, c.whole.width);
            EXPECT_EQ(laid.height, c.whole.height);
            // Compared as a bool so that a failure does not print pixel bytes.
            EXPECT_TRUE(laid.rgba == c.whole.rgba);
            // Drawn without its pixels kept, it still has the whole picture's size.
            FileResourceStore store(folder / "Resources", decoder);
            const auto drawn = store.LoadPicture("Characters/세라_happy");
            ASSERT_NE(drawn, nullptr);
            EXPECT_EQ(drawn->width, c.whole.width);
            EXPECT_EQ(drawn->height, c.whole.height);
            // The file's own PNG header holds the size of the cut-out pixels, so the shown size
            // has to come from the base.
            const auto size = ReadShownPictureSize(folder / "Resources/Characters/세라_happy.png");
            ASSERT_TRUE(size);
            EXPECT_EQ(size->width, static_cast<std::uint32_t>(c.whole.width));
            EXPECT_EQ(size->height, static_cast<std::uint32_t>(c.whole.height));
            // The log is not cleared between rounds, so a warning from any load so far fails here.
            // The message is only fetched on failure, when the log has a first line.
            EXPECT_TRUE(log.lines.empty()) << log.Messages().front();
        }
    }
}

TEST_F(PicturePatchTest, AWholePictureIsNoPatch) {
    ASSERT_TRUE(SavePng(folder / "a.png", Base()));
    std::string problem;
    EXPECT_FALSE(ReadPicturePatch(folder / "a.png", problem));
    // An ordinary picture, a JPEG or a missing file is no fault of a patch: the result is empty
    // and problem stays empty too, which tells them apart from a damaged patch.
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(ReadPicturePatch(folder.Write("b.jpg", "\xFF\xD8\xFF\xE0 not really"), problem));
    EXPECT_FALSE(ReadPicturePatch(folder / "missing.png", problem));
    EXPECT_EQ(problem, "");
}

TEST_F(PicturePatchTest, APatchThatCannotBeLaidShowsItsBaseOrNothingWithOneWarningNamingIt) {
    const TestPicture base = Base();
    const TestPatch patch = Tiled(base, Expression());
    const auto patchFile = folder / "Resources/Characters/세라_happy.png";
    // The base is shown when the chunk reads well and names a usable base, but the pixels or
    // pieces do not fit. Nothing is shown when the chunk is damaged or its base cannot be used.
    enum class Shows { Base, Nothing };
    struct Case {
        const char* name;
        // Writes the patch file (the base is in place).
        std::function<void()> write;
        Shows shows;
        const char* says;
    };
    const auto save = [&](const std::vector<PatchPiece>& pieces, const std::string& baseName) {
        ASSERT_TRUE(SavePatch(patchFile, patch.pixels, pieces, baseName));
    };
    // Changes only the last piece, which is 24 by 8 at (16, 24) and taken from (0, 8). With x = 62
    // it would end at column 86 of 64; with fromY raised by 1 it would need row 17 of a patch 16
    // tall.
    const auto moved = [&](std::uint32_t x, std::uint32_t fromY) {
        std::vector<PatchPiece> pieces = patch.pieces;
        pieces.back().x = x;
        pieces.back().fromY += fromY;
        return pieces;
    };
    const auto& pieces = patch.pieces;
    const Case cases[] = {
        {"its pixels unreadable",
         [&] {
             save(pieces, "세라_neutral.png");
             std::string bytes = ReadBytes(patchFile);
             const auto at = bytes.find("IDAT");
             ASSERT_NE(at, std::string::npos);
             // Overwrites what follows the chunk's type name but spares the last 12 bytes, the
             // empty IEND chunk. The patch chunk stands before IDAT, so the base's name can still
             // be read.
             for (std::size_t i = at + 4; i < bytes.size() - 12; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteBytes(patchFile, bytes);
         },
         Shows::Base, "바탕 그림을 보임"},
        {"cut short in its pixels",
         [&] {
             save(pieces, "세라_neutral.png");
             const std::string bytes = ReadBytes(patchFile);
             // Keeps the IDAT type name and six bytes of its data.
             WriteBytes(patchFile, bytes.substr(0, bytes.find("IDAT") + 10));
         },
         Shows::Base, "바탕 그림을 보임"},
        {"a piece outside the base",
         [&] { save(moved(static_cast<std::uint32_t>(base.width - 2), 0), "세라_neutral.png"); }, Shows::Base,
         "그림 밖에 놓여"},
        {"a piece far outside the base", [&] { save(moved(0xFFFF, 0), "세라_neutral.png"); }, Shows::Base,
         "그림 밖에 놓여"},
        {"a piece beyond the patch's pixels", [&] { save(moved(pieces.back().x, 1), "세라_neutral.png"); },
         Shows::Base, "그림 밖에 놓여"},
        {"its base missing", [&] { save(pieces, "세라_sleepy.png"); }, Shows::Nothing,
         "바탕 그림을 읽을 수 없음"},
        {"its base a patch too",
         [&] {
             // The base exists here but is itself a patch over the neutral picture. Patches are
             // not followed through a chain, so this shows nothing.
             ASSERT_TRUE(SavePatch(folder / "Resources/Characters/세라_sad.png", patch.pixels, pieces,
                                   "세라_neutral.png"));
             save(pieces, "세라_sad.png");
         },
         Shows::Nothing, "조각 그림임"},
        {"its base itself", [&] { save(pieces, "세라_happy.png"); }, Shows::Nothing, "그림 자신"},
        {"a base out of its folder", [&] { save(pieces, "../Backgrounds/세라_neutral.png"); }, Shows::Nothing,
         "파일 이름이 아님"},
        {"its chunk damaged",
         [&] {
             save(pieces, "세라_neutral.png");
             std::string bytes = ReadBytes(patchFile);
             // The type name takes four bytes, so this flips one bit in the third byte of the
             // chunk's data. The stored CRC stays as it was and no longer matches.
             bytes[bytes.find(std::string(PatchChunkType)) + 6] ^= 0x01;
             WriteBytes(patchFile, bytes);
         },
         Shows::Nothing, "CRC"},
        {"its chunk cut short",
         [&] {
             save(pieces, "세라_neutral.png");
             const std::string bytes = ReadBytes(patchFile);
             // The file ends six bytes into the chunk's data, before its CRC and before any
             // pixels.
             WriteBytes(patchFile, bytes.substr(0, bytes.find(std::string(PatchChunkType)) + 10));
         },
         Shows::Nothing, "잘림"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away what earlier cases left, such as the extra patch 세라_sad.png, so that cases
        // do not depend on their order.
        std::filesystem::remove_all(folder / "Resources");
        ASSERT_TRUE(SavePng(folder / "Resources/Characters/세라_neutral.png", base));
        c.write();
        // Cleared after the files are written, so the single load below must account for the one
        // warning expected.
        log.Clear();
        const TestPicture laid = Loaded("Characters/세라_happy");
        if (c.shows == Shows::Base) {
            EXPECT_EQ(laid.width, base.width);
            EXPECT_EQ(laid.height, base.height);
            EXPECT_TRUE(laid.rgba == base.rgba);
        } else {
            // Width 0 is how Loaded reports that the store returned no picture.
            EXPECT_EQ(laid.width, 0);
        }
        ASSERT_EQ(log.lines.size(), 1u) << (log.lines.empty() ? "" : log.Messages().back());
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        // The warning must name the patch and not its base, even where the base is what is at
        // fault.
        EXPECT_NE(log.lines[0].message.find(patchFile.string()), std::string::npos) << log.lines[0].message;
        EXPECT_NE(log.lines[0].message.find(c.says), std::string::npos) << log.lines[0].message;
    }
}

}  // namespace
}  // namespace Cubiclove
