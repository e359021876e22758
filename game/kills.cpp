// The gun and the kill: one routine for the click and for the chain kills of blasts, with the
// starting values of everything a kill throws.
#include "kills.h"

#include <cmath>
#include <cstdlib>

#include "hearts.h"
#include "play_records.h"
#include "screen_rules.h"
#include "sound/sound_setup.h"

namespace {

constexpr float kHitRadiusSquared = 576.0f; // 24 px
constexpr double kCursorRecovery = 0.05;    // per frame
constexpr float kCursorAfterShot = 0.5f;
constexpr int kBloodDropsPerKill = 10;
constexpr int kBodyPartsPerKill = 4;
constexpr double kChainPush = 6.0;     // px per frame, away from the blast
constexpr double kHatchetSpeed = 10.0; // px per frame
constexpr int kExplosionDebris = 10;
constexpr int kExplosionSmokingDebris = 6;
constexpr float kFlyingHeight = -20.0f; // px above the floor where drops and parts start

// The eight zombie voices; row 25 is not one of them.
constexpr uint32_t kZombieVoices[8] = {23, 24, 26, 27, 28, 29, 30, 31};
constexpr int kCivilianVoices = 6; // rows 11 to 16

// What a kill throws: the walker it came from and the push of a chain kill.
struct KillSource {
    int type;
    float x;
    float y;
    bool pushed;
    float push; // direction from the walker to the blast
};

// A drop or a part leaves the kill from above the floor: two draws, speed then angle, give its
// velocity, less the push of a chain kill.
void Launch(Particle& p, const KillSource& from) {
    p.colour = from.type;
    p.z = kFlyingHeight;
    const float speed = static_cast<float>((std::rand() % 200) / 30.0 + 2.0);
    p.angle = RandomAngle();
    p.vx = static_cast<float>(std::cos(double{p.angle}) * speed);
    p.vy = static_cast<float>(std::sin(double{p.angle}) * speed);
    if (from.pushed) {
        p.vx = static_cast<float>(p.vx - kChainPush * std::cos(double{from.push}));
        p.vy = static_cast<float>(p.vy - kChainPush * std::sin(double{from.push}));
    }
}

// One blood drop; its four draws in the order frame, speed, angle, vz.
void SpawnBloodDrop(const KillSource& from) {
    Particle* p = NewParticle(ParticleKind::BloodDrop, from.x, from.y, 255);
    if (p == nullptr) {
        return;
    }
    p->frame = std::rand() % 8;
    Launch(*p, from);
    p->vz = static_cast<float>((std::rand() % 200) / 200.0 + 2.0); // falling
}

// Body part number part; its four draws in the order speed, angle, spin, vz.
void SpawnBodyPart(const KillSource& from, int part) {
    Particle* p = NewParticle(ParticleKind::BodyPart, from.x, from.y, 255);
    if (p == nullptr) {
        return;
    }
    p->frame = part;
    Launch(*p, from);
    p->spin = static_cast<float>((std::rand() % 400) / 1000.0 - 0.2);
    p->vz = static_cast<float>((std::rand() % 200) / 200.0 - 2.0); // rising first
}

// The ring every killed walker leaves; false when no blast slot was free.
bool SpawnWalkerBlast(const Enemy& e) {
    const int kind =
        e.type == EnemyType::BombZombie ? BlastKind::LargeBlast : BlastKind::SmallBlast;
    Blast* b = NewBlast(kind, e.x, e.y);
    if (b == nullptr) {
        return false;
    }
    b->alpha = 128;
    b->heading = 0.0f;
    b->vx = 0.0f;
    b->vy = 0.0f;
    return true;
}

// A hatchet zombie's hatchet flies on the way its thrower walked (right when standing).
void SpawnThrownHatchet(const Enemy& e) {
    Blast* b = NewBlast(BlastKind::ThrownHatchet, e.x, e.y);
    if (b == nullptr) {
        return;
    }
    b->heading = Atan2f(e.vy, e.vx);
    b->vx = static_cast<float>(std::cos(double{b->heading}) * kHatchetSpeed);
    b->vy = static_cast<float>(std::sin(double{b->heading}) * kHatchetSpeed);
}

// One debris piece of an explosion; draws angle, spin, speed, vz.
void SpawnDebris(float x, float y, int kind) {
    Particle* p = NewParticle(kind, x, y, 255);
    if (p == nullptr) {
        return;
    }
    const bool smoking = kind == ParticleKind::SmokingDebris;
    p->size = smoking ? 64.0f : 16.0f;
    p->z = -1.0f;
    p->angle = RandomAngle();
    p->spin = static_cast<float>((std::rand() % 100) / 1000.0 - 0.05);
    const float speed = static_cast<float>((std::rand() % 100) / (smoking ? 15.0 : 25.0));
    p->vx = static_cast<float>(std::cos(double{p->angle}) * speed);
    p->vy = static_cast<float>(std::sin(double{p->angle}) * speed);
    p->vz = static_cast<float>(-(std::rand() % 100) / 25.0 - (smoking ? 1.0 : 2.0));
}

} // namespace

// The gun: the cursor grows back, and a left click shoots the first killable walker in reach.
void HandlePlayClick() {
    g_cursorScale = static_cast<float>(g_cursorScale + kCursorRecovery);
    if (g_cursorScale > 1.0f) {
        g_cursorScale = 1.0f;
    }
    if (!LeftClicked()) {
        return;
    }
    PlayEffect(kSeAug);
    g_cursorScale = kCursorAfterShot;

    for (int slot = 0; slot < kEnemySlots; ++slot) {
        const Enemy& e = g_enemies[slot];
        if (!InReach(e, g_mouseXf, g_mouseYf, kHitRadiusSquared)) {
            continue;
        }
        // Armour only rings, and the shot goes on to the slots above.
        if (e.type == EnemyType::ArmoredZombie) {
            PlayEffect(kSeMetal32);
            continue;
        }
        if (e.type >= EnemyType::Zombie && e.type <= EnemyType::Civilian) {
            KillEnemy(slot, kClickKill);
            return;
        }
    }
}

// Kills the walker in the slot: voice, sounds, blood and parts, its blast, hatchet or
// explosion, hearts. cause is kClickKill or the blast slot that found it.
void KillEnemy(int enemy, int cause) {
    if (enemy < 0 || enemy >= kEnemySlots) {
        return;
    }
    const bool chain = cause >= 0 && cause < kBlastSlots;
    const Enemy& e = g_enemies[enemy];

    KillSource from{e.type, e.x, e.y, chain, 0.0f};
    if (chain) {
        const Blast& b = g_blasts[cause];
        from.push = Atan2f(b.y - e.y, b.x - e.x);
    }

    if (e.type == EnemyType::Civilian) {
        PlayEffect(kSeWomenAa + std::rand() % kCivilianVoices);
    } else {
        PlayEffect(kZombieVoices[std::rand() % 8]);
    }
    PlayEffect(kSeCrash21);
    if (e.type == EnemyType::BombZombie) {
        PlayEffect(kSeHit57);
    } else if (e.type == EnemyType::HatchetZombie) {
        PlayEffect(kSeSwing02);
    }

    for (int i = 0; i < kBloodDropsPerKill; ++i) {
        SpawnBloodDrop(from);
    }
    for (int part = 0; part < kBodyPartsPerKill; ++part) {
        SpawnBodyPart(from, part);
    }
    const bool blastMade = SpawnWalkerBlast(e);
    // A click's bomb explodes only together with its blast; a chain's bomb always does,
    // after the hearts.
    if (!chain && e.type == EnemyType::BombZombie && blastMade) {
        SpawnExplosion(enemy);
    }
    if (e.type == EnemyType::HatchetZombie) {
        SpawnThrownHatchet(e);
    }
    if (e.type >= EnemyType::Zombie && e.type <= EnemyType::ArmoredZombie) {
        GainHeart();
    }
    if (e.type == EnemyType::Civilian) {
        LoseHearts();
    }
    if (chain && e.type == EnemyType::BombZombie) {
        SpawnExplosion(enemy);
    }
    g_enemies[enemy].active = 0;
}

// A bomb zombie's explosion at its position: one flash, ten debris, six smoking debris.
void SpawnExplosion(int enemy) {
    if (enemy < 0 || enemy >= kEnemySlots) {
        return;
    }
    const float x = g_enemies[enemy].x;
    const float y = g_enemies[enemy].y;

    if (Particle* flash = NewParticle(ParticleKind::ExplosionFlash, x, y, 255)) {
        flash->size = 32.0f;
        flash->angle = static_cast<float>(-1.5707963); // drawn unturned
        flash->vx = 0.0f;
        flash->vy = 0.0f;
    }
    for (int i = 0; i < kExplosionDebris; ++i) {
        SpawnDebris(x, y, ParticleKind::Debris);
    }
    for (int i = 0; i < kExplosionSmokingDebris; ++i) {
        SpawnDebris(x, y, ParticleKind::SmokingDebris);
    }
}
