#include "tests/stages/stage_bot.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <queue>
#include <sstream>

#include "game/hearts.h"
#include "game/play_frame.h"
#include "game/play_records.h"
#include "game/screen_rules.h"
#include "game/stage_select.h"
#include "game/states.h"
#include "platform/luna/luna_test.h"
#include "tests/game/play_fixture.h"
#include "tests/support/paths.h"

namespace stage_bot {

namespace {

constexpr int32_t kTagBase = 1000000; // spawn frames from here on are the tracker's tags
constexpr int kNever = INT_MAX / 4;
constexpr float kClickReachSquared = 576.0f;    // 24 px
constexpr float kRingReachSquared = 4096.0f;    // 64 px
constexpr float kBombReachSquared = 16384.0f;   // 128 px
constexpr float kHatchetReachSquared = 1024.0f; // 32 px
constexpr double kHatchetSpeed = 10.0;          // px per frame
constexpr int kHatchetUpdates = 300;
constexpr int kRingDelay = 4; // frames from a kill to its ring's kill test
constexpr int kRingKillAge = 5;
constexpr int kPendingHorizon = 600; // frames ahead in which the bot already counts arrivals
constexpr double kCivilianPenalty = 25.0;
constexpr double kCivilianMargin = 6.0; // px beyond a ring's reach that still worries the bot
constexpr float kScreenMargin = 4.0f;
constexpr int kNoticeFrames = 15; // a walker is in sight this long before the bot aims at it

// Types whose escape costs hearts.
bool IsZombie(int type) {
    return type >= EnemyType::Zombie && type <= EnemyType::ArmoredZombie;
}

// Zombie types a click kills; armour only rings.
bool Clickable(int type) {
    return type == EnemyType::Zombie || type == EnemyType::BombZombie ||
           type == EnemyType::HatchetZombie;
}

// Squared distance in single precision, as the game tests reach.
float Squared(float dx, float dy) {
    return dx * dx + dy * dy;
}

// The times t at which p + v t lies strictly inside the box; false when it never does.
bool LineInBox(double px, double py, double vx, double vy, double left, double top, double right,
               double bottom, double& tIn, double& tOut) {
    tIn = -1e18;
    tOut = 1e18;
    const double p[2] = {px, py};
    const double v[2] = {vx, vy};
    const double lo[2] = {left, top};
    const double hi[2] = {right, bottom};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(v[axis]) < 1e-12) {
            if (!(lo[axis] < p[axis] && p[axis] < hi[axis])) {
                return false;
            }
            continue;
        }
        double a = (lo[axis] - p[axis]) / v[axis];
        double b = (hi[axis] - p[axis]) / v[axis];
        if (a > b) {
            std::swap(a, b);
        }
        tIn = std::max(tIn, a);
        tOut = std::min(tOut, b);
    }
    return tIn < tOut;
}

// ---------------------------------------------------------------------------------------
// The bot's picture of the stage: every walker as a straight path in time.

struct Body {
    int type;
    double bx, by; // position after the walk of frame t: (bx, by) + (vx, vy) t
    double vx, vy;
    int from;   // first frame in which it is in play
    int until;  // last frame in which it can still be hit (it escapes in the next)
    int doomed; // frame in which the blasts already under way kill it, or kNever
    int seen;   // first frame with its centre in the picture, or kNever
    double X(int t) const { return bx + vx * t; }
    double Y(int t) const { return by + vy * t; }
    bool Alive(int t) const { return from <= t && t <= until && t < doomed; }
};

struct Event {
    int t;
    int seq;
    int kind; // 0 ring test, 1 hatchet flight
    double x, y;
    double r2;      // ring: squared reach
    double dx, dy;  // hatchet: unit direction
    int throwFrame; // hatchet: the frame of its first update
    int kFrom;      // hatchet: the next hit is searched from this update on; -1: this is it
    int kMax;       // hatchet: its last update, counted from its first
    bool operator>(const Event& o) const { return t != o.t ? t > o.t : seq > o.seq; }
};

class Model {
  public:
    explicit Model(int now) : now_(now) {
        for (const Enemy& e : g_enemies) {
            if (e.active == 1) {
                Add(e, now - 1, e.x, e.y, -kNever, e.entered == 1);
            } else if (e.pending == 1 && e.spawnFrame >= now &&
                       e.spawnFrame <= now + kPendingHorizon) {
                // It appears at its file position and walks once in its spawn frame.
                Add(e, e.spawnFrame - 1, e.x, e.y, e.spawnFrame, false);
            }
        }
        RunBaseline();
    }

    const std::vector<Body>& bodies() const { return bodies_; }

    // What a click kill of body `target` in frame `t` sets off: the sum of the kills'
    // worth. With urgency, zombies close to escaping count for more.
    // With `killed`, also the frame in which each body dies (kNever for those that live).
    double Worth(int target, int t, bool urgency, std::vector<int>* killedOut = nullptr) {
        std::vector<int> killed(bodies_.size(), kNever);
        Queue queue;
        double worth = 0.0;
        Kill(target, t, killed, queue, worth, urgency);
        Run(queue, killed, worth, urgency);
        if (killedOut != nullptr) {
            killedOut->swap(killed);
        }
        return worth;
    }

    // A click at the body in frame t would land: it is in sight and clear of civilians.
    bool Shootable(int i, int t) const {
        const Body& b = bodies_[static_cast<size_t>(i)];
        if (!Clickable(b.type) || !b.Alive(t) || t < b.seen + kNoticeFrames) {
            return false;
        }
        const double x = b.X(t);
        const double y = b.Y(t);
        return x >= kScreenMargin && x <= 800.0 - kScreenMargin && y >= kScreenMargin &&
               y <= 600.0 - kScreenMargin && !CivilianNear(x, y, t, kCivilianSpare);
    }

    // A civilian in play stands within `reach` of (x, y) in frame t.
    bool CivilianNear(double x, double y, int t, double reach) const {
        for (const Body& b : bodies_) {
            if (b.type == EnemyType::Civilian && b.Alive(t)) {
                const double dx = b.X(t) - x;
                const double dy = b.Y(t) - y;
                if (dx * dx + dy * dy < reach * reach) {
                    return true;
                }
            }
        }
        return false;
    }

  private:
    using Queue = std::priority_queue<Event, std::vector<Event>, std::greater<Event>>;

    // The walker as a path: at (x, y) after the walk of frame atFrame, in play from frame
    // `from`; it can be hit until it walks out of the entry box after having entered it.
    void Add(const Enemy& e, int atFrame, float x, float y, int from, bool entered) {
        Body b{};
        b.type = e.type;
        b.vx = e.vx;
        b.vy = e.vy;
        b.bx = x - b.vx * atFrame;
        b.by = y - b.vy * atFrame;
        b.from = from;
        b.doomed = kNever;
        b.until = kNever;
        b.seen = kNever;
        double tIn = 0.0;
        double tOut = 0.0;
        if (LineInBox(b.bx, b.by, b.vx, b.vy, -50, -50, 850, 650, tIn, tOut)) {
            const int first = std::max(from, now_ - 1);
            const int enters =
                entered ? first : std::max(first, static_cast<int>(std::floor(tIn)) + 1);
            if (entered || enters < tOut) {
                b.until = static_cast<int>(std::ceil(tOut)) - 1;
            }
        }
        if (LineInBox(b.bx, b.by, b.vx, b.vy, 0, 0, 800, 600, tIn, tOut)) {
            b.seen = std::max(from, static_cast<int>(std::floor(tIn)) + 1);
        }
        bodies_.push_back(b);
    }

    // The rings and hatchets already in flight, and whom they and their chains will take.
    void RunBaseline() {
        std::vector<int> killed(bodies_.size(), kNever);
        Queue queue;
        for (const Blast& blast : g_blasts) {
            if (blast.active != 1) {
                continue;
            }
            if (blast.kind == BlastKind::ThrownHatchet) {
                const double speed =
                    std::sqrt(double{blast.vx} * blast.vx + double{blast.vy} * blast.vy);
                if (speed <= 0.0) {
                    continue;
                }
                PushHatchet(queue, now_, blast.x, blast.y, blast.vx / speed, blast.vy / speed,
                            kHatchetUpdates - blast.age - 1);
            } else if (blast.age < kRingKillAge) {
                const double r2 =
                    blast.kind == BlastKind::LargeBlast ? kBombReachSquared : kRingReachSquared;
                PushRing(queue, now_ + (kRingKillAge - 1 - blast.age), blast.x, blast.y, r2);
            }
        }
        double worth = 0.0;
        Run(queue, killed, worth, false);
        for (size_t i = 0; i < bodies_.size(); ++i) {
            bodies_[i].doomed = killed[i];
        }
    }

    // A ring's kill test in frame t.
    void PushRing(Queue& q, int t, double x, double y, double r2) {
        Event e{};
        e.t = t;
        e.seq = seq_++;
        e.kind = 0;
        e.x = x;
        e.y = y;
        e.r2 = r2;
        q.push(e);
    }

    // A hatchet thrown from (x, y) along (dx, dy), first moved in throwFrame.
    void PushHatchet(Queue& q, int throwFrame, double x, double y, double dx, double dy, int kMax) {
        Event e{};
        e.kind = 1;
        e.seq = seq_++;
        e.x = x;
        e.y = y;
        e.dx = dx;
        e.dy = dy;
        e.throwFrame = throwFrame;
        e.kFrom = 0;
        e.kMax = kMax;
        e.t = throwFrame;
        q.push(e);
    }

    // What one kill is worth to the bot: a civilian costs more than any zombie brings.
    double KillWorth(const Body& b, bool urgency) const {
        if (b.type == EnemyType::Civilian) {
            return -kCivilianPenalty;
        }
        double worth = b.type == EnemyType::ArmoredZombie ? 2.0 : 1.0;
        if (urgency) {
            const double left = b.until - now_;
            const double hurry = std::clamp(1.0 - left / 240.0, 0.0, 1.0);
            worth += (b.type == EnemyType::ArmoredZombie ? 6.0 : 4.0) * hurry;
        }
        return worth;
    }

    // Body i dies in frame t: its ring, and its hatchet when it carries one.
    void Kill(int i, int t, std::vector<int>& killed, Queue& q, double& worth, bool urgency) {
        const Body& b = bodies_[i];
        killed[i] = t;
        worth += KillWorth(b, urgency);
        const double r2 = b.type == EnemyType::BombZombie ? kBombReachSquared : kRingReachSquared;
        PushRing(q, t + kRingDelay, b.X(t), b.Y(t), r2);
        if (b.type == EnemyType::HatchetZombie) {
            const double speed = std::sqrt(b.vx * b.vx + b.vy * b.vy);
            const double dx = speed > 0.0 ? b.vx / speed : 1.0;
            const double dy = speed > 0.0 ? b.vy / speed : 0.0;
            PushHatchet(q, t, b.X(t), b.Y(t), dx, dy, kHatchetUpdates - 1);
        }
    }

    // Body i is in play in frame t and nothing has killed it yet.
    bool Free(const std::vector<int>& killed, size_t i, int t) const {
        return bodies_[i].Alive(t) && killed[i] > t;
    }

    // Runs the events in frame order until no ring or hatchet is left; a civilian near the
    // edge of a ring counts as taken.
    void Run(Queue& q, std::vector<int>& killed, double& worth, bool urgency) {
        while (!q.empty()) {
            const Event e = q.top();
            q.pop();
            if (e.kind == 0) {
                for (size_t i = 0; i < bodies_.size(); ++i) {
                    if (!Free(killed, i, e.t)) {
                        continue;
                    }
                    const double dx = bodies_[i].X(e.t) - e.x;
                    const double dy = bodies_[i].Y(e.t) - e.y;
                    double r2 = e.r2;
                    if (bodies_[i].type == EnemyType::Civilian) {
                        const double r = std::sqrt(r2) + kCivilianMargin;
                        r2 = r * r;
                    }
                    if (dx * dx + dy * dy < r2) {
                        Kill(static_cast<int>(i), e.t, killed, q, worth, urgency);
                    }
                }
            } else {
                RunHatchet(e, q, killed, worth, urgency);
            }
        }
    }

    // A hatchet event either asks for its next hit to be found (kFrom from 0 up) or is that
    // hit (kFrom -1): every free walker within reach then dies; kills scheduled since the
    // hit was planned may have left nobody, and the flight goes on.
    void RunHatchet(const Event& e, Queue& q, std::vector<int>& killed, double& worth,
                    bool urgency) {
        if (e.kFrom >= 0) {
            PlanHatchet(e, q, killed);
            return;
        }
        const int k = e.t - e.throwFrame;
        const double hx = e.x + kHatchetSpeed * e.dx * (k + 1);
        const double hy = e.y + kHatchetSpeed * e.dy * (k + 1);
        bool hit = false;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            if (!Free(killed, i, e.t)) {
                continue;
            }
            const double dx = bodies_[i].X(e.t) - hx;
            const double dy = bodies_[i].Y(e.t) - hy;
            if (dx * dx + dy * dy < kHatchetReachSquared) {
                hit = true;
                Kill(static_cast<int>(i), e.t, killed, q, worth, urgency);
            }
        }
        if (!hit) {
            Event next = e;
            next.kFrom = k + 1;
            PlanHatchet(next, q, killed);
        }
    }

    // Finds the first update from e.kFrom in which the hatchet meets a free walker and
    // queues the test for that frame.
    void PlanHatchet(const Event& e, Queue& q, const std::vector<int>& killed) {
        int best = kNever;
        const double ex = kHatchetSpeed * e.dx;
        const double ey = kHatchetSpeed * e.dy;
        const int t0 = e.throwFrame;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            const Body& b = bodies_[i];
            // Relative position at update k: c + w k.
            const double cx = b.bx + b.vx * t0 - e.x - ex;
            const double cy = b.by + b.vy * t0 - e.y - ey;
            const double wx = b.vx - ex;
            const double wy = b.vy - ey;
            const double a = wx * wx + wy * wy;
            const double bb = 2.0 * (cx * wx + cy * wy);
            const double c = cx * cx + cy * cy - kHatchetReachSquared;
            const double disc = bb * bb - 4.0 * a * c;
            if (a <= 0.0 || disc <= 0.0) {
                continue;
            }
            const double root = std::sqrt(disc);
            const double k1 = (-bb - root) / (2.0 * a);
            const double k2 = (-bb + root) / (2.0 * a);
            int lo = std::max({e.kFrom, static_cast<int>(std::floor(k1)) + 1, b.from - t0});
            const int dead = std::min(b.doomed, killed[i]);
            int hi = std::min(
                {e.kMax, static_cast<int>(std::ceil(k2)) - 1, b.until - t0, dead - 1 - t0});
            if (lo <= hi && lo < best) {
                best = lo;
            }
        }
        if (best == kNever) {
            return;
        }
        Event hit = e;
        hit.kFrom = -1;
        hit.t = t0 + best;
        hit.seq = seq_++;
        q.push(hit);
    }

    int now_;
    int seq_ = 0;
    std::vector<Body> bodies_;
};

// Worth of the spark chains tried in one choice, by spark and frame: the same spark at the
// same frame serves every candidate.
struct SparkChain {
    double worth = 0.0;
    std::vector<int> killed;
};
using SparkChains = std::map<std::pair<int, int>, SparkChain>;

// Whether the shot at `body` pays to be held: a much larger chain that takes it comes a little
// later, from the same zombie or from a bomb or hatchet zombie close by.
bool BetterLater(Model& model, int body, int clickFrame, SparkChains& sparkChains) {
    constexpr int kLaterSteps[] = {12, 25, 45, 70, 100, 140, 190, 250, 330, 430, 550};
    constexpr double kSparkReach = 300.0; // px
    constexpr size_t kSparksTried = 3;
    const std::vector<Body>& bodies = model.bodies();
    const Body& b = bodies[static_cast<size_t>(body)];
    const double now = model.Worth(body, clickFrame, false);
    const double better = now + std::max(1.5, 0.15 * now);

    std::vector<std::pair<double, int>> near;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Body& o = bodies[i];
        if (static_cast<int>(i) == body || o.doomed != kNever ||
            (o.type != EnemyType::BombZombie && o.type != EnemyType::HatchetZombie)) {
            continue;
        }
        const int t = std::max(clickFrame, o.from);
        const double dx = o.X(t) - b.X(t);
        const double dy = o.Y(t) - b.Y(t);
        if (dx * dx + dy * dy < kSparkReach * kSparkReach) {
            near.push_back({dx * dx + dy * dy, static_cast<int>(i)});
        }
    }
    std::sort(near.begin(), near.end());
    if (near.size() > kSparksTried) {
        near.resize(kSparksTried);
    }

    for (int step : kLaterSteps) {
        const int t = clickFrame + step;
        if (t > b.until - 30) {
            return false; // no waiting for a zombie about to walk out
        }
        if (model.Shootable(body, t) && model.Worth(body, t, false) >= better) {
            return true;
        }
        for (const auto& spark : near) {
            const int o = spark.second;
            if (!model.Shootable(o, t)) {
                continue;
            }
            auto found = sparkChains.find({o, t});
            if (found == sparkChains.end()) {
                SparkChain chain;
                chain.worth = model.Worth(o, t, false, &chain.killed);
                found = sparkChains.emplace(std::make_pair(o, t), std::move(chain)).first;
            }
            if (found->second.worth >= better &&
                found->second.killed[static_cast<size_t>(body)] != kNever) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The bot.

// The zombie to click in clickFrame: the best chain among those in sight and clear of
// civilians whose shot does not pay to be held; false when nothing is worth a shot now.
bool Bot::Choose(int clickFrame, float& x, float& y) {
    constexpr size_t kHoldChecks = 6; // candidates, best first, that may be held back
    Model model(g_stageFrame);
    const std::vector<Body>& bodies = model.bodies();
    struct Candidate {
        int body;
        double worth;
        float x, y;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const int body = static_cast<int>(i);
        if (bodies[i].doomed != kNever || !model.Shootable(body, clickFrame)) {
            continue;
        }
        // The cursor stands on whole pixels.
        const float px = std::round(static_cast<float>(bodies[i].X(clickFrame)));
        const float py = std::round(static_cast<float>(bodies[i].Y(clickFrame)));
        candidates.push_back({body, model.Worth(body, clickFrame, true), px, py});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.worth > b.worth; });

    SparkChains sparkChains;
    for (size_t n = 0; n < candidates.size() && n < kHoldChecks; ++n) {
        const Candidate& c = candidates[n];
        if (c.worth <= 0.5) {
            break;
        }
        if (BetterLater(model, c.body, clickFrame, sparkChains)) {
            continue;
        }
        x = c.x;
        y = c.y;
        if (std::getenv("ZC_BOT_TRACE") != nullptr) {
            std::printf("TRACE frame %d click (%.0f, %.0f) type %d worth %.1f of %zu\n", clickFrame,
                        c.x, c.y, bodies[static_cast<size_t>(c.body)].type, c.worth,
                        candidates.size());
        }
        return true;
    }
    return false;
}

// This frame's sample: the click a frame after the cursor was put on the target, then at
// least kClickInterval frames to the next; between clicks the cursor rests.
Sample Bot::NextSample() {
    Sample s = last_;
    s.left = false;
    if (g_modeEnter == 1) {
        last_ = s;
        return s; // the stage is loaded inside this frame's update
    }
    const int frame = g_stageFrame;
    if (aimed_ == 1) {
        aimed_ = 0;
        s.left = true;
        lastClick_ = frame;
        ++clicks_;
    } else if (frame + 1 - lastClick_ >= kClickInterval && frame >= nextLook_) {
        float x = 0.0f;
        float y = 0.0f;
        if (Choose(frame + 1, x, y)) {
            s.x = static_cast<int>(x);
            s.y = static_cast<int>(y);
            aimed_ = 1;
        } else {
            nextLook_ = frame + kLookInterval;
        }
    }
    last_ = s;
    return s;
}

// ---------------------------------------------------------------------------------------
// The chain tracker.

// What was in play and in flight before the update, to be told from what is after it.
void ChainTracker::BeforeFrame(bool click, float x, float y) {
    click_ = click;
    clickX_ = x;
    clickY_ = y;
    frame_ = g_stageFrame;
    if (click) {
        clickId_ = static_cast<int>(chainOfClick_.size());
        chainOfClick_.push_back(0);
    }
    before_.clear();
    spawning_.clear();
    // In the frame that loads the stage, whatever is still in play belongs to the stage left.
    const bool loading = g_modeEnter == 1;
    for (const Enemy& e : g_enemies) {
        if (!loading && e.active == 1 && e.spawnFrame >= kTagBase) {
            before_.push_back({e.spawnFrame, e.type, e.entered, e.x, e.y, e.vx, e.vy});
        } else if (!loading && e.pending == 1 && e.spawnFrame == frame_) {
            spawning_.push_back({0, e.type, 0, e.x, e.y, e.vx, e.vy});
        }
    }
    for (int b = 0; b < kBlastSlots; ++b) {
        const Blast& blast = g_blasts[b];
        blastsBefore_[b] = {blast.active, blast.kind, blast.age, blast.x,
                            blast.y,      blast.vx,   blast.vy};
    }
}

// The click a victim of this frame traces back to, through the ring at its 5th update that
// reached it, the hatchet that was spent on it, or a hatchet thrown and spent within this
// frame; -1 while none of them is known.
int ChainTracker::RootOfKill(const Victim& v, const std::vector<Victim>& victims,
                             const bool* fresh) const {
    for (int b = 0; b < kBlastSlots; ++b) {
        const Blast& blast = g_blasts[b];
        if (blast.active == 1 && !fresh[b] && blast.kind != BlastKind::ThrownHatchet &&
            blast.age == kRingKillAge) {
            const float reach =
                blast.kind == BlastKind::LargeBlast ? kBombReachSquared : kRingReachSquared;
            if (Squared(blast.x - v.x, blast.y - v.y) < reach) {
                return blastRoot_[b];
            }
        }
    }
    // Hatchets that were flying and were spent on a kill in this frame.
    for (int b = 0; b < kBlastSlots; ++b) {
        const BlastCopy& was = blastsBefore_[b];
        if (was.active == 1 && was.kind == BlastKind::ThrownHatchet && fresh[b + kBlastSlots]) {
            const float hx = was.x + was.vx;
            const float hy = was.y + was.vy;
            if (Squared(hx - v.x, hy - v.y) < kHatchetReachSquared) {
                return blastRootBefore_[b];
            }
        }
    }
    // Hatchets thrown and spent within this frame.
    for (const Victim& thrower : victims) {
        if (thrower.type != EnemyType::HatchetZombie || thrower.root < 0 || &thrower == &v) {
            continue;
        }
        const float heading =
            static_cast<float>(std::atan2(double{thrower.vy}, double{thrower.vx}));
        const float hx = thrower.x + static_cast<float>(std::cos(double{heading}) * kHatchetSpeed);
        const float hy = thrower.y + static_cast<float>(std::sin(double{heading}) * kHatchetSpeed);
        if (Squared(hx - v.x, hy - v.y) < kHatchetReachSquared) {
            return thrower.root;
        }
    }
    return -1;
}

// The frame's victims and escapes, each new blast given the click of the kill that made it,
// and each victim counted to its click's chain.
void ChainTracker::AfterFrame() {
    std::vector<Victim> victims;
    std::vector<int32_t> aliveTags;
    for (const Enemy& e : g_enemies) {
        if (e.active == 1 && e.spawnFrame >= kTagBase) {
            aliveTags.push_back(e.spawnFrame);
        }
    }
    std::sort(aliveTags.begin(), aliveTags.end());
    for (const Tracked& t : before_) {
        if (std::binary_search(aliveTags.begin(), aliveTags.end(), t.tag)) {
            continue;
        }
        const float x = t.x + t.vx;
        const float y = t.y + t.vy;
        if (t.entered == 1 && !InsideEntryBox(x, y)) {
            (IsZombie(t.type) ? escapes_ : civiliansLeft_) += 1;
            if (std::getenv("ZC_BOT_TRACE") != nullptr && IsZombie(t.type)) {
                std::printf("TRACE frame %d escape type %d at (%.0f, %.0f)\n", frame_, t.type, x,
                            y);
            }
            continue;
        }
        victims.push_back({t.type, x, y, t.vx, t.vy});
    }
    // Walkers that came into play and died in the same frame: their records are free again
    // and still carry the spawn frame.
    std::vector<bool> matched(spawning_.size(), false);
    for (const Enemy& e : g_enemies) {
        if (e.active != 0 || e.pending != 0 || e.spawnFrame != frame_) {
            continue;
        }
        for (size_t i = 0; i < spawning_.size(); ++i) {
            const Tracked& s = spawning_[i];
            if (!matched[i] && s.type == e.type && s.vx == e.vx && s.vy == e.vy &&
                s.x + s.vx == e.x && s.y + s.vy == e.y) {
                matched[i] = true;
                victims.push_back({e.type, e.x, e.y, e.vx, e.vy});
                break;
            }
        }
    }

    // fresh[b]: slot b holds a blast made in this frame; fresh[100 + b]: what slot b held
    // before is gone.
    bool fresh[2 * kBlastSlots] = {};
    for (int b = 0; b < kBlastSlots; ++b) {
        const Blast& now = g_blasts[b];
        const BlastCopy& was = blastsBefore_[b];
        const bool same = was.active == 1 && now.active == 1 && now.kind == was.kind &&
                          now.age == was.age + 1 && now.x == was.x + was.vx &&
                          now.y == was.y + was.vy;
        fresh[b] = now.active == 1 && !same;
        fresh[kBlastSlots + b] = was.active == 1 && !same;
        blastRootBefore_[b] = blastRoot_[b];
        if (fresh[b]) {
            blastRoot_[b] = -2; // not known yet
        }
    }

    bool clickUsed = false;
    for (bool changed = true; changed;) {
        changed = false;
        for (Victim& v : victims) {
            if (v.root >= 0) {
                continue;
            }
            int root = RootOfKill(v, victims, fresh);
            if (root < 0 && click_ && !clickUsed &&
                (Clickable(v.type) || v.type == EnemyType::Civilian) &&
                Squared(v.x - clickX_, v.y - clickY_) < kClickReachSquared) {
                root = clickId_;
                clickUsed = true;
                civiliansShot_ += v.type == EnemyType::Civilian ? 1 : 0;
            }
            if (root >= 0) {
                v.root = root;
                changed = true;
            }
        }
        for (int b = 0; b < kBlastSlots; ++b) {
            if (!fresh[b] || blastRoot_[b] != -2) {
                continue;
            }
            const Blast& blast = g_blasts[b];
            for (const Victim& v : victims) {
                if (v.root < 0) {
                    continue;
                }
                bool made = false;
                if (blast.kind == BlastKind::ThrownHatchet) {
                    made = v.type == EnemyType::HatchetZombie &&
                           Squared(blast.x - blast.vx * blast.age - v.x,
                                   blast.y - blast.vy * blast.age - v.y) < 1.0f;
                } else {
                    made = blast.x == v.x && blast.y == v.y;
                }
                if (made) {
                    blastRoot_[b] = v.root;
                    changed = true;
                    break;
                }
            }
        }
    }

    for (const Victim& v : victims) {
        ++kills_;
        civilians_ += v.type == EnemyType::Civilian ? 1 : 0;
        if (v.root >= 0 && v.root < static_cast<int>(chainOfClick_.size())) {
            largest_ = std::max(largest_, ++chainOfClick_[v.root]);
        }
    }
    TagNewWalkers();
}

// Walkers that came into play in this frame get a tag of their own.
void ChainTracker::TagNewWalkers() {
    for (Enemy& e : g_enemies) {
        if (e.active == 1 && e.spawnFrame < kTagBase) {
            e.spawnFrame = kTagBase + nextTag_++;
        }
    }
}

// ---------------------------------------------------------------------------------------

bool InsideEntryBox(float x, float y) {
    return -50.0f < x && x < 850.0f && -50.0f < y && y < 650.0f;
}

// The repository's copy, the one the game folder gets.
std::string StagePath(int stage) {
    char name[64];
    std::snprintf(name, sizeof name, "/stage/stage_%02d.dat", stage);
    return TestPaths::AssetsDir() + name;
}

// The repository's floor table.
std::string FloorPath() {
    return TestPaths::AssetsDir() + "/stage/floor.dat";
}

// What the stage select leaves for the play screen when it starts a stage.
StagePlayer::StagePlayer(int stage) {
    result_.stage = stage;
    g_selectedStage = stage - 1;
    g_stageFrame = 0;
    g_modeEnter = 1;
    g_paused = 0;
    g_mode = GameMode::Play;
    g_nextMode = GameMode::Play;
    g_cursorScale = 1.0f;
}

// The stage is cleared or lost.
bool StagePlayer::done() const {
    // Before its first frame the outcome flags are still the last stage's.
    return result_.frames > 0 && (g_cleared == 1 || g_gameOver == 1);
}

// One frame through UpdatePlay alone.
void StagePlayer::Frame() {
    const Sample s = bot_.NextSample();
    // The frame driver's sample: the previous one becomes the position every hit uses.
    play_test::Sample(s.x, s.y, s.left, false);
    const bool loading = g_modeEnter == 1;
    tracker_.BeforeFrame(LeftClicked(), g_mouseXf, g_mouseYf);
    UpdatePlay();
    g_mode = g_nextMode;
    Finish(loading);
}

// One whole frame of state 1.
void StagePlayer::DriverFrame(State& mainLoop) {
    const Sample s = bot_.NextSample();
    LunaTest::SetMousePosition(s.x, s.y);
    LunaTest::SetMouseButton(0, s.left);
    LunaTest::SetMouseButton(1, false);
    const bool loading = g_modeEnter == 1;
    // The driver takes this sample in Execute; the click is seen against the last one.
    tracker_.BeforeFrame(g_mouse.left == 0 && s.left, static_cast<float>(g_mouse.x),
                         static_cast<float>(g_mouse.y));
    mainLoop.Execute();
    Finish(loading);
}

// The frame's bookkeeping: the walkers the stage loaded, the tracker, the hearts after a miss.
void StagePlayer::Finish(bool loading) {
    if (loading) {
        for (const Enemy& e : g_enemies) {
            result_.walkers += (e.pending == 1 || e.active == 1) ? 1 : 0;
        }
    }
    tracker_.AfterFrame();
    ++result_.frames;
    if (!loading && g_misses > missesSeen_) {
        missesSeen_ = g_misses;
        if (result_.lowestAfterMiss < 0 || g_heartCount < result_.lowestAfterMiss) {
            result_.lowestAfterMiss = g_heartCount;
        }
    }
}

// The play so far, with the outcome as the game holds it.
Result StagePlayer::result() const {
    Result r = result_;
    r.cleared = g_cleared == 1;
    r.lost = g_gameOver == 1;
    r.misses = g_misses;
    r.rating = r.cleared ? g_clearRating : 0;
    r.hearts = g_heartCount;
    r.clicks = bot_.clicks();
    r.kills = tracker_.kills();
    r.civiliansKilled = tracker_.civiliansKilled();
    r.escapes = tracker_.escapes();
    r.civiliansLeft = tracker_.civiliansLeft();
    r.civiliansShot = tracker_.civiliansShot();
    r.largestChain = tracker_.largestChain();
    return r;
}

// A whole play of one stage.
Result PlayStage(int stage, int maxFrames) {
    StagePlayer player(stage);
    while (player.result().frames < maxFrames && !player.done()) {
        player.Frame();
    }
    return player.result();
}

// The heading of the results table.
std::string ResultHeading() {
    char line[200];
    std::snprintf(line, sizeof line, "%-5s %-20s %5s %7s %-7s %6s %7s %9s %6s %6s %6s %6s %6s %7s",
                  "stage", "name", "floor", "walkers", "result", "misses", "escaped", "civilians",
                  "rating", "spare", "chain", "clicks", "frames", "seconds");
    return line;
}

// One row of the results table.
std::string ResultLine(const Result& r, const std::string& name, int floor) {
    // Spare: the fewest hearts left right after a miss, "-" without a miss.
    const std::string spare = r.lowestAfterMiss < 0 ? "-" : std::to_string(r.lowestAfterMiss);
    char line[200];
    std::snprintf(
        line, sizeof line, "%-5d %-20s %5d %7d %-7s %6d %7d %9d %6d %6s %6d %6d %6d %7.1f", r.stage,
        name.c_str(), floor, r.walkers, r.cleared ? "cleared" : (r.lost ? "lost" : "running"),
        r.misses, r.escapes, r.civiliansKilled, r.rating, spare.c_str(), r.largestChain, r.clicks,
        r.frames, r.frames / 60.0);
    return line;
}

// The names table of the images tool: number, floor type, name, mood; "#" lines are notes.
std::vector<StageTitle> StageTitles() {
    std::vector<StageTitle> titles;
    std::ifstream in(TestPaths::SourceDir() + "/tools/images/stage_names.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string number;
        std::string floor;
        StageTitle t;
        if (std::getline(fields, number, '\t') && std::getline(fields, floor, '\t') &&
            std::getline(fields, t.name, '\t')) {
            t.floor = std::atoi(floor.c_str());
            titles.push_back(t);
        }
    }
    return titles;
}

} // namespace stage_bot
