/*
 * Turns score text into timed notes in two passes. The first reads line by line, filling the song
 * settings, collecting macros and gathering each channel's text. The second takes each channel
 * through ExpandMacros, ExpandRepeats and PartParser, which steps over the plain text with a tick
 * counter and appends to the channel's notes. Failures return false with a message, to which the
 * callers add the channel, line or path on the way up.
 */
#include "score.h"

#include "instruments.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace audio {
namespace {

// Carriage returns count as blanks, so files with Windows line ends parse alike.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Replaces $NAME by the macro's text, nested macros included.
bool ExpandMacros(const std::string& in, const std::map<std::string, std::string>& macros,
                  int depth, std::string* out, std::string* error) {
    // A macro that names itself would recurse for ever; the depth limit turns that into an error.
    if (depth > 16) {
        *error = "macros nest too deep";
        return false;
    }
    out->clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '$') {
            out->push_back(in[i]);
            continue;
        }
        // The name is the longest run of letters, digits and underscores, so $riff8 asks for a
        // macro called riff8. A blank after the name ends it.
        size_t j = i + 1;
        while (j < in.size() && (std::isalnum(static_cast<unsigned char>(in[j])) || in[j] == '_'))
            ++j;
        std::string name = in.substr(i + 1, j - i - 1);
        auto found = macros.find(name);
        if (found == macros.end()) {
            *error = "unknown macro $" + name;
            return false;
        }
        // The expansion is set between blanks so that it cannot join its neighbours: a macro
        // holding 8 does not become the length of a note written just before it.
        std::string inner;
        if (!ExpandMacros(found->second, macros, depth + 1, &inner, error))
            return false;
        *out += " " + inner + " ";
        // The loop's own increment then lands on the first character after the name.
        i = j - 1;
    }
    return true;
}

// Unrolls [ ... ]n repeats, innermost first.
bool ExpandRepeats(const std::string& in, std::string* out, std::string* error) {
    std::string text = in;
    for (;;) {
        // The first ']' and the last '[' before it always enclose an innermost repeat. In [a [b]3
        // c]2 the b is unrolled three times first, and the next round doubles the outer body.
        size_t close = text.find(']');
        if (close == std::string::npos)
            break;
        size_t open = text.rfind('[', close);
        if (open == std::string::npos) {
            *error = "']' without '['";
            return false;
        }
        // The count must follow the bracket directly. None, or 0, means twice.
        size_t k = close + 1;
        int count = 0;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])))
            count = count * 10 + (text[k++] - '0');
        if (count == 0)
            count = 2;
        std::string body = text.substr(open + 1, close - open - 1);
        std::string repeated;
        for (int r = 0; r < count; ++r)
            repeated += " " + body + " ";
        // The search starts over on the new text, as the unrolled body may sit inside an outer
        // repeat.
        text = text.substr(0, open) + repeated + text.substr(k);
    }
    if (text.find('[') != std::string::npos) {
        *error = "'[' without ']'";
        return false;
    }
    *out = text;
    return true;
}

// Walks one channel's expanded text and writes its notes.
class PartParser {
  public:
    // Keeps a reference to the text, so the caller's string must outlive the parser. Whether the
    // channel is a kit is settled once here and decides how letters are read.
    PartParser(const std::string& text, Channel* channel, int meter)
        : text_(text), channel_(channel), kit_(IsKit(channel->instrument)), meter_(meter),
          gate_(channel->gate) {}

    // Every successful Step moves pos_ forward, so the loop ends.
    bool Run(std::string* error) {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
                continue;
            }
            if (!Step(c, error)) {
                *error = "channel " + channel_->name + " at '" + Context() + "': " + *error;
                return false;
            }
        }
        // The end includes closing rests, which leave no note behind; the loop check relies on
        // that.
        channel_->end = tick_;
        return true;
    }

  private:
    // Up to 12 characters on either side of the place where parsing stopped, for the error
    // message.
    std::string Context() const {
        size_t from = pos_ > 12 ? pos_ - 12 : 0;
        return text_.substr(from, 24);
    }

    // Reads an optional sign and digits. Without digits it puts pos_ back where it was, so Length
    // can take its false as "no number given" and use the default.
    bool Number(long* value) {
        size_t start = pos_;
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) {
            negative = text_[pos_] == '-';
            ++pos_;
        }
        long v = 0;
        size_t digits = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
            v = v * 10 + (text_[pos_++] - '0');
        if (pos_ == digits) {
            pos_ = start;
            return false;
        }
        *value = negative ? -v : v;
        return true;
    }

    // A length such as 8, 4. or nothing (the default), in ticks.
    bool Length(long* ticks, std::string* error) {
        long n = 0;
        long t = defaultLength_;
        if (Number(&n)) {
            // Only divisors of 384 pass: 8 gives 48 ticks, 12 (a triplet eighth) gives 32, while 5
            // is refused.
            if (n <= 0 || kTicksPerWhole % n != 0) {
                *error = "length " + std::to_string(n) + " is not a whole number of ticks";
                return false;
            }
            t = kTicksPerWhole / n;
        }
        // Each dot adds half of what was added before: 4. is 96 + 48 = 144 ticks and 4.. is 168.
        // Dots also work on the default length.
        long add = t;
        while (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            // An odd number of ticks cannot be halved: 128 is 3 ticks long and takes no dot.
            if (add % 2 != 0) {
                *error = "too many dots";
                return false;
            }
            add /= 2;
            t += add;
        }
        *ticks = t;
        return true;
    }

    // A pitch letter with its accidentals, as a MIDI note at `octave`.
    int Pitch(char letter, int octave) {
        // Indexed from 'a', but octaves start at c, so a and b lie at the top with 9 and 11.
        static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
        int semitone = kSemitones[letter - 'a'];
        // Signs right after a letter are accidentals and may be stacked; they are used up before
        // the length is read.
        while (pos_ < text_.size() &&
               (text_[pos_] == '+' || text_[pos_] == '#' || text_[pos_] == '-')) {
            semitone += text_[pos_] == '-' ? -1 : 1;
            ++pos_;
        }
        // An a in octave 4 gives 12 * 5 + 9 = 69, the MIDI number of 440 Hz.
        return 12 * (octave + 1) + semitone + transpose_;
    }

    static int DrumOf(char c) {
        switch (c) {
        case 'k':
            return kKick;
        case 's':
            return kSnare;
        case 'h':
            return kHatClosed;
        case 'o':
            return kHatOpen;
        case 't':
            return kTomLow;
        case 'm':
            return kTomHigh;
        case 'x':
            return kCrash;
        case 'p':
            return kClap;
        default:
            return kNoDrum;
        }
    }

    // Kit and pitched channels share letters: o is the open hat on a kit but the octave command
    // elsewhere.
    bool IsNoteLetter(char c) const { return kit_ ? DrumOf(c) != kNoDrum : (c >= 'a' && c <= 'g'); }

    // Reads the note letter `c` at pos_: its MIDI note, or its Drum on a kit channel.
    int ReadNote(char c, int octave) {
        // Steps past the letter first, because Pitch reads accidentals from pos_.
        ++pos_;
        return kit_ ? DrumOf(c) : Pitch(c, octave);
    }

    // Adds the notes of one event (a note or a chord) of `length` ticks.
    void Emit(const std::vector<int>& pitches, long length) {
        // The flag is spent by this event whether it ends as a tie or a slur.
        bool tied = tiePending_;
        tiePending_ = false;
        // A single note of the same pitch is joined to the one before: c4&c4 becomes one note of
        // 192 ticks. Anything else, a chord included, is struck as new notes marked legato.
        if (tied && pitches.size() == 1 && lastNotes_.size() == 1 &&
            channel_->notes[lastNotes_[0]].midi == pitches[0]) {
            ScoreNote& previous = channel_->notes[lastNotes_[0]];
            previous.length += length;
            previous.span += length;
            tick_ += length;
            return;
        }
        lastNotes_.clear();
        for (int p : pitches) {
            ScoreNote note;
            note.start = tick_;
            note.length = length;
            note.span = length;
            note.midi = p;
            // v runs from 0 to 15, so the starting value 12 gives 0.8.
            note.velocity = velocity_ / 15.0;
            note.gate = gate_;
            note.legato = tied;
            // Taken before the push, so it is the index the new note gets.
            lastNotes_.push_back(channel_->notes.size());
            channel_->notes.push_back(note);
        }
        // Time moves once per event, so the notes of a chord share a start.
        tick_ += length;
    }

    bool Step(char c, std::string* error) {
        // Notes are tried before commands, which is what makes drum letters win over command
        // letters on a kit.
        if (IsNoteLetter(c)) {
            int midi = ReadNote(c, octave_);
            long length = 0;
            if (!Length(&length, error))
                return false;
            Emit({midi}, length);
            return true;
        }
        long n = 0;
        switch (c) {
        case '|':
            ++pos_;
            // A bar line adds no time, it only checks the count. In 4/4 the tick must be a
            // multiple of 4 * 96 = 384.
            if (tick_ % (meter_ * kTicksPerBeat) != 0) {
                *error = "bar line " + std::to_string(tick_ % (meter_ * kTicksPerBeat)) +
                         " ticks into a bar";
                return false;
            }
            return true;
        case 'r': {
            ++pos_;
            long length = 0;
            if (!Length(&length, error))
                return false;
            // A rest ends any tie and forgets the last notes, so a following '^' lengthens the
            // silence and not the note before it.
            tiePending_ = false;
            lastNotes_.clear();
            tick_ += length;
            return true;
        }
        case '^': {
            ++pos_;
            long length = 0;
            if (!Length(&length, error))
                return false;
            // Lengthens every note of the last event, chords included: c4^8 sounds for 96 + 48 =
            // 144 ticks.
            for (size_t i : lastNotes_) {
                channel_->notes[i].length += length;
                channel_->notes[i].span += length;
            }
            tick_ += length;
            return true;
        }
        case '&':
            ++pos_;
            // Only sets the flag; the next Emit decides between tie and slur by pitch.
            tiePending_ = true;
            return true;
        case '<':
            ++pos_;
            --octave_;
            return true;
        case '>':
            ++pos_;
            ++octave_;
            return true;
        case '(':
            return Chord(error);
        default:
            break;
        }
        if (kit_ ? (c == 'l' || c == 'v' || c == 'q')
                 : (c == 'o' || c == 'l' || c == 'v' || c == 'q' || c == 'T')) {
            ++pos_;
            if (c == 'l') {
                long length = 0;
                if (!Length(&length, error))
                    return false;
                // Dots are kept in the default: l8. makes bare notes 72 ticks long.
                defaultLength_ = length;
                return true;
            }
            if (!Number(&n)) {
                *error = std::string("'") + c + "' needs a number";
                return false;
            }
            // v and q are clamped to their ranges, so v20 acts as 15 and q0 as 1. Octave and
            // transposition are taken as written.
            if (c == 'o')
                octave_ = static_cast<int>(n);
            else if (c == 'v')
                velocity_ = static_cast<int>(n < 0 ? 0 : (n > 15 ? 15 : n));
            else if (c == 'q')
                gate_ = static_cast<int>(n < 1 ? 1 : (n > 8 ? 8 : n));
            else
                transpose_ = static_cast<int>(n);
            return true;
        }
        *error = std::string("unexpected '") + c + "'";
        return false;
    }

    // ( notes ) length: notes struck together; octave moves inside stay inside.
    bool Chord(std::string* error) {
        ++pos_;
        // Works on a copy, so '<' and '>' inside the brackets leave the part's octave alone.
        int octave = octave_;
        std::vector<int> pitches;
        // (c e g)2 collects 60, 64 and 67 in octave 4 and gives all three the length after the
        // bracket. A length inside is an error.
        while (pos_ < text_.size() && text_[pos_] != ')') {
            char c = text_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '<') {
                --octave;
                ++pos_;
            } else if (c == '>') {
                ++octave;
                ++pos_;
            } else if (IsNoteLetter(c)) {
                pitches.push_back(ReadNote(c, octave));
            } else {
                *error = std::string("unexpected '") + c + "' in a chord";
                return false;
            }
        }
        if (pos_ >= text_.size()) {
            *error = "chord without ')'";
            return false;
        }
        ++pos_;
        long length = 0;
        if (!Length(&length, error))
            return false;
        if (pitches.empty()) {
            *error = "empty chord";
            return false;
        }
        Emit(pitches, length);
        return true;
    }

    const std::string& text_;
    Channel* channel_;
    bool kit_;
    int meter_;
    size_t pos_ = 0;
    // Where the next event starts, in ticks from the start of the part.
    long tick_ = 0;
    int octave_ = 4;
    long defaultLength_ = kTicksPerBeat;
    int velocity_ = 12;
    // Begins with the channel's gate setting; q replaces it from there on.
    int gate_;
    int transpose_ = 0;
    bool tiePending_ = false;
    // Indices into channel_->notes, since pointers would break when the vector grows.
    std::vector<size_t> lastNotes_;
};

bool ParseChannelLine(std::istringstream& in, Channel* ch, std::string* error) {
    if (!(in >> ch->name >> ch->instrument)) {
        *error = "channel needs a name and an instrument";
        return false;
    }
    // RenderScore calls the instrument it looks up without testing it, so an unknown name has to
    // stop here.
    if (!FindInstrument(ch->instrument)) {
        *error = "unknown instrument " + ch->instrument;
        return false;
    }
    std::string key;
    // The rest of the line is pairs of a name and a number, in any order; a repeated name
    // overwrites the earlier value.
    while (in >> key) {
        double value = 0.0;
        if (!(in >> value)) {
            *error = "channel setting " + key + " needs a value";
            return false;
        }
        if (key == "vol")
            ch->volume = value;
        else if (key == "pan")
            ch->pan = value;
        else if (key == "reverb")
            ch->reverb = value;
        else if (key == "echo")
            ch->echo = value;
        else if (key == "glide")
            ch->glide = value != 0.0;
        else if (key == "gate")
            ch->gate = static_cast<int>(value);
        else if (key == "attack")
            ch->attack = value;
        else {
            *error = "unknown channel setting " + key;
            return false;
        }
    }
    return true;
}

} // namespace

// The score is reset first, so after a failure it holds whatever was read up to then. Parts are
// parsed only when all lines are in, so a macro may be defined below its use and the meter may
// follow the channels.
bool ParseScore(const std::string& text, Score* score, std::string* error) {
    *score = Score();
    std::map<std::string, std::string> macros;
    std::map<std::string, size_t> channelIndex;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // '#' starts a comment anywhere in a line, so sharps in a score are written with '+'.
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty())
            continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        std::string rest;
        std::getline(in, rest);
        rest = Trim(rest);
        std::istringstream values(rest);
        bool ok = true;
        if (word == "title") {
            score->title = rest;
        } else if (word == "tempo") {
            // The tempo must be above zero because the renderer divides by it.
            ok = static_cast<bool>(values >> score->tempo) && score->tempo > 0.0;
        } else if (word == "swing") {
            ok = static_cast<bool>(values >> score->swing);
        } else if (word == "meter") {
            // The bar-line check takes a remainder by the meter, so zero must not pass.
            ok = static_cast<bool>(values >> score->meter) && score->meter > 0;
        } else if (word == "loop") {
            score->loop = rest == "yes";
            ok = rest == "yes" || rest == "no";
        } else if (word == "tail") {
            ok = static_cast<bool>(values >> score->tail);
        } else if (word == "reverb") {
            ok = static_cast<bool>(values >> score->reverbRoom >> score->reverbDamp);
        } else if (word == "echo") {
            ok = static_cast<bool>(values >> score->echoBeats >> score->echoFeedback);
        } else if (word == "level") {
            ok = static_cast<bool>(values >> score->level);
        } else if (word == "lowpass") {
            ok = static_cast<bool>(values >> score->lowpass) && score->lowpass >= 0.0;
        } else if (word == "def") {
            std::string name;
            values >> name;
            std::string body;
            std::getline(values, body);
            // Appends, so a long macro can be spread over several def lines of the same name.
            macros[name] += " " + body;
        } else if (word == "channel") {
            Channel ch;
            if (!ParseChannelLine(values, &ch, error)) {
                *error = "line " + std::to_string(lineNumber) + ": " + *error;
                return false;
            }
            // Stores an index, as the vector may move its channels when it grows. A line that
            // starts with this name then adds to the part.
            channelIndex[ch.name] = score->channels.size();
            score->channels.push_back(ch);
        } else if (channelIndex.count(word)) {
            // Channel names are tried after all header words, so a channel must not be named like
            // one of those.
            score->channels[channelIndex[word]].text += " " + rest;
        } else {
            *error = "line " + std::to_string(lineNumber) + ": unknown word " + word;
            return false;
        }
        if (!ok) {
            *error = "line " + std::to_string(lineNumber) + ": bad value for " + word;
            return false;
        }
    }
    if (score->channels.empty()) {
        *error = "no channels";
        return false;
    }
    for (Channel& ch : score->channels) {
        // Macros are expanded before repeats, so a macro may hold brackets of its own and be
        // repeated as a whole.
        std::string expanded, unrolled;
        if (!ExpandMacros(ch.text, macros, 0, &expanded, error) ||
            !ExpandRepeats(expanded, &unrolled, error)) {
            *error = "channel " + ch.name + ": " + *error;
            return false;
        }
        PartParser parser(unrolled, &ch, score->meter);
        if (!parser.Run(error))
            return false;
        if (ch.end > score->length)
            score->length = ch.end;
    }
    // A loop must close on every part at once, or the parts drift apart on each pass.
    if (score->loop) {
        for (const Channel& ch : score->channels) {
            // With a longest part of 1536 ticks, one that stops at 1440 is refused; a rest at its
            // end closes the gap.
            if (ch.end != score->length) {
                *error = "channel " + ch.name + " ends at tick " + std::to_string(ch.end) +
                         ", the loop at " + std::to_string(score->length);
                return false;
            }
        }
    }
    return true;
}

bool LoadScore(const std::string& path, Score* score, std::string* error) {
    std::ifstream file(path);
    if (!file) {
        *error = "cannot read " + path;
        return false;
    }
    std::stringstream buffer;
    // The file is read whole, since ParseScore works on text and knows no path; the path is put
    // before its message here.
    buffer << file.rdbuf();
    if (!ParseScore(buffer.str(), score, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

} // namespace audio
