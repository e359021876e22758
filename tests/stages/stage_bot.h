// A bot that plays a stage through the game's own play code as a quick human would: it
// moves the cursor onto the zombie it judges best, clicks a frame later, and waits at least
// kClickInterval frames between clicks. It predicts where the chain of each possible shot
// runs (rings, bomb rings, hatchets), never clicks within reach of a civilian, steers clear
// of chains that would take civilians, hurries for zombies about to escape, and holds a
// shot back when the same zombie will set off a much larger chain a little later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class State;

namespace stage_bot {

constexpr int kClickInterval = 10;      // frames from one click to the next at the least
constexpr int kLookInterval = 4;        // frames between two looks that found nothing to shoot
constexpr float kCivilianSpare = 28.0f; // px: no click this close to a civilian

// One frame's mouse sample, as the frame driver would take it from the device.
struct Sample {
    int x = 400;
    int y = 300;
    bool left = false;
};

// What one play of a stage came to.
struct Result {
    int stage = 0; // 1 to 53
    int walkers = 0;
    bool cleared = false;
    bool lost = false;
    int misses = 0;
    int rating = 0;           // 1 to 3 when cleared
    int hearts = 0;           // left at the end
    int lowestAfterMiss = -1; // the fewest hearts left right after a miss, -1 without one
    int clicks = 0;
    int kills = 0;
    int civiliansKilled = 0;
    int escapes = 0;       // zombies that walked out
    int civiliansLeft = 0; // civilians that walked out unharmed
    int civiliansShot = 0; // civilians a click itself killed
    int largestChain = 0;  // most kills that trace back to one click
    int frames = 0;        // frames until the stage was cleared or lost
};

// Follows every walker and blast of the stage from frame to frame and traces each kill back
// to the click whose chain it belongs to. Walkers in play are told apart by a tag written
// into their spawn frame, which the game reads only while a walker is still waiting.
class ChainTracker {
  public:
    // Call just before a frame's update; click is true when this frame's sample clicks,
    // at the previous sample's position (x, y).
    void BeforeFrame(bool click, float x, float y);
    // Call just after the frame's update.
    void AfterFrame();

    int largestChain() const { return largest_; }
    int kills() const { return kills_; }
    int civiliansKilled() const { return civilians_; }
    int escapes() const { return escapes_; }
    int civiliansLeft() const { return civiliansLeft_; }
    int civiliansShot() const { return civiliansShot_; }

  private:
    struct Tracked {
        int32_t tag;
        int32_t type;
        int32_t entered;
        float x, y, vx, vy;
    };
    struct Victim {
        int32_t type;
        float x, y, vx, vy;
        int root = -1;
    };
    struct BlastCopy {
        int32_t active, kind, age;
        float x, y, vx, vy;
    };

    void TagNewWalkers();
    int RootOfKill(const Victim& v, const std::vector<Victim>& victims, const bool* fresh) const;

    std::vector<Tracked> before_;
    std::vector<Tracked> spawning_;
    BlastCopy blastsBefore_[100] = {};
    int blastRoot_[100] = {};
    int blastRootBefore_[100] = {};
    bool click_ = false;
    float clickX_ = 0.0f;
    float clickY_ = 0.0f;
    int clickId_ = -1;
    int nextTag_ = 0;
    int32_t frame_ = 0;
    std::vector<int> chainOfClick_;
    int largest_ = 0;
    int kills_ = 0;
    int civilians_ = 0;
    int escapes_ = 0;
    int civiliansLeft_ = 0;
    int civiliansShot_ = 0;
};

// The bot itself: asked once per frame, before the frame's update, for that frame's sample.
class Bot {
  public:
    Sample NextSample();
    int clicks() const { return clicks_; }

  private:
    bool Choose(int clickFrame, float& x, float& y);

    Sample last_;
    int aimed_ = 0;         // 1: the cursor is on the target, the click comes next frame
    int lastClick_ = -1000; // stage frame of the last click
    int nextLook_ = 0;      // no new choice before this stage frame
    int clicks_ = 0;
};

// One play of a stage by the bot, frame by frame, from the frame after the stage select chose
// it. The working directory must be a game folder that holds the stage files.
class StagePlayer {
  public:
    explicit StagePlayer(int stage);
    // One frame through the play update alone, the bot's sample taken as the frame driver
    // takes it.
    void Frame();
    // One whole frame of the frame driver (state 1: sample, update, drawing), the bot's
    // sample given to the platform's mouse.
    void DriverFrame(State& mainLoop);
    bool done() const; // cleared or lost
    Result result() const;

  private:
    void Finish(bool loading);

    Bot bot_;
    ChainTracker tracker_;
    Result result_;
    int missesSeen_ = 0;
};

// The game's entry box, strict on every edge: a walker comes into the field when it first
// stands inside and escapes when it stands outside again.
bool InsideEntryBox(float x, float y);

// The stage file of stage number 1 to 53 in the repository's assets.
std::string StagePath(int stage);
std::string FloorPath();

// Plays stage number 1 to 53 through the play update until it is cleared or lost (or
// maxFrames have run).
Result PlayStage(int stage, int maxFrames);

// One line of the results table, and its heading.
std::string ResultLine(const Result& r, const std::string& name, int floor);
std::string ResultHeading();

// The stage names and floor types of the stage-title picture (tools/images), 53 entries.
struct StageTitle {
    std::string name;
    int floor = -1;
};
std::vector<StageTitle> StageTitles();

} // namespace stage_bot
