// The heart count and its row of pulsing icons at the bottom right of the field.
#include "hearts.h"

#include <cmath>

#include "play_records.h"
#include "resources.h"
#include "screen_rules.h"
#include "sound/sound_setup.h"

int32_t g_heartCount;

namespace {

constexpr int kMostHearts = 100;
constexpr int kHeartsPerLoss = 3;
constexpr int kIconsPerRow = 50;
constexpr int kIconPitch = 15; // px
constexpr int kFirstIconX = 760;
constexpr int kFirstIconY = 580;
constexpr double kIconHalfSize = 24.0; // px at scale 1

// The pulse at a given tick: width and height beat in opposite phase.
float PulseWidth(int tick) {
    return static_cast<float>(std::sin(tick / 5.0 + kPi) * 0.2 + 1.0);
}
float PulseHeight(int tick) {
    return static_cast<float>(std::sin(tick / 5.0) * 0.2 + 1.0);
}

// A lost heart's icon bursts where it stood; without a free particle it simply goes.
void BreakHeartIcon(HeartIcon& icon) {
    icon.active = 0;
    Particle* p = NewParticle(ParticleKind::HeartBreak, icon.x, icon.y, 255);
    if (p == nullptr) {
        return;
    }
    p->size = 0.0f;
    p->angle = 0.0f;
    p->vx = 0.0f;
    p->vy = 0.0f;
}

} // namespace

// Makes the slot the icon of heart n, at its place in the two rows and at the pulse's start.
void PlaceHeartIcon(int slot, int n) {
    if (slot < 0 || slot >= kHeartIconSlots) {
        return;
    }
    HeartIcon& icon = g_heartIcons[slot];
    icon.active = 1;
    icon.number = n;
    icon.x = static_cast<float>(kFirstIconX - kIconPitch * ((n - 1) % kIconsPerRow));
    icon.y = static_cast<float>(kFirstIconY - kIconPitch * ((n - 1) / kIconsPerRow));
    icon.scaleX = PulseWidth(0);
    icon.scaleY = PulseHeight(0);
    icon.tick = 0;
}

// A zombie was killed: one heart more, up to 100, while the stage is still open.
void GainHeart() {
    if (g_cleared != 0 || g_gameOver != 0) {
        return;
    }
    g_heartCount += 1;
    const int n = g_heartCount;
    for (int slot = 0; slot < kHeartIconSlots; ++slot) {
        if (g_heartIcons[slot].active == 0) {
            PlaceHeartIcon(slot, n);
            break;
        }
    }
    // At 100 every slot is taken: nothing was placed and the count goes back.
    if (g_heartCount > kMostHearts) {
        g_heartCount = kMostHearts;
    }
}

// A zombie escaped or a civilian died: one miss, and up to three hearts, highest first.
void LoseHearts() {
    if (g_heartCount <= 0 || g_cleared != 0 || g_gameOver != 0) {
        return;
    }
    g_misses += 1;
    for (int i = 0; i < kHeartsPerLoss; ++i) {
        const int old = g_heartCount;
        g_heartCount = old - 1;
        PlayEffect(kSeHit70);
        for (HeartIcon& icon : g_heartIcons) {
            if (icon.active == 1 && icon.number == old) {
                BreakHeartIcon(icon);
                break;
            }
        }
        if (g_heartCount == 0) {
            break;
        }
    }
}

// Every icon beats on its own clock, counted from when it was placed.
void PulseHeartIcons() {
    for (HeartIcon& icon : g_heartIcons) {
        if (icon.active != 1) {
            continue;
        }
        icon.scaleX = PulseWidth(icon.tick);
        icon.scaleY = PulseHeight(icon.tick);
        icon.tick += 1;
    }
}

// The icons in slot order, so a higher heart lies over its right-hand neighbour.
void DrawHeartIcons() {
    for (const HeartIcon& icon : g_heartIcons) {
        if (icon.active != 1) {
            continue;
        }
        const double halfWidth = kIconHalfSize * icon.scaleX;
        const double halfHeight = kIconHalfSize * icon.scaleY;
        DrawQuad(g_tex_shinzou, 0, 0, 128, 128, static_cast<int>(icon.x - halfWidth),
                 static_cast<int>(icon.y - halfHeight), static_cast<int>(icon.x + halfWidth),
                 static_cast<int>(icon.y + halfHeight));
    }
}
