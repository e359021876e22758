// Luna's sound module: sound objects, the command queue run by Luna's own sound thread and
// the audio device object that the music module plays through; the packs are read in
// sound_pack.cpp.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <new>
#include <thread>

#include "luna_internal.h"
#include "luna_test.h"
#include "sound_internal.h"

// What LunaSound hands to the sound thread; friend of CSound.
struct LunaSoundAccess {
    static CSound* Make(CSound::Voice* voice) {
        CSound* sound = new CSound();
        sound->voice_ = voice;
        return sound;
    }
    static CSound::Voice* VoiceOf(CSound* sound) { return sound->voice_; }
};

namespace {

enum class CommandKind { Load, Volume, Play, Stop, LoopPoint, Pause, Free };

struct Command {
    CommandKind kind;
    CSound::Voice* voice;
    float a = 0.0f; // volume percent; loop start (seconds)
    float b = 0.0f; // loop end (seconds)
    int loop = 0;
};

// The audio device object: streams go straight to the mixer.
class LunaAudioDevice : public IDirectSound8 {
  public:
    int SampleRate() override { return kLunaSampleRate; }
    bool AddStream(AudioStream* stream) override { return LunaGetMixer().AddStream(stream); }
    void RemoveStream(AudioStream* stream) override { LunaGetMixer().RemoveStream(stream); }
    void Trace(const char* event) override {
        if (LunaTest::Tracing()) {
            LunaTest::RecordEvent(event != nullptr ? event : "");
        }
    }
};

LunaAudioDevice g_audioDevice;
bool g_started = false;
bool g_headlessSound = false;
bool g_deviceOpen = false;
LunaWavWriter g_writer;

std::mutex g_queueLock;
std::condition_variable g_queueChanged;

// The command queue: a ring that only grows, so that a steady stream of play requests
// allocates nothing.
class CommandRing {
  public:
    bool empty() const { return count_ == 0; }
    void clear() { head_ = count_ = 0; }
    void push_back(const Command& command) {
        if (count_ == slots_.size()) {
            std::vector<Command> grown;
            grown.reserve(slots_.empty() ? 256 : slots_.size() * 2);
            for (size_t i = 0; i < count_; ++i) {
                grown.push_back(slots_[(head_ + i) % slots_.size()]);
            }
            grown.resize(grown.capacity(), Command{CommandKind::Stop, nullptr});
            slots_.swap(grown);
            head_ = 0;
        }
        slots_[(head_ + count_) % slots_.size()] = command;
        ++count_;
    }
    Command pop_front() {
        Command command = slots_[head_];
        head_ = (head_ + 1) % slots_.size();
        --count_;
        return command;
    }

  private:
    std::vector<Command> slots_;
    size_t head_ = 0;
    size_t count_ = 0;
};

CommandRing g_queue;
size_t g_unfinished = 0; // queued plus the one running
bool g_quit = false;
std::thread g_thread;

std::vector<int16_t> g_frameBlock;

// The event's text is made only while the trace records: the executable records nothing,
// and a play request of its game then allocates nothing for it.
template <typename MakeEvent> void Trace(MakeEvent makeEvent) {
    if (LunaTest::Tracing()) {
        LunaTest::RecordEvent(makeEvent());
    }
}

// "%g" keeps whole percents whole: "se volume aug 70".
std::string Percent(float percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", percent);
    return text;
}

void Queue(const Command& command) {
    {
        std::lock_guard<std::mutex> lock(g_queueLock);
        g_queue.push_back(command);
        ++g_unfinished;
    }
    g_queueChanged.notify_all();
}

// A loop point in frames; beyond any sound's end, a huge or odd value is held to this.
constexpr double kLongestLoopPoint = 1e12; // frames

size_t SecondsToFrames(float seconds) {
    if (!(seconds > 0.0f)) {
        return 0;
    }
    double frames = std::floor(static_cast<double>(seconds) * kLunaSampleRate);
    return static_cast<size_t>(frames < kLongestLoopPoint ? frames : kLongestLoopPoint);
}

// The file is read outside the mixer's lock; only the finished samples are handed over.
void RunLoad(CSound::Voice* voice) {
    std::vector<int16_t> samples;
    std::string error;
    if (!LunaReadSoundPack(voice->pack, voice->name, &samples, &error)) {
        Luna::Log("LunaSound: cannot load \"%s\" from %s: %s\n", voice->name.c_str(),
                  voice->pack.c_str(), error.c_str());
        return;
    }
    LunaMixer& mixer = LunaGetMixer();
    // Into the mixer's list before it counts as loaded: a list that cannot grow leaves the
    // sound silent rather than half made.
    mixer.AddVoice(voice);
    std::lock_guard<std::mutex> lock(mixer.mutex);
    voice->samples.swap(samples);
    voice->loaded = true;
    voice->playing = false;
    voice->position = 0;
}

// One command on the sound thread. Commands on a sound that never loaded do nothing.
void Run(const Command& command) {
    CSound::Voice* voice = command.voice;
    if (command.kind == CommandKind::Load) {
        RunLoad(voice);
        return;
    }
    LunaMixer& mixer = LunaGetMixer();
    if (command.kind == CommandKind::Free) {
        mixer.RemoveVoice(voice);
        delete voice;
        return;
    }
    std::lock_guard<std::mutex> lock(mixer.mutex);
    switch (command.kind) {
    case CommandKind::Volume: {
        float percent = std::clamp(command.a, 0.0f, 100.0f);
        voice->gain = static_cast<int32_t>(std::lround(percent / 100.0f * 65536.0f));
        break;
    }
    case CommandKind::Play:
        if (voice->loaded) {
            // from the start, also when it is still sounding
            voice->position = 0;
            voice->playing = true;
            voice->paused = false;
            voice->looping = command.loop != 0;
        }
        break;
    case CommandKind::Stop:
        voice->playing = false;
        voice->paused = false;
        voice->position = 0;
        break;
    case CommandKind::LoopPoint:
        voice->loopStart = SecondsToFrames(command.a);
        voice->loopEnd = SecondsToFrames(command.b);
        break;
    case CommandKind::Pause:
        if (voice->playing) {
            voice->paused = !voice->paused;
        }
        break;
    default:
        break;
    }
}

// Luna's sound thread: commands in the order queued, until the queue is empty at the end.
void SoundThread() {
    std::unique_lock<std::mutex> lock(g_queueLock);
    for (;;) {
        g_queueChanged.wait(lock, [] { return g_quit || !g_queue.empty(); });
        if (g_queue.empty()) {
            return; // quitting, and nothing left to run
        }
        Command command = g_queue.pop_front();
        lock.unlock();
        try {
            Run(command);
        } catch (const std::bad_alloc&) {
            // An exception leaving this thread would end the game: the command is dropped.
            Luna::Log("LunaSound: out of memory, a sound command dropped\n");
        }
        lock.lock();
        --g_unfinished;
        g_queueChanged.notify_all();
    }
}

bool Usable(CSound* sound) {
    return sound != nullptr && LunaSoundAccess::VoiceOf(sound);
}

} // namespace

CSound::CSound() {}

// The voice is freed by the sound thread after every command queued before; once the
// module has stopped nothing else can touch it.
CSound::~CSound() {
    if (voice_ == nullptr) {
        return;
    }
    Trace([this] { return "se release " + voice_->name; });
    if (g_started) {
        Queue({CommandKind::Free, voice_});
    } else {
        delete voice_;
    }
    voice_ = nullptr;
}

namespace LunaSound {

// The object exists at once; the sound thread reads its entry later.
CSound* Load(const char* pack, const char* name) {
    if (!g_started || pack == nullptr || name == nullptr) {
        return nullptr;
    }
    auto* voice = new CSound::Voice();
    voice->pack = pack;
    voice->name = name;
    CSound* sound = LunaSoundAccess::Make(voice);
    Trace([name] { return std::string("se load ") + name; });
    Queue({CommandKind::Load, voice});
    return sound;
}

void SetVolume(CSound* sound, float percent) {
    if (!Usable(sound)) {
        return;
    }
    CSound::Voice* voice = LunaSoundAccess::VoiceOf(sound);
    Trace([&] { return "se volume " + voice->name + " " + Percent(percent); });
    if (g_started) {
        Queue({CommandKind::Volume, voice, percent});
    }
}

void Play(CSound* sound, int loop) {
    if (!Usable(sound)) {
        return;
    }
    CSound::Voice* voice = LunaSoundAccess::VoiceOf(sound);
    Trace([&] { return "se play " + voice->name + " " + std::to_string(loop); });
    if (g_started) {
        Command command{CommandKind::Play, voice};
        command.loop = loop;
        Queue(command);
    }
}

void Stop(CSound* sound) {
    if (!Usable(sound)) {
        return;
    }
    CSound::Voice* voice = LunaSoundAccess::VoiceOf(sound);
    Trace([voice] { return "se stop " + voice->name; });
    if (g_started) {
        Queue({CommandKind::Stop, voice});
    }
}

void WaitCommand() {
    std::unique_lock<std::mutex> lock(g_queueLock);
    g_queueChanged.wait(lock, [] { return g_unfinished == 0; });
}

void SetLoopPoint(CSound* sound, float start, float end) {
    if (Usable(sound) && g_started) {
        Queue({CommandKind::LoopPoint, LunaSoundAccess::VoiceOf(sound), start, end});
    }
}

void Pause(CSound* sound) {
    if (Usable(sound) && g_started) {
        Queue({CommandKind::Pause, LunaSoundAccess::VoiceOf(sound)});
    }
}

// 1 while the sound is heard, as far as the commands run so far go.
int IsPlay(CSound* sound) {
    if (!Usable(sound)) {
        return 0;
    }
    LunaMixer& mixer = LunaGetMixer();
    std::lock_guard<std::mutex> lock(mixer.mutex);
    const CSound::Voice* voice = LunaSoundAccess::VoiceOf(sound);
    return voice->playing && !voice->paused ? 1 : 0;
}

IDirectSound8* GetDirectSound() {
    return g_started ? &g_audioDevice : nullptr;
}

} // namespace LunaSound

// Headless there is no device: LunaSoundAdvanceFrame mixes one frame at a time instead.
bool LunaSoundStartup(bool headless) {
    if (g_started) {
        return g_headlessSound || g_deviceOpen;
    }
    g_headlessSound = headless;
    const std::string& audioOut = LunaGetOptions().audioOut;
    if (!audioOut.empty() && !g_writer.Open(audioOut)) {
        Luna::Log("LunaSound: cannot write %s\n", audioOut.c_str());
    }
    {
        std::lock_guard<std::mutex> lock(g_queueLock);
        g_quit = false;
        g_unfinished = 0;
        g_queue.clear();
    }
    g_thread = std::thread(SoundThread);
    g_started = true;
    if (!headless) {
        g_deviceOpen = LunaAudioDeviceOpen(g_writer.IsOpen() ? &g_writer : nullptr);
    }
    return headless || g_deviceOpen;
}

// Runs what is still queued, then stops the thread and the device. Objects still alive
// keep their voices; they are freed with the objects.
void LunaSoundShutdown() {
    if (!g_started) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(g_queueLock);
        g_quit = true;
    }
    g_queueChanged.notify_all();
    g_thread.join();
    if (g_deviceOpen) {
        LunaAudioDeviceClose();
        g_deviceOpen = false;
    }
    LunaGetMixer().Clear();
    g_writer.Close();
    g_started = false;
}

void LunaSoundAdvanceFrame() {
    if (!g_started || !g_headlessSound) {
        return;
    }
    LunaSound::WaitCommand();
    g_frameBlock.resize(kLunaHeadlessFramesPerFrame * kLunaChannels);
    LunaGetMixer().Mix(g_frameBlock.data(), kLunaHeadlessFramesPerFrame);
    g_writer.Write(g_frameBlock.data(), kLunaHeadlessFramesPerFrame);
}
