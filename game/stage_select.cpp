// The stage select: 53 entries in a list scrolled by the mouse's height alone, the best
// ratings and their total, the bonus stages opened by that total, and the back button.
#include "stage_select.h"

#include "data_files.h"
#include "heart_file.h"
#include "play_records.h"
#include "resources.h"
#include "screen_rules.h"
#include "sound/sound_setup.h"
#include "stage_entries.h"

MenuItem g_backButton = {};
int32_t g_selectedStage = 0;
int32_t g_heartTotal = 0;
int32_t g_selectTimer = 0;

namespace {

constexpr int kBackSelected = 99;
constexpr int kNothingSelected = 10000;
constexpr int kFirstBonusEntry = 50;

constexpr float kEntryX = 448.0f;
constexpr float kEntryHalfWidth = 280.0f;
constexpr float kEntryHalfHeight = 16.0f;
constexpr float kBackX = 70.0f;
constexpr float kBackY = 550.0f;
constexpr float kBackHalfWidth = 56.0f;
constexpr float kBackHalfHeight = 16.0f;
constexpr int kClickDelay = 30; // frames after entering in which clicks are ignored

// The heart totals that open the bonus stages 51, 52 and 53.
constexpr int kBonusOpenTotals[3] = {100, 120, 140};

// Entry i's y for mouse height m: the list runs 3.5 pixels per pixel of mouse, the mouse
// held to the window's height, with a two-row gap before the bonus stages. Exact in float.
float ListY(int i, float m) {
    if (m < 0.0f) {
        m = 0.0f;
    }
    if (m > 600.0f) {
        m = 600.0f;
    }
    float y = (94.0f + 46.0f * i) - 3.5f * m;
    if (i >= kFirstBonusEntry) {
        y += 92.0f;
    }
    return y;
}

// Coordinates mixing floats are truncated toward zero.
int T(float v) {
    return static_cast<int>(v);
}

// One sprite of the shared sheet: its corners in the sheet, then on the screen.
void DrawSheet(int srcLeft, int srcTop, int srcRight, int srcBottom, int dstLeft, int dstTop,
               int dstRight, int dstBottom) {
    DrawQuad(g_tex_stageselect, srcLeft, srcTop, srcRight, srcBottom, dstLeft, dstTop, dstRight,
             dstBottom);
}

// The same for a named cell of the sheet.
void DrawSheet(const RECT& cell, int dstLeft, int dstTop, int dstRight, int dstBottom) {
    DrawQuad(g_tex_stageselect, cell, dstLeft, dstTop, dstRight, dstBottom);
}

// Lays the list out for the current mouse, reads the ratings anew and opens the bonus
// stages their total has reached; an opened bonus stage stays open for the run.
void EnterStageSelect() {
    g_cursorScale = 1.0f;
    for (int i = 0; i < kStageCount; ++i) {
        MenuItem& entry = g_stageEntries[i];
        entry.visible = 1;
        entry.x = kEntryX;
        entry.y = ListY(i, g_mouseYf);
        entry.hover = 0.0f;
    }
    g_backButton.visible = 1;
    g_backButton.x = kBackX;
    g_backButton.y = kBackY;
    g_backButton.hover = 0.0f;
    LoadHearts();
    // Summed as read, unchecked; in unsigned so that absurd ratings wrap instead of
    // overflowing.
    uint32_t total = 0;
    for (int i = 0; i < kRegularStageCount; ++i) {
        total += static_cast<uint32_t>(g_stageEntries[i].bestHearts);
    }
    g_heartTotal = static_cast<int32_t>(total);
    for (int i = 0; i < kRegularStageCount; ++i) {
        g_stageEntries[i].open = 1;
    }
    for (int b = 2; b >= 0; --b) {
        if (g_heartTotal >= kBonusOpenTotals[b]) {
            g_stageEntries[kFirstBonusEntry + b].open = 1;
        }
    }
    g_modeEnter = 0;
}

} // namespace

// One frame of the select: hover against where each entry was drawn, scroll, then the
// click, which counts only after the first 31 frames of a visit.
void UpdateStageSelect() {
    if (g_modeEnter == 1) {
        EnterStageSelect();
    }
    bool hovered = false;
    for (int i = 0; i < kStageCount; ++i) {
        MenuItem& entry = g_stageEntries[i];
        if (entry.visible != 1) {
            continue;
        }
        // A locked entry is never hovered.
        bool inside =
            entry.open == 1 && MouseInBox(entry.x, entry.y, kEntryHalfWidth, kEntryHalfHeight);
        StepHover(entry.hover, inside);
        if (inside) {
            g_selectedStage = i;
            hovered = true;
        }
        entry.y = ListY(i, g_mouseYf);
    }
    if (g_backButton.visible == 1) {
        bool inside = MouseInBox(g_backButton.x, g_backButton.y, kBackHalfWidth, kBackHalfHeight);
        StepHover(g_backButton.hover, inside);
        if (inside) {
            g_selectedStage = kBackSelected;
            hovered = true;
        }
    }
    if (!hovered) {
        g_selectedStage = kNothingSelected;
    }

    if (LeftClicked() && g_selectedStage != kNothingSelected && g_selectTimer > kClickDelay) {
        if (g_selectedStage == kBackSelected) {
            // Without the entry step: the title takes up as it was left, its music goes on.
            PlayEffect(kSeCursor00A);
            g_nextMode = GameMode::Title;
        } else {
            StartSelectedStage();
        }
    }
    g_selectTimer += 1;
}

void ReturnToStageSelect() {
    g_nextMode = GameMode::StageSelect;
    g_modeEnter = 1;
    g_selectTimer = 0;
    PlayMusic(kBgmTitle, true);
}

void StartSelectedStage() {
    g_nextMode = GameMode::Play;
    g_modeEnter = 1;
    g_stageFrame = 0;
    PlayEffect(kSeCursor11);
    // Started in the asking frame, before the stage's first frame.
    PlayStageMusic(g_selectedStage);
}

// The background, the markers, headings and total, then the entries over them, the back
// button and the cursor.
void DrawStageSelect() {
    float y0 = g_stageEntries[0].y;
    float y50 = g_stageEntries[50].y;
    float y52 = g_stageEntries[52].y;

    DrawQuad(g_tex_stageselect_base, 0, 0, 800, 600, 0, 0, 800, 600);
    if (y0 < 0.0f) {
        DrawSheet(768, 64, 793, 100, 757, 12, 783, 48);
    }
    if (y52 > 600.0f) {
        DrawSheet(800, 64, 826, 100, 757, 552, 783, 588);
    }
    DrawSheet(640, 320, 944, 358, 260, T(y0 - 74), 564, T(y0 - 36));
    DrawSheet(640, 384, 944, 422, 260, T(y50 - 74), 564, T(y50 - 36));
    DrawSheet(kFullHeartCell, 413, T(y52 + 18), 509, T(y52 + 114));
    DrawNumber(g_heartTotal, 500, y52 + 50);
    DrawSheet(960, 192, 992, 224, 600, T(y52 + 50), 632, T(y52 + 82));
    DrawNumber(150, 640, y52 + 50);

    for (int i = 0; i < kStageCount; ++i) {
        const MenuItem& entry = g_stageEntries[i];
        if (entry.visible != 1) {
            continue;
        }
        float x = entry.x;
        float y = entry.y;
        float h = entry.hover;
        int row = 64 * (i % 10);
        DrawSheet(0, row, 620, row + 64, T(x - 310 - h), T(y - 32 - h), T(x + 310 + h),
                  T(y + 32 + h));
        // The names run down a first column for entries 0 to 31 and a second for the rest.
        if (i < 32) {
            DrawQuad(g_tex_stagetitle, 0, 32 * i, 470, 32 * i + 32, T(x - 290), T(y - 16),
                     T(x + 280), T(y + 16));
        } else {
            DrawQuad(g_tex_stagetitle, 480, 32 * (i - 32), 950, 32 * (i - 32) + 32, T(x - 290),
                     T(y - 16), T(x + 280), T(y + 16));
        }
        if (i < kRegularStageCount) {
            for (int k = 0; k < 3; ++k) {
                if (k < entry.bestHearts) {
                    DrawSheet(kFullHeartCell, T(x + 168 + 32 * k), T(y - 32), T(x + 232 + 32 * k),
                              T(y + 32));
                } else {
                    DrawSheet(kEmptyHeartCell, T(x + 176 + 32 * k), T(y - 24), T(x + 224 + 32 * k),
                              T(y + 24));
                }
            }
        }
        if (entry.open == 0) {
            DrawSheet(0, 640, 64, 704, T(x - 32), T(y - 32), T(x + 32), T(y + 32));
        }
    }

    if (g_backButton.visible == 1) {
        float x = g_backButton.x;
        float y = g_backButton.y;
        float h = g_backButton.hover;
        DrawSheet(kButtonPlateCell, T(x - 59 - h), T(y - 16 - h), T(x + 59 + h), T(y + 16 + h));
        DrawSheet(640, 96, 758, 128, T(x - 59), T(y - 16), T(x + 59), T(y + 16));
    }

    DrawHandCursor();
}

// n in digit cells of the sheet: one digit below 10, two below 100, three below 1000, else
// four; the units stand at baseX + 64, so up to three digits end at baseX + 96.
void DrawNumber(int n, int baseX, float y) {
    int digits[8];
    int v = n;
    for (int& d : digits) {
        d = v % 10;
        v = (v - d) / 10;
    }
    int shown = n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
    for (int k = 0; k < shown; ++k) {
        int left = baseX + 32 * (2 - k);
        DrawSheet(640 + 32 * digits[k], 192, 672 + 32 * digits[k], 224, left, T(y), left + 32,
                  T(y + 32));
    }
}
