// How a stage ends: the start banner, the game over, the rated clear with its save, the
// result buttons and a bonus stage's way to the ending.
#include "stage_outcome.h"

#include "data_files.h"
#include "ending_screen.h"
#include "heart_file.h"
#include "hearts.h"
#include "resources.h"
#include "screen_rules.h"
#include "sound/sound_setup.h"
#include "stage_entries.h"
#include "stage_select.h"

MenuItem g_resultButtons[kResultButtonCount];

namespace {

constexpr int kBannerAt = 60;   // stage frame, game-over timer, clear timer
constexpr int kResultsAt = 480; // game-over timer, clear timer
constexpr int kStartHold = 180; // frames of age a banner holds before it shrinks
constexpr int kOutcomeHold = 360;
constexpr int kBannerStep = 4; // px of half height per frame
constexpr int kBannerFull = 32;
constexpr int kRatingHeartAt[3] = {120, 160, 200}; // clear timer: one heart more after each
constexpr float kButtonHalfWidth = 56.0f;
constexpr float kButtonHalfHeight = 16.0f;

// Starts a banner growing from nothing.
void ShowBanner(Banner& banner) {
    banner.visible = 1;
    banner.phase = 0;
    banner.timer = 0;
}

// Stages 1 to 50; 51 to 53 are the bonus stages.
bool RegularStage() {
    return g_selectedStage < kRegularStageCount;
}

// The cleared stage's best rating only ever rises.
void KeepBestRating() {
    if (g_selectedStage < 0 || g_selectedStage >= kStageCount) {
        return;
    }
    MenuItem& entry = g_stageEntries[g_selectedStage];
    if (entry.bestHearts < g_clearRating) {
        entry.bestHearts = g_clearRating;
    }
}

// A cleared bonus stage goes on to the ending.
void StartEnding() {
    g_nextMode = GameMode::Ending;
    g_modeEnter = 1;
    g_endingTimer = 0;
    g_endingPhase = 0;
    PlayMusic(kBgmEnding, true);
}

// A 384 px strip centred on the screen, as high as twice its size.
void DrawBanner(const Banner& banner, int srcTop) {
    if (banner.visible != 1) {
        return;
    }
    DrawQuad(g_tex_stageselect, 640, srcTop, 1024, srcTop + 64, 208, 300 - banner.size, 592,
             300 + banner.size);
}

// A result button appears unhovered at its height, centred across the screen.
void ShowButton(MenuItem& button, float y) {
    button.visible = 1;
    button.x = 400.0f;
    button.y = y;
    button.hover = 0.0f;
}

// A result button's plate grows with its hover value; its label keeps its size.
void DrawResultButton(const MenuItem& button, int labelLeft) {
    if (button.visible != 1) {
        return;
    }
    const double x = button.x;
    const double y = button.y;
    const double h = button.hover;
    DrawQuad(g_tex_stageselect, kButtonPlateCell, static_cast<int>(x - 59 - h),
             static_cast<int>(y - 16 - h), static_cast<int>(x + 59 + h),
             static_cast<int>(y + 16 + h));
    DrawQuad(g_tex_stageselect, labelLeft, 672, labelLeft + 120, 704, static_cast<int>(x - 59),
             static_cast<int>(y - 16), static_cast<int>(x + 59), static_cast<int>(y + 16));
}

// The rating hearts come one by one under the clear banner, each with a shot's sound.
void DrawRatingHearts() {
    if (g_clearBanner.visible != 1 || g_cleared != 1 || !RegularStage()) {
        return;
    }
    int shown = 0;
    for (int at : kRatingHeartAt) {
        if (g_clearTimer > at) {
            shown += 1;
        }
        // The only sound the drawing asks for: it follows the frames that are drawn.
        if (g_clearTimer == at) {
            PlayEffect(kSeAug);
        }
    }
    for (int k = 0; k < shown; ++k) {
        if (k < g_clearRating) {
            // 138 px wide against the empty heart's 128: meant, not a slip.
            DrawQuad(g_tex_stageselect, kFullHeartCell, 256 + 64 * k, 296, 394 + 64 * k, 424);
        } else {
            DrawQuad(g_tex_stageselect, kEmptyHeartCell, 256 + 64 * k, 296, 384 + 64 * k, 424);
        }
    }
}

} // namespace

// Once per unpaused frame: banners, the game-over test, the clear test, their timers.
void UpdateStageOutcome() {
    if (g_stageFrame == kBannerAt) {
        ShowBanner(g_startBanner);
    }
    UpdateBanner(g_startBanner, kStartHold);

    if (g_cleared == 0 && g_gameOver == 0 && g_heartCount < 1) {
        g_gameOver = 1;
        g_gameOverTimer = 0;
        PlayMusic(kBgmGameOver, false);
    }
    if (g_gameOver == 1) {
        g_gameOverTimer += 1;
        if (g_gameOverTimer == kResultsAt) {
            ShowResultButtons();
        }
        UpdateResultButtons();
    }
    if (g_gameOverTimer == kBannerAt) {
        ShowBanner(g_gameOverBanner);
    }
    UpdateBanner(g_gameOverBanner, kOutcomeHold);

    // A game over found above in this same frame wins over the clear.
    if (g_cleared == 0 && g_gameOver == 0) {
        int left = 0;
        for (const Enemy& e : g_enemies) {
            if (e.active == 1 || e.pending == 1) {
                left += 1;
            }
        }
        if (left == 0) {
            g_cleared = 1;
            g_clearTimer = 0;
            g_clearRating = g_misses == 0 ? 3 : g_misses == 1 ? 2 : 1;
            KeepBestRating();
        }
    }
    if (g_cleared == 1) {
        g_clearTimer += 1;
        if (g_clearTimer == kResultsAt) {
            SaveHearts();
            if (RegularStage()) {
                ShowResultButtons();
            } else {
                StartEnding();
            }
        }
        UpdateResultButtons();
    }
    if (g_clearTimer == kBannerAt) {
        ShowBanner(g_clearBanner);
        PlayMusic(kBgmClear, false);
    }
    UpdateBanner(g_clearBanner, kOutcomeHold);
}

// One frame of a banner: grow to 32, hold past the limit, shrink away.
void UpdateBanner(Banner& banner, int holdLimit) {
    if (banner.visible != 1) {
        return;
    }
    if (banner.phase == 0) {
        banner.size += kBannerStep;
        if (banner.size > kBannerFull) {
            banner.size = kBannerFull;
            banner.phase = 1;
        }
    }
    if (banner.phase == 1 && banner.timer > holdLimit) {
        banner.phase = 2;
    }
    if (banner.phase == 2) {
        banner.size -= kBannerStep;
        if (banner.size < 0) {
            banner.visible = 0;
            banner.phase = 0;
            banner.timer = 0;
        }
    }
    banner.timer += 1;
}

// Back to the select at (400, 260), retry at (400, 340).
void ShowResultButtons() {
    ShowButton(g_resultButtons[kBackToSelectButton], 260.0f);
    ShowButton(g_resultButtons[kRetryButton], 340.0f);
}

// Hover and click of both buttons; a click counts only on a hovered button.
void UpdateResultButtons() {
    for (int i = 0; i < kResultButtonCount; ++i) {
        MenuItem& button = g_resultButtons[i];
        if (button.visible != 1) {
            continue;
        }
        const bool inside = MouseInBox(button.x, button.y, kButtonHalfWidth, kButtonHalfHeight);
        StepHover(button.hover, inside);
        if (inside && LeftClicked()) {
            if (i == kBackToSelectButton) {
                ReturnToStageSelect();
            } else {
                StartSelectedStage();
            }
        }
    }
}

// Banners, result buttons and rating hearts, between the heart icons and the gun cursor.
void DrawStageOutcome() {
    DrawBanner(g_startBanner, 448);
    DrawBanner(g_gameOverBanner, 512);
    DrawResultButton(g_resultButtons[kBackToSelectButton], 64);
    DrawResultButton(g_resultButtons[kRetryButton], 184);
    DrawBanner(g_clearBanner, 576);
    DrawRatingHearts();
}
