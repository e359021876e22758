// Blast rings and thrown hatchets: they move, age and kill through KillEnemy, so every kill
// can carry on to the walkers around it.
#include "blasts.h"

#include "kills.h"
#include "play_records.h"
#include "resources.h"
#include "screen_rules.h"

namespace {

constexpr int kRingKillAge = 5;      // a ring kills once, in this update
constexpr int kRingLastAge = 10;     // removed in the update after
constexpr int kHatchetLastAge = 300; // a hatchet that never hits flies this long
constexpr int kRingGrowth = 5;       // px of half side per frame of age
constexpr double kHatchetHalfSize = 64.0;

// Squared reach of a blast kind; nothing is ever below it for an unknown kind.
float ReachSquared(int kind) {
    switch (kind) {
    case BlastKind::SmallBlast:
        return 4096.0f; // 64 px
    case BlastKind::LargeBlast:
        return 16384.0f; // 128 px
    case BlastKind::ThrownHatchet:
        return 1024.0f; // 32 px
    default:
        return 0.0f;
    }
}

// Kills every active walker within the reach of blast slot b. The slot is read again after
// each kill: a hatchet switched off by a kill still tests the rest of its scan, and a new
// blast a kill puts into that freed slot tests them with its own reach and position.
void ScanWalkers(int b) {
    float x = g_blasts[b].x;
    float y = g_blasts[b].y;
    float reach = ReachSquared(g_blasts[b].kind);
    for (int e = 0; e < kEnemySlots; ++e) {
        if (!InReach(g_enemies[e], x, y, reach)) {
            continue;
        }
        KillEnemy(e, b);
        if (g_blasts[b].kind == BlastKind::ThrownHatchet) {
            g_blasts[b].active = 0;
        }
        x = g_blasts[b].x;
        y = g_blasts[b].y;
        reach = ReachSquared(g_blasts[b].kind);
    }
}

} // namespace

// Every blast in slot order: move, age, kill, and go when spent.
void UpdateBlasts() {
    for (int b = 0; b < kBlastSlots; ++b) {
        if (g_blasts[b].active != 1) {
            continue;
        }
        g_blasts[b].x += g_blasts[b].vx;
        g_blasts[b].y += g_blasts[b].vy;
        g_blasts[b].age += 1;
        if (g_blasts[b].age == kRingKillAge || g_blasts[b].kind == BlastKind::ThrownHatchet) {
            ScanWalkers(b);
        }
        const Blast& blast = g_blasts[b];
        const bool hatchetSpent =
            blast.kind == BlastKind::ThrownHatchet && blast.age > kHatchetLastAge;
        const bool ringSpent = blast.kind != BlastKind::ThrownHatchet && blast.age > kRingLastAge;
        if (hatchetSpent || ringSpent) {
            g_blasts[b].active = 0;
        }
    }
}

// Rings grow additively over the floor; hatchets turn with their flight.
void DrawBlasts() {
    for (const Blast& blast : g_blasts) {
        if (blast.active != 1) {
            continue;
        }
        const int degrees = SpriteDegrees(blast.heading);
        if (blast.kind == BlastKind::SmallBlast || blast.kind == BlastKind::LargeBlast) {
            const int s = kRingGrowth * blast.age;
            DrawQuad(g_tex_bakuhu, 0, 0, 64, 64, TruncateToInt(double{blast.x} - s),
                     TruncateToInt(double{blast.y} - s), TruncateToInt(double{blast.x} + s),
                     TruncateToInt(double{blast.y} + s), FadeColor(blast.alpha), degrees,
                     LunaBlendMode::Add);
        } else if (blast.kind == BlastKind::ThrownHatchet) {
            DrawQuad(g_tex_nata, 0, 0, 128, 128, TruncateToInt(double{blast.x} - kHatchetHalfSize),
                     TruncateToInt(double{blast.y} - kHatchetHalfSize),
                     TruncateToInt(double{blast.x} + kHatchetHalfSize),
                     TruncateToInt(double{blast.y} + kHatchetHalfSize), 0xFFFFFFFF, degrees);
        }
    }
}
