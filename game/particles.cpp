// Blood drops that fly and settle as pools or smears, body parts, heart breaks and the
// explosion's flash, debris and smoke. Every float field is stored after each step before
// the next reads it; the double constants stay double.
#include "particles.h"

#include <cmath>
#include <cstdlib>

#include "play_records.h"
#include "resources.h"
#include "screen_rules.h"
#include "title_screen.h"

namespace {

constexpr double kAirDrag = 0.98;
constexpr double kBloodGravity = 0.15;
constexpr double kDebrisGravity = 0.2;
constexpr double kSmokeGravity = 0.05;
constexpr double kBounce = -0.5;
constexpr double kPoolSpeedSquared = 64.0; // at most this on landing: a pool, else a smear
constexpr float kLandedHeight = 0.1f;      // the float 0.1, just below the floor
constexpr double kQuarterTurn = 1.5707963;
constexpr double kShedDistance = 32.0; // px from the part's centre
constexpr double kShedSpeedPerSpin = 30.0;
constexpr int kShedEvery = 5;  // frames, body part 3 only
constexpr int kSmokeEvery = 8; // frames
constexpr int kFadeAfter = 60; // frames of age before debris and smoke fade
constexpr int kFadeStep = 20;
constexpr int kHeartBreakFadeAfter = 10;
constexpr int kHeartBreakFadeStep = 50;
constexpr int kFlashLastAge = 10;
constexpr double kFlashGrowth = 5.0;
constexpr double kFloorSpriteHalf = 48.0; // blood and body parts, px

// x, y, z one velocity step on.
void Move(Particle& p) {
    p.x += p.vx;
    p.y += p.vy;
    p.z += p.vz;
}

// Air drag on all three velocities.
void Damp(Particle& p) {
    p.vx = static_cast<float>(p.vx * kAirDrag);
    p.vy = static_cast<float>(p.vy * kAirDrag);
    p.vz = static_cast<float>(p.vz * kAirDrag);
}

// Held just below the floor, at rest, for good.
void Settle(Particle& p) {
    p.z = kLandedHeight;
    p.vx = 0.0f;
    p.vy = 0.0f;
    p.vz = 0.0f;
}

// Debris and smoke lose 20 of alpha a frame after age 60 and go when below 0.
void Fade(Particle& p) {
    if (p.age <= kFadeAfter) {
        return;
    }
    p.alpha -= kFadeStep;
    if (p.alpha < 0) {
        p.alpha = 0;
        FreeParticle(p);
    }
}

// Pools, drops and smears: a drop flies while at or above the floor and settles below it.
void UpdateBlood(Particle& p) {
    if (p.z <= 0.0f && p.kind == ParticleKind::BloodDrop) {
        Move(p);
        Damp(p);
        if (p.z < 0.0f) {
            p.vz = static_cast<float>(p.vz + kBloodGravity);
        }
        p.angle = Atan2f(p.vy, p.vx);
    }
    if (p.z > 0.0f && p.kind == ParticleKind::BloodDrop) {
        const double speedSquared = double{p.vx} * p.vx + double{p.vy} * p.vy;
        if (speedSquared <= kPoolSpeedSquared) {
            p.kind = ParticleKind::BloodPool;
            p.frame = std::rand() % 6;
        } else {
            p.kind = ParticleKind::BloodSmear;
            p.frame = std::rand() % 4;
        }
        Settle(p);
    }
    p.age += 1;
}

// A flying part 3 drops blood a quarter turn from its facing, thrown off by its spin.
void ShedBloodDrop(const Particle& part) {
    const float a = static_cast<float>(part.angle + kQuarterTurn);
    const float e = static_cast<float>(part.spin * kShedSpeedPerSpin);
    const float x = static_cast<float>(part.x + std::cos(double{a}) * kShedDistance);
    const float y = static_cast<float>(part.y + std::sin(double{a}) * kShedDistance);
    Particle* p = NewParticle(ParticleKind::BloodDrop, x, y, 255);
    if (p == nullptr) {
        return;
    }
    p->frame = std::rand() % 8;
    p->colour = part.colour;
    p->z = part.z;
    p->angle = RandomAngle();
    p->spin = 0.0f;
    p->vx = static_cast<float>(part.vx + std::cos(double{a}) * e);
    p->vy = static_cast<float>(part.vy + std::sin(double{a}) * e);
    p->vz = static_cast<float>((std::rand() % 200) / 200.0 + 2.0);
}

// A body part flies and turns until it passes the floor, then lies still for good.
void UpdateBodyPart(Particle& p) {
    if (p.z <= 0.0f) {
        Move(p);
        Damp(p);
        if (p.z < 0.0f) {
            p.vz = static_cast<float>(p.vz + kBloodGravity);
        }
        p.angle += p.spin;
        if (p.frame == 3 && p.age % kShedEvery == 0) {
            ShedBloodDrop(p);
        }
    }
    if (p.z > 0.0f) {
        Settle(p);
    }
    p.age += 1;
}

// A lost heart bursts ever more slowly, then fades from age 11.
void UpdateHeartBreak(Particle& p) {
    p.size = static_cast<float>(p.size + (20 - p.age) / 4); // integer steps: 5, 4, 4 ... 1
    if (p.age > kHeartBreakFadeAfter) {
        p.alpha -= kHeartBreakFadeStep;
    }
    if (p.alpha < 0) {
        p.alpha = 0;
        FreeParticle(p);
    }
    p.age += 1;
}

// The flash grows 5 px a frame and is gone after eleven frames.
void UpdateExplosionFlash(Particle& p) {
    p.size = static_cast<float>(p.size + kFlashGrowth);
    if (p.age > kFlashLastAge) {
        FreeParticle(p);
    }
    p.age += 1;
}

// Debris falls without drag and bounces every frame it ends below the floor.
void UpdateDebris(Particle& p) {
    Move(p);
    p.vz = static_cast<float>(p.vz + kDebrisGravity);
    if (p.z > 0.0f) {
        p.vz = static_cast<float>(p.vz * kBounce);
    }
    p.angle += p.spin;
    Fade(p);
    p.age += 1;
}

// A puff where the smoking debris is now, as faded as the debris.
void LeaveSmoke(const Particle& debris) {
    Particle* p = NewParticle(ParticleKind::Smoke, debris.x, debris.y, debris.alpha);
    if (p == nullptr) {
        return;
    }
    p->size = 64.0f;
    p->z = debris.z;
    p->angle = 0.0f;
    p->spin = 0.0f;
    p->vx = 0.0f;
    p->vy = 0.0f;
    p->vz = 0.0f;
}

// Smoking debris and smoke float under drag and a light pull, bouncing like debris.
void UpdateSmoky(Particle& p, bool leavesSmoke) {
    Move(p);
    Damp(p);
    p.vz = static_cast<float>(p.vz + kSmokeGravity);
    if (p.z > 0.0f) {
        p.vz = static_cast<float>(p.vz * kBounce);
    }
    p.angle += p.spin;
    Fade(p);
    if (leavesSmoke && p.age % kSmokeEvery == 0) {
        LeaveSmoke(p);
    }
    p.age += 1;
}

// The blood sheet of a walker type; red blood puts every type on the common sheet.
CTexture* BloodSheet(int colour) {
    if (g_redBlood == 1) {
        return g_tex_blood;
    }
    switch (colour) {
    case EnemyType::Zombie:
        return g_tex_blood_g;
    case EnemyType::BombZombie:
        return g_tex_blood_v;
    case EnemyType::HatchetZombie:
        return g_tex_blood_b;
    case EnemyType::ArmoredZombie:
        return g_tex_blood_u;
    case EnemyType::Civilian:
        return g_tex_blood_l;
    default:
        return nullptr;
    }
}

// The body-part sheet of a walker type; red blood does not change it.
CTexture* BodyPartSheet(int colour) {
    switch (colour) {
    case EnemyType::Zombie:
        return g_tex_barabara_g;
    case EnemyType::BombZombie:
        return g_tex_barabara_v;
    case EnemyType::HatchetZombie:
        return g_tex_barabara_b;
    case EnemyType::ArmoredZombie:
        return g_tex_barabara_u;
    case EnemyType::Civilian:
        return g_tex_barabara_l;
    default:
        return nullptr;
    }
}

// A square of half side `half` around (x, y + lift), each edge truncated by itself.
void DrawSquare(const Particle& p, CTexture* texture, int srcLeft, int srcTop, double half,
                double lift) {
    const double cy = p.y + lift; // y + z first, then the half side
    DrawQuad(texture, srcLeft, srcTop, srcLeft + 128, srcTop + 128, TruncateToInt(p.x - half),
             TruncateToInt(cy - half), TruncateToInt(p.x + half), TruncateToInt(cy + half),
             FadeColor(p.alpha), SpriteDegrees(p.angle));
}

} // namespace

// One pass over every slot; particles made during it above the current slot move in it too.
void UpdateParticles() {
    for (Particle& p : g_particles) {
        if (p.active != 1) {
            continue;
        }
        switch (p.kind) {
        case ParticleKind::BodyPart:
            UpdateBodyPart(p);
            break;
        case ParticleKind::HeartBreak:
            UpdateHeartBreak(p);
            break;
        case ParticleKind::ExplosionFlash:
            UpdateExplosionFlash(p);
            break;
        case ParticleKind::Debris:
            UpdateDebris(p);
            break;
        case ParticleKind::SmokingDebris:
            UpdateSmoky(p, true);
            break;
        case ParticleKind::Smoke:
            UpdateSmoky(p, false);
            break;
        default:
            if (p.kind < ParticleKind::BodyPart) {
                UpdateBlood(p);
            }
            break;
        }
    }
}

// Every active particle in slot order, under everything but the background.
void DrawParticles() {
    for (const Particle& p : g_particles) {
        if (p.active != 1) {
            continue;
        }
        switch (p.kind) {
        case ParticleKind::BloodPool:
        case ParticleKind::BloodDrop:
        case ParticleKind::BloodSmear:
            // The sheet's row is the kind itself: 1 pools, 3 drops, 4 smears.
            DrawSquare(p, BloodSheet(p.colour), 128 * p.frame, 128 * p.kind, kFloorSpriteHalf, p.z);
            break;
        case ParticleKind::BodyPart:
            DrawSquare(p, BodyPartSheet(p.colour), 128 * p.frame, 0, kFloorSpriteHalf, p.z);
            break;
        case ParticleKind::HeartBreak:
            DrawSquare(p, g_tex_blood, 256, 0, p.size, 0.0);
            break;
        case ParticleKind::ExplosionFlash:
            if (p.age < 5) {
                DrawSquare(p, g_tex_bomb, 0, 128, p.size, 0.0);
            } else if (p.age < 7) {
                DrawSquare(p, g_tex_bomb, 0, 0, p.size, 0.0);
            } else {
                DrawSquare(p, g_tex_bomb, 128, 0, p.size, 0.0);
            }
            break;
        case ParticleKind::Debris:
            DrawSquare(p, g_tex_bomb, 0, 128, p.size, p.z);
            break;
        case ParticleKind::SmokingDebris:
            DrawSquare(p, g_tex_bomb, 0, 640, p.size, p.z);
            break;
        case ParticleKind::Smoke:
            DrawSquare(p, g_tex_bomb, 0, 768, p.size, p.z);
            break;
        default:
            break;
        }
    }
}
