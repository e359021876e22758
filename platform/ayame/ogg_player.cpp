// The music player: streams one Ogg Vorbis range through the shared audio device.
#include "platform/ayame/ogg_player.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDecodeBytes = 4096; // one ov_read at a time
// Holes in the data and restarts of a loop that one block may meet before the stream is
// taken to have nothing more.
constexpr int kMaxDecodeAttempts = 64;

size_t ReadSource(void* buffer, size_t size, size_t count, void* data) {
    auto* source = static_cast<OggSource*>(data);
    if (size == 0 || source->position >= source->size) {
        return 0;
    }
    uint64_t wanted = static_cast<uint64_t>(size) * count;
    uint64_t left = source->size - source->position;
    size_t bytes = static_cast<size_t>(std::min(wanted, left));
    size_t got = 0;
    if (source->file != nullptr) {
        if (fseeko(source->file, static_cast<off_t>(source->offset + source->position), SEEK_SET) !=
            0) {
            return 0;
        }
        got = std::fread(buffer, 1, bytes, source->file);
    } else {
        std::copy_n(source->memory.data() + source->position, bytes,
                    static_cast<unsigned char*>(buffer));
        got = bytes;
    }
    source->position += got;
    return got / size;
}

// Positions are within the range; the stream cannot see past either end.
int SeekSource(void* data, ogg_int64_t offset, int whence) {
    auto* source = static_cast<OggSource*>(data);
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<int64_t>(source->position);
    } else if (whence == SEEK_END) {
        base = static_cast<int64_t>(source->size);
    } else if (whence != SEEK_SET) {
        return -1;
    }
    int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(source->size)) {
        return -1;
    }
    source->position = static_cast<uint64_t>(target);
    return 0;
}

long TellSource(void* data) {
    return static_cast<long>(static_cast<OggSource*>(data)->position);
}

// The source's closing belongs to OggSource.
int CloseSource(void*) {
    return 0;
}

const ov_callbacks kCallbacks = {ReadSource, SeekSource, CloseSource, TellSource};

void Trace(IDirectSound8* device, const std::string& event) {
    if (device != nullptr) {
        device->Trace(event.c_str());
    }
}

} // namespace

OggSource::~OggSource() {
    if (file != nullptr) {
        std::fclose(file);
    }
}

OggPlayer::OggPlayer(OggSource* source, IDirectSound8* device)
    : source_(source), device_(device), deviceRate_(device->SampleRate()) {}

OggPlayer::~OggPlayer() {
    if (open_) {
        ov_clear(&vorbis_);
    }
    delete source_;
}

OggPlayer* OggPlayer::Open(OggSource* source, IDirectSound8* device, std::string* error) {
    auto* player = new OggPlayer(source, device);
    if (ov_open_callbacks(source, &player->vorbis_, nullptr, 0, kCallbacks) != 0) {
        *error = "not an Ogg Vorbis stream";
        delete player;
        return nullptr;
    }
    player->open_ = true;
    vorbis_info* info = ov_info(&player->vorbis_, -1);
    if (info == nullptr || info->rate <= 0 || info->channels < 1 || player->deviceRate_ <= 0) {
        *error = "an Ogg Vorbis stream of no usable format";
        delete player;
        return nullptr;
    }
    player->sourceRate_ = static_cast<int>(info->rate);
    if (!device->AddStream(player)) {
        *error = "the audio device took no stream";
        delete player;
        return nullptr;
    }
    return player;
}

bool OggPlayer::SeekStart() {
    pending_.clear();
    phase_ = 0.0;
    decodedSinceStart_ = false;
    return ov_pcm_seek(&vorbis_, 0) == 0;
}

bool OggPlayer::IsPlaying() {
    std::lock_guard<std::mutex> lock(mutex_);
    return playing_ && !paused_;
}

// From the start, also when the stream is sounding already.
bool OggPlayer::Play(int32_t loops, int32_t) {
    Trace(device_, "bgm play " + std::to_string(loops));
    std::lock_guard<std::mutex> lock(mutex_);
    if (!SeekStart()) {
        playing_ = false;
        return false;
    }
    loopsLeft_ = loops < 0 ? -1 : loops;
    playing_ = true;
    paused_ = false;
    return true;
}

bool OggPlayer::Rewind() {
    std::lock_guard<std::mutex> lock(mutex_);
    return SeekStart();
}

bool OggPlayer::Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = false;
    paused_ = false;
    return SeekStart();
}

bool OggPlayer::Pause() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!playing_) {
        return false;
    }
    paused_ = !paused_;
    return true;
}

bool OggPlayer::SetVolume(float percent) {
    char text[48];
    std::snprintf(text, sizeof text, "bgm volume %g", percent);
    Trace(device_, text);
    std::lock_guard<std::mutex> lock(mutex_);
    volume_ = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
    return true;
}

float OggPlayer::GetVolume() {
    std::lock_guard<std::mutex> lock(mutex_);
    return volume_;
}

// Once RemoveStream returns the mixer holds no reference: the player can go.
void OggPlayer::Release() {
    Trace(device_, "bgm release");
    AyamePlayerReleased(this);
    Discard();
}

void OggPlayer::Discard() {
    device_->RemoveStream(this);
    delete this;
}

float OggPlayer::Gain() {
    std::lock_guard<std::mutex> lock(mutex_);
    return volume_ / 100.0f;
}

// One more block of the stream into pending_, as stereo; at the end it starts again while
// loops are left. False when the stream has nothing more.
bool OggPlayer::DecodeMore() {
    char bytes[kDecodeBytes];
    for (int attempts = 0; attempts < kMaxDecodeAttempts; ++attempts) {
        int link = 0;
        long got = ov_read(&vorbis_, bytes, kDecodeBytes, 0, 2, 1, &link);
        if (got == OV_HOLE) {
            continue; // a gap in the data: decoding goes on after it
        }
        if (got > 0) {
            vorbis_info* info = ov_info(&vorbis_, link);
            int channels = info != nullptr ? info->channels : 1;
            // Vorbis puts centre second for three and from five channels up
            int right = channels == 1 ? 0 : (channels == 2 || channels == 4 ? 1 : 2);
            const auto* samples = reinterpret_cast<const int16_t*>(bytes);
            long frames = got / 2 / channels;
            for (long i = 0; i < frames; ++i) {
                pending_.push_back(samples[i * channels]);
                pending_.push_back(samples[i * channels + right]);
            }
            decodedSinceStart_ = true;
            return true;
        }
        // the end, or a stream that cannot be read on
        bool again = got == 0 && loopsLeft_ != 0 && decodedSinceStart_;
        if (!again) {
            return false;
        }
        if (loopsLeft_ > 0) {
            --loopsLeft_;
        }
        if (ov_pcm_seek(&vorbis_, 0) != 0) {
            return false;
        }
        decodedSinceStart_ = false;
    }
    return false;
}

// Decodes until at least frames stereo frames are pending; false when the stream ends first.
// One read may deliver a single frame, so one DecodeMore is not always enough.
bool OggPlayer::Fill(size_t frames) {
    while (pending_.size() < frames * 2) {
        if (!DecodeMore()) {
            return false;
        }
    }
    return true;
}

size_t OggPlayer::Render(int16_t* frames, size_t frameCount) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!playing_ || paused_) {
        return 0;
    }
    size_t done = 0;
    if (sourceRate_ == deviceRate_) {
        while (done < frameCount && Fill(1)) {
            size_t run = std::min(frameCount - done, pending_.size() / 2);
            std::copy_n(pending_.begin(), run * 2, frames + done * 2);
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(run * 2));
            done += run;
        }
    } else {
        // linear interpolation between neighbouring source frames
        double step = static_cast<double>(sourceRate_) / deviceRate_;
        while (done < frameCount && Fill(2)) {
            double t = phase_;
            for (int c = 0; c < 2; ++c) {
                double a = pending_[c];
                double b = pending_[2 + c];
                frames[done * 2 + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
            }
            ++done;
            phase_ += step;
            // the frames passed over go, also those still to be decoded, so that the next
            // pair always has t below 1 and never extrapolates past the range of a sample
            while (phase_ >= 1.0 && Fill(1)) {
                pending_.erase(pending_.begin(), pending_.begin() + 2);
                phase_ -= 1.0;
            }
        }
    }
    if (done < frameCount) {
        // the stream has run out: stopped and rewound, ready for the next Play
        playing_ = false;
        SeekStart();
    }
    return done;
}
