// The play screen's drawing, back to front: background, particles, blasts, shadows, walkers,
// heart icons, the outcome's layers, the gun cursor and the pause overlay.
#include "play_drawing.h"

#include "blasts.h"
#include "data_files.h"
#include "hearts.h"
#include "particles.h"
#include "play_records.h"
#include "resources.h"
#include "screen_rules.h"
#include "stage_outcome.h"
#include "stage_select.h"

namespace {

constexpr double kWalkerHalf = 48.0; // the 128 px cell drawn 96 px wide
constexpr D3DCOLOR kShadowColor = 0xC0FFFFFF;
constexpr double kGunHalf = 32.0; // px at cursor scale 1

// The stage's floor picture; a floor type outside 0-3 leaves the clear colour.
void DrawBackground() {
    if (g_selectedStage < 0 || g_selectedStage >= kStageCount) {
        return;
    }
    switch (g_floorType[g_selectedStage]) {
    case 0:
        DrawQuad(g_tex_map, 0, 0, 800, 600, 0, 0, 800, 600);
        break;
    case 1:
        DrawQuad(g_tex_map, 0, 600, 800, 1200, 0, 0, 800, 600);
        break;
    case 2:
        DrawQuad(g_tex_map3, 0, 0, 800, 600, 0, 0, 800, 600);
        break;
    case 3:
        DrawQuad(g_tex_map5, 0, 0, 800, 600, 0, 0, 800, 600);
        break;
    default:
        break;
    }
}

// The facing row from the heading; the float heading is compared with double constants, so
// straight down (pi/2 in float is just above 1.5707963) faces like left.
int FacingRow(float heading) {
    if (heading > 1.5707963) {
        return 3;
    }
    if (heading > 0.0) {
        return 2;
    }
    if (heading > -1.5707963) {
        return 1;
    }
    return 0;
}

// A 128 px cell shrunk to the 96 px square around the walker.
void DrawWalkerSquare(const Enemy& e, int srcLeft, int srcTop, D3DCOLOR color) {
    DrawQuad(g_tex_zombie, srcLeft, srcTop, srcLeft + 128, srcTop + 128,
             TruncateToInt(e.x - kWalkerHalf), TruncateToInt(e.y - kWalkerHalf),
             TruncateToInt(e.x + kWalkerHalf), TruncateToInt(e.y + kWalkerHalf), color);
}

// One shadow under every walker in play, whatever its type.
void DrawShadows() {
    for (const Enemy& e : g_enemies) {
        if (e.active == 1) {
            DrawWalkerSquare(e, 512, 1024, kShadowColor);
        }
    }
}

// Each type has a 4 x 4 block of cells: the column is the walk frame, the row the facing.
void DrawWalkers() {
    for (const Enemy& e : g_enemies) {
        if (e.active != 1 || e.type < EnemyType::Zombie || e.type > EnemyType::Civilian) {
            continue;
        }
        const int d = FacingRow(e.heading);
        const int f = TruncateToInt(e.walkPhase / 10.0) % 4;
        int column = f;
        int row = d;
        switch (e.type) {
        case EnemyType::BombZombie:
            row = d + 4;
            break;
        case EnemyType::HatchetZombie:
            row = d + 8;
            break;
        case EnemyType::ArmoredZombie:
            column = f + 4;
            break;
        case EnemyType::Civilian:
            column = f + 4;
            row = d + 4;
            break;
        default:
            break;
        }
        DrawWalkerSquare(e, 128 * column, 128 * row, FadeColor(e.alpha));
    }
}

// The gun shrinks after a shot and grows back; it is the only pointer on this screen.
void DrawGunCursor() {
    const double half = kGunHalf * g_cursorScale;
    DrawQuad(g_tex_gun, 0, 0, 64, 64, static_cast<int>(g_mouseXf - half),
             static_cast<int>(g_mouseYf - half), static_cast<int>(g_mouseXf + half),
             static_cast<int>(g_mouseYf + half));
}

// The dark sheet, the caption and the hint line over the whole scene.
void DrawPauseOverlay() {
    DrawQuad(g_tex_bg_black, 0, 0, 800, 600, 0, 0, 800, 600);
    DrawQuad(g_tex_stageselect, 640, 640, 1024, 704, 208, 268, 592, 332);
    DrawQuad(g_tex_stageselect, 64, 640, 344, 655, 500, 565, 780, 580);
}

} // namespace

// One picture of the play screen from the state this frame's update left.
void DrawPlay() {
    DrawBackground();
    DrawParticles();
    DrawBlasts();
    DrawShadows(); // all of them first: no shadow ever covers a walker
    DrawWalkers();
    DrawHeartIcons();
    DrawStageOutcome();
    DrawGunCursor();
    if (g_paused == 1) {
        DrawPauseOverlay();
    }
}
