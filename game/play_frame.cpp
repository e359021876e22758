// The play screen's update: the stage start, the pause, and the ten steps of a running frame
// (walkers coming into play, walking and escaping, the depth sort and the frame count are
// here; the click, blasts, particles and outcome have their own files).
#include "play_frame.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "blasts.h"
#include "data_files.h"
#include "hearts.h"
#include "kills.h"
#include "particles.h"
#include "play_records.h"
#include "screen_rules.h"
#include "sound/sound_setup.h"
#include "stage_outcome.h"
#include "stage_select.h"

namespace {

constexpr int kStartHearts = 3;
constexpr int kSortPasses = 10; // per frame: a record climbs at most ten slots a frame
// Walk phase gained per pixel walked: civilians step faster than zombies.
constexpr double kCivilianWalkFactor = 0.8;
constexpr double kZombieWalkFactor = 0.5;

// The entry box, strict on every edge.
constexpr float kEntryLeft = -50.0f;
constexpr float kEntryRight = 850.0f;
constexpr float kEntryTop = -50.0f;
constexpr float kEntryBottom = 650.0f;

// Strictly inside the box: a walker on its edge is outside.
bool InsideEntryBox(const Enemy& e) {
    return kEntryLeft < e.x && e.x < kEntryRight && kEntryTop < e.y && e.y < kEntryBottom;
}

// sqrt in single precision, as Atan2f: float argument and result, the work in double.
float Sqrtf(float v) {
    return static_cast<float>(std::sqrt(double{v}));
}

// Everything a stage starts from: outcome, banners, hearts, and every array freed before the
// stage file is read again.
void StartStage() {
    g_misses = 0;
    g_gameOver = 0;
    g_gameOverTimer = 0;
    g_cleared = 0;
    g_clearTimer = 0;
    // A right click in the frame that left the last stage has paused it on the way out.
    g_paused = 0;
    g_gameOverBanner = Banner{};
    g_clearBanner = Banner{};
    g_startBanner = Banner{};
    g_resultButtons[kBackToSelectButton].visible = 0;
    g_resultButtons[kRetryButton].visible = 0;

    // The previous stage's icons are exactly its first g_heartCount slots.
    int previousIcons = g_heartCount;
    if (previousIcons > kHeartIconSlots) {
        previousIcons = kHeartIconSlots;
    }
    for (int i = 0; i < previousIcons; ++i) {
        g_heartIcons[i].active = 0;
    }
    g_heartCount = kStartHearts;
    for (int n = 1; n <= kStartHearts; ++n) {
        PlaceHeartIcon(n - 1, n);
    }

    FreeAllParticles();
    for (Blast& b : g_blasts) {
        b.active = 0;
    }
    for (Enemy& e : g_enemies) {
        e.active = 0;
        e.pending = 0;
        e.entered = 0;
    }
    LoadStage(g_selectedStage);
    g_modeEnter = 0;
}

// A paused frame: only the right button is heard.
void UpdatePausedFrame() {
    if (!RightClicked()) {
        return;
    }
    PlayEffect(kSeCursor11);
    g_paused = 0;
    // Leaving takes the left button held down while the pause is lifted.
    if (g_mouse.left == 1) {
        ReturnToStageSelect();
    }
}

// Walkers whose frame has come enter play, in slot order (one rand each).
void SpawnWalkers() {
    for (Enemy& e : g_enemies) {
        if (e.pending != 1 || e.spawnFrame != g_stageFrame) {
            continue;
        }
        e.active = 1;
        e.pending = 0;
        e.alpha = 255;
        e.heading = 0.0f;
        e.walkPhase = static_cast<float>((std::rand() % 1000) / 10.0);
    }
}

// One step of every walker; an entered walker outside the entry box has escaped.
void WalkWalkers() {
    for (Enemy& e : g_enemies) {
        if (e.active != 1) {
            continue;
        }
        e.x += e.vx;
        e.y += e.vy;
        e.heading = Atan2f(e.vy, e.vx);
        const double factor =
            e.type == EnemyType::Civilian ? kCivilianWalkFactor : kZombieWalkFactor;
        const float speedSquared = static_cast<float>(double{e.vx} * e.vx + double{e.vy} * e.vy);
        e.walkPhase = static_cast<float>(e.walkPhase + Sqrtf(speedSquared) * factor);

        if (e.entered == 0 && InsideEntryBox(e)) {
            e.entered = 1;
        }
        if (e.entered == 1 && !InsideEntryBox(e)) {
            e.active = 0;
            if (e.type >= EnemyType::Zombie && e.type <= EnemyType::ArmoredZombie) {
                LoseHearts();
            }
        }
    }
}

} // namespace

// One frame of the play screen.
void UpdatePlay() {
    if (g_modeEnter == 1) {
        StartStage();
    }
    if (g_paused == 1) {
        UpdatePausedFrame();
        return;
    }

    // A pause asked for now still lets this frame run to its end.
    if (RightClicked()) {
        PlayEffect(kSeCursor11);
        g_paused = 1;
    }
    SpawnWalkers();
    PulseHeartIcons();
    WalkWalkers();
    HandlePlayClick();
    UpdateBlasts();
    UpdateParticles();
    UpdateStageOutcome();
    SortEnemiesByDepth();
    // A retry asked for in this frame starts its stage at frame 0: this frame belongs to the
    // stage being left.
    if (g_modeEnter == 0) {
        g_stageFrame += 1;
    }
}

// Ten bubble passes toward ascending y over every slot, whatever its state.
void SortEnemiesByDepth() {
    for (int pass = 0; pass < kSortPasses; ++pass) {
        for (int i = 0; i < kEnemySlots - 1; ++i) {
            if (g_enemies[i + 1].y < g_enemies[i].y) {
                std::swap(g_enemies[i], g_enemies[i + 1]);
            }
        }
    }
}
