#include "menus/progress.h"

#include <cstring>

#include "shell/record_file.h"
#include "shell/scene.h"

ProgressRecord progress;

void SetDefaultProgress() {
    progress.cleared_count = 0;
    std::memset(progress.stage_cleared, 0, sizeof progress.stage_cleared);
    std::memset(progress.stage_unlocked, 0, sizeof progress.stage_unlocked);
    progress.stage_unlocked[0] = 1;
    progress.edit_maps_unlocked = 0;
}

void LoadProgress() {
    // The record starts from zero, as at the start of a run, so that the bytes a short file
    // lacks are the same every time.
    std::memset(&progress, 0, sizeof progress);
    progress.mark = -1;
    // The mark is the last word, so a file that ends before it can never look valid.
    const int32_t opened = ReadRecordFile(PROGRESS_RECORD_PATH, &progress, sizeof progress);
    if (opened != 0 || progress.mark != VALID_MARK) SetDefaultProgress();
}
