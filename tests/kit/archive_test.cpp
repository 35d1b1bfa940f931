// Resource archives: lookup order, plain-file fallback, the key, and the file stream.
#include <cstdio>
#include <filesystem>

#include "kit/archive.h"
#include "kit/file_stream.h"
#include "tests/kit/kit_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define KIT_TESTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIT_TESTS_UNDER_ASAN 1
#endif
#endif
#ifdef KIT_TESTS_UNDER_ASAN
// In the sanitizer build no single allocation of the kit tests may pass 256 MB, so a size a
// file merely states (and the kit takes on trust) makes a test fail there.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=256";
}
#endif

namespace {

std::string OnePixel(uint32_t colour) {
    return MakeArgbPng(1, 1, {colour});
}

class ArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessReset();
        // game_files/graph/a.png lives in all three places, b.png in the inner archive and
        // on disk, c.png only on disk.
        dir.write("game_files/graph/a.png", OnePixel(0xFF0000AAu));
        dir.write("game_files/graph/b.png", OnePixel(0xFF0000BBu));
        dir.write("game_files/graph/c.png", OnePixel(0xFF0000CCu));
        dir.write("outer/graph/a.png", OnePixel(0xFFAA0000u));
        dir.write("outer/graph/d.txt", "0123456789");
        dir.write("inner/a.png", OnePixel(0xFF00AA00u));
        dir.write("inner/b.png", OnePixel(0xFF00BB00u));
        std::string error;
        ASSERT_TRUE(KitPackFolder("outer", "game_files.dat", "tulip", &error)) << error;
        ASSERT_TRUE(KitPackFolder("inner", "game_files/graph.dat", "tulip", &error)) << error;
    }
    void TearDown() override {
        DxLib_End();
        HeadlessReset();
    }
    void Start(bool archives, const char* key) {
        SetUseDXArchiveFlag(archives ? TRUE : FALSE);
        SetDXArchiveExtension("dat");
        if (key) SetDXArchiveKeyString(key);
        ASSERT_EQ(DxLib_Init(), 0);
    }
    uint32_t Load(const char* path) {
        int handle = LoadGraph(path);
        return handle > 0 ? PixelAt(handle, 0, 0) : 0;
    }
    TempGameDir dir{false};
};

TEST_F(ArchiveTest, LookupOrderAndPlainFallback) {
    Start(true, "tulip");
    EXPECT_EQ(Load("game_files/graph/a.png"), 0xFFAA0000u)
        << "game_files.dat entry graph/a.png first";
    EXPECT_EQ(Load("game_files/graph/b.png"), 0xFF00BB00u)
        << "then game_files/graph.dat entry b.png";
    EXPECT_EQ(Load("game_files/graph/c.png"), 0xFF0000CCu) << "then the plain file";
    EXPECT_EQ(Load("game_files/graph/none.png"), 0u);
    EXPECT_EQ(Load("GAME_FILES/graph/A.PNG"), 0u) << "archive names follow the path's folders";
    EXPECT_EQ(Load("game_files/GRAPH/A.png"), 0xFFAA0000u)
        << "entries are found regardless of case";
}

TEST_F(ArchiveTest, ArchivesOffReadPlainFiles) {
    Start(false, "tulip");
    EXPECT_EQ(Load("game_files/graph/a.png"), 0xFF0000AAu);
    EXPECT_EQ(Load("game_files/graph/b.png"), 0xFF0000BBu);
}

TEST_F(ArchiveTest, AWrongKeyMakesTheEntryUnreadable) {
    for (const char* key : {"tulia", "", "tulipx"}) {
        Start(true, key);
        EXPECT_EQ(LoadGraph("game_files/graph/a.png"), -1) << "key '" << key << "'";
        EXPECT_EQ(LoadGraph("game_files/graph/b.png"), -1) << "key '" << key << "'";
        EXPECT_EQ(Load("game_files/graph/c.png"), 0xFF0000CCu) << "plain files need no key";
        DxLib_End();
    }
    Start(true, nullptr); // no key string at all
    EXPECT_EQ(LoadGraph("game_files/graph/a.png"), -1);
}

TEST_F(ArchiveTest, DamagedArchiveIsNoArchive) {
    dir.write("game_files.dat", "PK\x03\x04 but nothing more");
    Start(true, "tulip");
    EXPECT_EQ(Load("game_files/graph/a.png"), 0xFF00AA00u);
}

TEST_F(ArchiveTest, FileStreamReadsEntriesLikeFiles) {
    Start(true, "tulip");
    KitFile* f = KitFileOpen("game_files/graph/d.txt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(KitFileSize(f), 10);
    char buffer[8] = {};
    EXPECT_EQ(KitFileRead(f, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(KitFileSeek(f, -2, SEEK_END), 0);
    EXPECT_EQ(KitFileTell(f), 8);
    EXPECT_EQ(KitFileRead(f, buffer, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(KitFileRead(f, buffer, 8), 0u);
    EXPECT_EQ(KitFileSeek(f, 11, SEEK_SET), -1);
    EXPECT_EQ(KitFileSeek(f, -1, SEEK_SET), -1);
    EXPECT_EQ(KitFileTell(f), 10);
    EXPECT_EQ(KitFileSeek(f, 0, 99), -1);
    KitFileClose(f);
    KitFileClose(nullptr);
    EXPECT_EQ(KitFileOpen("game_files/graph/none.txt"), nullptr);
    EXPECT_EQ(KitFileOpen(""), nullptr);
    EXPECT_EQ(KitFileOpen("game_files"), nullptr) << "a folder is no file";
}

// An entry whose directory record names a method libzip cannot undo (strong encryption,
// compression 115) is unreadable, and refusing it must not leak what libzip built to open it
// (the sanitizer build's leak check catches that).
TEST_F(ArchiveTest, EntryUnderAnUnknownMethodIsUnreadableWithoutLeaking) {
    std::string zip = dir.read("game_files.dat");
    size_t central = zip.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    zip[central + 8] = static_cast<char>(zip[central + 8] | 0x41); // encrypted, strong
    zip[central + 10] = 115;
    zip[central + 11] = 0;
    dir.write("game_files.dat", zip);
    Start(true, "tulip");
    EXPECT_EQ(KitFileOpen("game_files/graph/a.png"), nullptr)
        << "held by the archive but unreadable: no fall-back to the plain file";
    EXPECT_EQ(Load("game_files/graph/a.png"), 0u);
}

// A directory record that claims a size far beyond the entry's data: unreadable, and the
// kit must not reserve the claimed size before reading.
TEST_F(ArchiveTest, EntryClaimingAHugeSizeIsUnreadable) {
    std::string zip = dir.read("game_files.dat");
    size_t central = zip.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    const char claimed[4] = {'\x00', '\x00', '\x00', '\x3F'}; // 1008 MB, under the kit's cap
    zip.replace(central + 24, 4, claimed, 4);
    dir.write("game_files.dat", zip);
    Start(true, "tulip");
    EXPECT_EQ(KitFileOpen("game_files/graph/a.png"), nullptr);
    EXPECT_EQ(Load("game_files/graph/a.png"), 0u);
}

TEST(ArchivePack, RefusesAMissingFolder) {
    TempGameDir dir(false);
    std::string error;
    EXPECT_FALSE(KitPackFolder("no_such_folder", "out.dat", "tulip", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(dir.exists("out.dat"));
}

} // namespace
