// Punched objects sliding: how far they go, what they break, which sound they make.
#include "tests/play/rules_fixture.h"

#include "play/slide.h"

namespace {

struct SlideCase {
    const char* name;
    const char* before; // row 1; rows 0 and 2 are walls
    // The piece next to the character, where the punch lands. For a bar pushed left this is its
    // right end, as with column 6 in the second case.
    int32_t col;
    int32_t direction;
    const char* after;
    Cells marked;
    Sounds sounds;
    int32_t result;
    // Six calls for each cell covered, counting the call that reports the stop: three cells make
    // 18.
    int32_t calls;
};

// An object that has gone one cell stops without harm; after two or more it hits hard. A chip,
// bomb or covered stone then breaks itself, a plain stone does not, and the thing it hits is
// marked as well if it can break. Jelly on either side of the hit prevents both. Bars stop after
// one cell even with free cells ahead, and make no sound.
const SlideCase slide_cases[] = {
    {"bar moves one cell silently", "#P[]....#", 2, 1, "#P.[]...#", {}, {}, SLIDE_STOPPED, 6},
    {"bar moves one cell to the left", "#....[]P#", 6, -1, "#...[].P#", {}, {}, SLIDE_STOPPED, 6},
    {"chip one cell to a wall", "#Pc.#", 2, 1, "#P.c#", {}, {SE_CHIP_HIT}, SLIDE_STOPPED, 6},
    {"chip two cells into a wall breaks itself",
     "#Pc..#",
     2,
     1,
     "#P..c#",
     {{4, 1}},
     {SE_CHIP_HIT},
     SLIDE_MARKED,
     12},
    {"chip two cells into a covered stone breaks both",
     "#Pc..O#",
     2,
     1,
     "#P..cO#",
     {{4, 1}, {5, 1}},
     {SE_CHIP_HIT},
     SLIDE_MARKED,
     12},
    {"chip two cells into spikes breaks only itself",
     "#Pc..^#",
     2,
     1,
     "#P..c^#",
     {{4, 1}},
     {SE_CHIP_HIT},
     SLIDE_MARKED,
     12},
    {"chip two cells into a bomb breaks both",
     "#Pc..B#",
     2,
     1,
     "#P..cB#",
     {{4, 1}, {5, 1}},
     {SE_CHIP_HIT},
     SLIDE_MARKED,
     12},
    {"stone two cells into a chip breaks the chip",
     "#Po..c#",
     2,
     1,
     "#P..oc#",
     {{5, 1}},
     {SE_CHIP_HIT},
     SLIDE_MARKED,
     12},
    {"stone two cells into a wall breaks nothing",
     "#Po..#",
     2,
     1,
     "#P..o#",
     {},
     {SE_CHIP_HIT},
     SLIDE_STOPPED,
     12},
    {"stone two cells into a stone breaks nothing",
     "#Po..o#",
     2,
     1,
     "#P..oo#",
     {},
     {SE_CHIP_HIT},
     SLIDE_STOPPED,
     12},
    {"bomb two cells into a wall breaks itself",
     "#PB..#",
     2,
     1,
     "#P..B#",
     {{4, 1}},
     {SE_CHIP_HIT},
     SLIDE_MARKED,
     12},
    {"covered stone three cells into a wall",
     "#PO...#",
     2,
     1,
     "#P...O#",
     {{5, 1}},
     {SE_CHIP_HIT},
     SLIDE_MARKED,
     18},
    {"jelly slides two cells and breaks nothing",
     "#Pj..c#",
     2,
     1,
     "#P..jc#",
     {},
     {SE_JELLY},
     SLIDE_STOPPED,
     12},
    {"chip two cells into jelly breaks nothing",
     "#Pc..j#",
     2,
     1,
     "#P..cj#",
     {},
     {SE_JELLY},
     SLIDE_STOPPED,
     12},
    {"chip one cell into jelly", "#Pc.j#", 2, 1, "#P.cj#", {}, {SE_JELLY}, SLIDE_STOPPED, 6},
    {"chip two cells to the left into a wall",
     "#..cP#",
     3,
     -1,
     "#c..P#",
     {{1, 1}},
     {SE_CHIP_HIT},
     SLIDE_MARKED,
     12},
};

class RulesSlide : public testing::TestWithParam<SlideCase> {};

TEST_P(RulesSlide, SlidesToItsStop) {
    const SlideCase& sc = GetParam();
    StartRuleBoard({"##########", sc.before, "##########"});
    int32_t result = SLIDE_GOING;
    int32_t calls = 0;
    // The limit keeps a slide that does not stop from hanging the run; the result is then still
    // SLIDE_GOING and the check below fails.
    while (result == SLIDE_GOING && calls < 200) {
        // The starting column is passed on each call, even after the object has left it, so the
        // progress of the slide has to be kept outside the arguments.
        result = SlidePunchedChip(sc.col, 1, sc.direction);
        calls++;
    }
    EXPECT_EQ(result, sc.result);
    EXPECT_EQ(calls, sc.calls);
    int32_t cols = static_cast<int32_t>(std::strlen(sc.before));
    // Each row of the text is followed by one line break, so row 1 begins at cols + 1. For a row
    // of five cells that is position 6.
    EXPECT_EQ(BoardText(cols, 3).substr(cols + 1, cols), sc.after);
    EXPECT_EQ(MarkedCells(), sc.marked);
    EXPECT_EQ(RequestedSounds(), Sorted(sc.sounds));
    // Both step counters must be back at zero when the slide reports its end, so nothing of it is
    // carried into the next step.
    EXPECT_EQ(step_frame, 0);
    EXPECT_EQ(moved_count, 0);
    EXPECT_EQ(stones_collected, 0); // a slid stone is never taken
    for (int32_t c = 0; c < cols; c++) {
        // The gliding offset has to be gone from the whole row, including the cells that the
        // object has left.
        EXPECT_EQ(CellAt(c, 1).x, CellHomeX(c));
    }
    for (auto [c, r] : sc.marked) // a marked cell shows its still look
        EXPECT_EQ(CellAt(c, r).anim_base, CellAt(c, r).kind * CHIP_FRAMES_PER_KIND - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesSlide, testing::ValuesIn(slide_cases), CaseName<SlideCase>);

// A chip and a stone punched one and two cells into every kind. The marks name the object
// (T) and what it hits (N); jelly takes the hardness out of every hit.
struct HitCase {
    const char* hit; // the cells from the one the object stops against
    // An empty string means that nothing is marked. Marks are expected after two cells but not
    // after one, whatever is hit.
    const char* chip_two_marks;
    const char* stone_two_marks;
    int32_t sound;
};

// A bar counts as hit only in the piece that is touched: for "[]" the mark falls on its near end
// and the far piece stays unmarked.
const HitCase hit_cases[] = {
    {"#", "T", "", SE_CHIP_HIT}, {"o", "T", "", SE_CHIP_HIT},   {"O", "TN", "N", SE_CHIP_HIT},
    {"^", "T", "", SE_CHIP_HIT}, {"c", "TN", "N", SE_CHIP_HIT}, {"[]", "TN", "N", SE_CHIP_HIT},
    {"j", "", "", SE_JELLY},     {"B", "TN", "N", SE_CHIP_HIT}, {"E", "T", "", SE_CHIP_HIT},
    {"(-)", "", "", SE_JELLY},
};

TEST(RulesSlideHits, OneAndTwoCellsIntoEachKind) {
    for (const HitCase& hc : hit_cases) {
        for (char object : {'c', 'o'}) {
            for (int32_t cells : {1, 2}) {
                SCOPED_TRACE(std::string(1, object) + " slides " + std::to_string(cells) +
                             " cells into " + hc.hit);
                // A chip sent two cells into "[]" gives "#Pc..[]" and is then filled up with walls
                // to ten cells. The longest row before filling has eight characters, so the
                // subtraction below cannot wrap round.
                std::string row = std::string("#P") + object + std::string(cells, '.') + hc.hit;
                row += std::string(10 - row.size(), '#');
                StartRuleBoard({"##########", row.c_str(), "##########"});
                int32_t result = SLIDE_GOING;
                for (int32_t call = 0; call < 100 && result == SLIDE_GOING; call++)
                    result = SlidePunchedChip(2, 1, 1);
                // The object starts in column 2, so after two cells it rests in column 4 and the
                // thing it hit begins in column 5.
                const int32_t stop = 2 + cells;
                EXPECT_EQ(CellAt(stop, 1).kind, CellKindFromChar(object));
                const char* expected = object == 'c' ? hc.chip_two_marks : hc.stone_two_marks;
                Cells marks;
                if (cells == 2 && std::strchr(expected, 'T')) marks.push_back({stop, 1});
                if (cells == 2 && std::strchr(expected, 'N')) marks.push_back({stop + 1, 1});
                EXPECT_EQ(MarkedCells(), marks);
                EXPECT_EQ(result, marks.empty() ? SLIDE_STOPPED : SLIDE_MARKED);
                EXPECT_EQ(RequestedSounds(), Sounds{hc.sound});
            }
        }
    }
}

TEST(RulesSlidePixels, EveryPieceOfABarGlides) {
    StartRuleBoard({"#########", "#P[=]...#", "#########"});
    // Sixteen pixels spread over six calls and rounded up: 16 * 2 / 6 is 5.33 and becomes 6. The
    // sixth call has no entry because it completes the cell.
    const int32_t offsets[] = {3, 6, 8, 11, 14};
    for (int32_t call = 0; call < 5; call++) {
        // During the glide the pieces keep their old columns and only their x changes, which is
        // why the same three cells are read after each call.
        EXPECT_EQ(SlidePunchedChip(2, 1, 1), SLIDE_GOING);
        for (int32_t c = 2; c <= 4; c++)
            EXPECT_EQ(CellAt(c, 1).x, CellHomeX(c) + offsets[call]) << "column " << c;
    }
    // The sixth call moves the pieces to their new columns on the board and reports the stop.
    EXPECT_EQ(SlidePunchedChip(2, 1, 1), SLIDE_STOPPED);
    EXPECT_EQ(BoardText(9, 3).substr(10, 9), "#P.[=]..#");
    // The links between the pieces must travel with the bar. It now covers columns 3 to 5, so its
    // left end spans 2 and its right end lies 2 from the start.
    EXPECT_EQ(CellAt(3, 1).bar_span, 2);
    EXPECT_EQ(CellAt(5, 1).bar_offset, 2);
}

TEST(RulesSlidePlay, ObjectSlidesOverAGapAndFallsWhereItStops) {
    // There are gaps in row 2 under columns 3 and 5. The chip must pass over the first, since
    // falls are not looked for while it slides, and drop into the second. The jelly in column 6
    // stops it softly, so three cells of travel do not break it.
    StartRuleBoard({"########", "#Pc...j#", "###.#.##", "########"});
    PlayFrame(0, 0, BUTTON_PUNCH);
    EXPECT_EQ(play_state, PLAY_PUNCH);
    EXPECT_GT(RunUntilStill(), 0);
    EXPECT_EQ(BoardText(8, 3), Lines({"########", "#P....j#", "###.#c##"}));
    EXPECT_EQ(play_state, PLAY_IDLE);
}

} // namespace
