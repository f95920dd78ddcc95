/*
 * Filters, delays, distorts and reverberates interleaved float audio in place. CreateEffect picks
 * a processor by type; its owner then sets parameters by index and calls Process block after
 * block. Delay lines, filter history and phases live in the object and carry over between calls,
 * so one instance serves one continuous stream, and a parameter change does not clear them.
 * SfxReverbEffect is a wrapper that feeds its parameter table to a RoomReverb and mixes the result
 * with the dry signal; RoomReverb itself adds to an output buffer.
 */
#include "platform/sound/Effects.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

constexpr double kEffectPi = 3.14159265358979323846;

// 2000 millibels are a factor of ten: 0 gives 1.0 and -2000 gives 0.1. At -10000 and below the
// result is exactly 0 and not a tiny gain, which lets RoomReverb skip its work with a plain
// comparison.
float MilliBelToGain(float mb) { return mb <= -10000.0f ? 0.0f : std::pow(10.0f, mb / 2000.0f); }

// Second-order low- or high-pass (the usual biquad), state per channel.
class BiquadEffect : public EffectProcessor {
public:
    BiquadEffect(bool highPass, int rate) : m_HighPass(highPass), m_Rate(rate) { Recalculate(); }

    void Process(float* buffer, unsigned frames, int channels) override {
        for (unsigned i = 0; i < frames; ++i) {
            // History exists for eight channels; further ones pass through unfiltered.
            for (int c = 0; c < channels && c < 8; ++c) {
                float& x = buffer[i * channels + c];
                State& s = m_State[c];
                // Each output comes from the current input, the last two inputs and the last two
                // outputs. `x` refers to the buffer itself, so the input has to be saved in the
                // history before the output overwrites it. The history keeps `y` in double
                // precision, as rounding errors would otherwise be fed back.
                double y = m_B0 * x + m_B1 * s.x1 + m_B2 * s.x2 - m_A1 * s.y1 - m_A2 * s.y2;
                s.x2 = s.x1;
                s.x1 = x;
                s.y2 = s.y1;
                s.y1 = y;
                x = float(y);
            }
        }
    }
    bool SetParameter(int index, float value) override {
        if (index == 0)
            m_Cutoff = std::clamp(value, 10.0f, 22000.0f);
        else if (index == 1)
            m_Resonance = std::clamp(value, 1.0f, 10.0f);
        else
            return false;
        // The coefficients depend on both parameters and must be rebuilt after either changes. The
        // history stays, so the filter carries on through the change without a restart.
        Recalculate();
        return true;
    }
    bool GetParameter(int index, float* value) const override {
        if (index > 1)
            return false;
        *value = index == 0 ? m_Cutoff : m_Resonance;
        return true;
    }

private:
    void Recalculate() {
        // Cutoffs at or past the Nyquist frequency are held just below it.
        double f = std::min<double>(m_Cutoff, m_Rate * 0.49);
        // Angular frequency per sample. The limit matters at low rates: at 22050 Hz a cutoff of
        // 22000 is worked out as 10804.5.
        double w = 2.0 * kEffectPi * f / m_Rate;
        // Resonance 1 is the flat (Butterworth) response.
        double q = 0.70710678 * m_Resonance;
        // A higher resonance raises q and shrinks alpha, which gives a sharper peak at the cutoff.
        double alpha = std::sin(w) / (2.0 * q);
        double cw = std::cos(w);
        double a0 = 1.0 + alpha;
        // All coefficients are divided by a0 here, so Process needs no division. The low-pass set
        // passes a constant signal with gain 1, while the high-pass set sums to zero in its input
        // terms and blocks it.
        if (m_HighPass) {
            m_B0 = (1.0 + cw) / 2.0 / a0;
            m_B1 = -(1.0 + cw) / a0;
        } else {
            m_B0 = (1.0 - cw) / 2.0 / a0;
            m_B1 = (1.0 - cw) / a0;
        }
        m_B2 = m_B0;
        // The feedback coefficients are the same for both filter kinds; Process subtracts them, so
        // their signs must stay as they are.
        m_A1 = -2.0 * cw / a0;
        m_A2 = (1.0 - alpha) / a0;
    }
    struct State {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    bool m_HighPass;
    int m_Rate;
    float m_Cutoff = 5000.0f;
    float m_Resonance = 1.0f;
    double m_B0 = 0, m_B1 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
    State m_State[8];
};

class EchoEffect : public EffectProcessor {
public:
    explicit EchoEffect(int rate) : m_Rate(rate) {
        // Two interleaved channels of five seconds plus one spare frame. At 48000 Hz that is
        // 240001 frames, so the longest delay of 5000 ms, 240000 frames, still fits. It must be
        // allocated before UpdateDelay, which takes its limit from the size.
        m_Line.assign(size_t(rate) * 5 * 2 + 2, 0.0f);
        UpdateDelay();
    }
    void Process(float* buffer, unsigned frames, int channels) override {
        const size_t lineFrames = m_Line.size() / 2;
        for (unsigned i = 0; i < frames; ++i) {
            // The line length is added before subtracting because the indices are unsigned.
            // Writing at 10 with a delay of 24000 in a line of 240001 reads at 216011.
            size_t read = (m_Write + lineFrames - m_DelayFrames) % lineFrames;
            for (int c = 0; c < channels && c < 2; ++c) {
                float& x = buffer[i * channels + c];
                float delayed = m_Line[read * 2 + c];
                // Stored before `x` is overwritten, so the line receives the input and the decayed
                // echo, not the dry/wet mix. Each repeat is m_Decay times the previous one; a
                // decay of 1 repeats without fading.
                m_Line[m_Write * 2 + c] = x + delayed * m_Decay;
                x = x * m_Dry + delayed * m_Wet;
            }
            // Advances once per frame, after both channels have used the same slot.
            m_Write = (m_Write + 1) % lineFrames;
        }
    }
    bool SetParameter(int index, float value) override {
        switch (index) {
            case 0: m_DelayMs = std::clamp(value, 10.0f, 5000.0f); UpdateDelay(); return true;
            case 1: m_Decay = std::clamp(value, 0.0f, 1.0f); return true;
            case 2: m_MaxChannels = value; return true;
            case 3: m_Dry = std::clamp(value, 0.0f, 1.0f); return true;
            case 4: m_Wet = std::clamp(value, 0.0f, 1.0f); return true;
            default: return false;
        }
    }
    bool GetParameter(int index, float* value) const override {
        // The order must match the indices in SetParameter.
        const float values[] = {m_DelayMs, m_Decay, m_MaxChannels, m_Dry, m_Wet};
        if (index < 0 || index > 4)
            return false;
        *value = values[index];
        return true;
    }

private:
    void UpdateDelay() {
        // 500 ms at 48000 Hz are 24000 frames. A delay of 0 would make the read slot equal the
        // write slot, which still holds the oldest sample, so it would act as the longest delay;
        // hence the minimum of 1.
        m_DelayFrames = std::max<size_t>(1, size_t(m_DelayMs * 0.001f * m_Rate));
        m_DelayFrames = std::min(m_DelayFrames, m_Line.size() / 2 - 1);
    }
    int m_Rate;
    KitVector<float> m_Line;
    size_t m_Write = 0;
    size_t m_DelayFrames = 1;
    float m_DelayMs = 500.0f, m_Decay = 0.5f, m_MaxChannels = 0.0f, m_Dry = 1.0f, m_Wet = 1.0f;
};

class DistortionEffect : public EffectProcessor {
public:
    void Process(float* buffer, unsigned frames, int channels) override {
        // Level 0 has to bypass the loop, since even a drive of 1 would bend the signal.
        if (m_Level <= 0.0f)
            return;
        // Soft clipping whose drive grows with the level; the output is normalised to the drive.
        const float drive = 1.0f + m_Level * 49.0f;
        // Makes an input of 1.0 come out as 1.0 at any drive. At level 0.5 the drive is 25.5, and
        // a quiet 0.1 is already lifted to about 0.988.
        const float norm = 1.0f / std::tanh(drive);
        for (unsigned i = 0; i < frames * unsigned(channels); ++i)
            buffer[i] = std::tanh(buffer[i] * drive) * norm;
    }
    bool SetParameter(int index, float value) override {
        if (index != 0)
            return false;
        m_Level = std::clamp(value, 0.0f, 1.0f);
        return true;
    }
    bool GetParameter(int index, float* value) const override {
        if (index != 0)
            return false;
        *value = m_Level;
        return true;
    }

private:
    float m_Level = 0.5f;
};

class ChorusEffect : public EffectProcessor {
public:
    // Holds 200 ms plus four frames, because the longest delay of 100 ms can be doubled by a depth
    // of 1. At 48000 Hz the line has 9604 frames and the longest delay is 9600, within the limit
    // of 9602 used in Process.
    explicit ChorusEffect(int rate) : m_Rate(rate) { m_Line.assign(size_t(rate / 5 + 4) * 2, 0.0f); }
    void Process(float* buffer, unsigned frames, int channels) override {
        const size_t lineFrames = m_Line.size() / 2;
        const double phaseStep = 2.0 * kEffectPi * m_RateHz / m_Rate;
        for (unsigned i = 0; i < frames; ++i) {
            // The untouched input is stored before the mix overwrites the buffer. No output
            // returns to the line, so unlike the echo the chorus does not repeat.
            for (int c = 0; c < channels && c < 2; ++c)
                m_Line[m_Write * 2 + c] = buffer[i * channels + c];
            for (int c = 0; c < channels && c < 2; ++c) {
                float wet = 0.0f;
                for (int tap = 0; tap < 3; ++tap) {
                    // The three taps swing a third of a cycle apart, so their delays, and with
                    // them the slight pitch shifts, differ at any moment.
                    double phase = m_Phase + tap * (2.0 * kEffectPi / 3.0);
                    double delayMs = m_DelayMs * (1.0 + m_Depth * std::sin(phase));
                    double delay = std::clamp(delayMs * 0.001 * m_Rate, 1.0, double(lineFrames - 2));
                    double readPos = double(m_Write) - delay;
                    if (readPos < 0)
                        readPos += double(lineFrames);
                    // The delay is rarely a whole number of frames, so the two neighbouring
                    // samples are blended. With 9604 frames, a write position of 100 and a delay
                    // of 1920.5, the read position wraps to 7783.5 and takes half each of 7783 and
                    // 7784. Plain truncation would make the moving delay jump in steps.
                    size_t i0 = size_t(readPos);
                    double frac = readPos - double(i0);
                    size_t i1 = (i0 + 1) % lineFrames;
                    wet += m_Wet[tap] * float(m_Line[i0 * 2 + c] * (1.0 - frac) + m_Line[i1 * 2 + c] * frac);
                }
                float& x = buffer[i * channels + c];
                x = x * m_Dry + wet;
            }
            m_Write = (m_Write + 1) % lineFrames;
            m_Phase += phaseStep;
            // One subtraction is enough, since a step at 20 Hz or less is a small part of a cycle
            // at audio rates. The phase is kept between calls, so the sweep has no jump at block
            // borders.
            if (m_Phase > 2.0 * kEffectPi)
                m_Phase -= 2.0 * kEffectPi;
        }
    }
    bool SetParameter(int index, float value) override {
        switch (index) {
            case 0: m_Dry = std::clamp(value, 0.0f, 1.0f); return true;
            case 1: case 2: case 3: m_Wet[index - 1] = std::clamp(value, 0.0f, 1.0f); return true;
            case 4: m_DelayMs = std::clamp(value, 0.1f, 100.0f); return true;
            case 5: m_RateHz = std::clamp(value, 0.0f, 20.0f); return true;
            case 6: m_Depth = std::clamp(value, 0.0f, 1.0f); return true;
            default: return false;
        }
    }
    bool GetParameter(int index, float* value) const override {
        const float values[] = {m_Dry, m_Wet[0], m_Wet[1], m_Wet[2], m_DelayMs, m_RateHz, m_Depth};
        if (index < 0 || index > 6)
            return false;
        *value = values[index];
        return true;
    }

private:
    int m_Rate;
    KitVector<float> m_Line;
    size_t m_Write = 0;
    double m_Phase = 0.0;
    float m_Dry = 0.5f, m_Wet[3] = {0.5f, 0.5f, 0.5f}, m_DelayMs = 40.0f, m_RateHz = 0.8f, m_Depth = 0.03f;
};

class SfxReverbEffect : public EffectProcessor {
public:
    explicit SfxReverbEffect(int rate) : m_Reverb(rate), m_Scratch(4096 * 2, 0.0f) {
        // Slot 0 is the dry level in millibels, so 0 keeps the input at full gain. It is used in
        // Process directly; the other slots start from the ReverbProperties defaults, and their
        // order must match the one in Apply.
        m_Parameters[0] = 0.0f;
        ReverbProperties p;
        m_Parameters[1] = float(p.room);
        m_Parameters[2] = float(p.roomHF);
        m_Parameters[3] = p.decayTime;
        m_Parameters[4] = p.decayHFRatio;
        m_Parameters[5] = float(p.reflections);
        m_Parameters[6] = p.reflectionsDelay;
        m_Parameters[7] = float(p.reverb);
        m_Parameters[8] = p.reverbDelay;
        m_Parameters[9] = p.diffusion;
        m_Parameters[10] = p.density;
        m_Parameters[11] = p.hfReference;
        m_Parameters[12] = float(p.roomLF);
        m_Parameters[13] = p.lfReference;
        Apply();
    }
    void Process(float* buffer, unsigned frames, int channels) override {
        const float dry = MilliBelToGain(m_Parameters[0]);
        for (unsigned done = 0; done < frames;) {
            // Works in pieces that fit the scratch buffer, 4096 frames each: 10000 frames run as
            // 4096, 4096 and 1808.
            unsigned n = std::min<unsigned>(frames - done, unsigned(m_Scratch.size() / 2));
            float* block = buffer + size_t(done) * channels;
            // ProcessAdd adds to its output, so leftovers of the previous piece must be cleared
            // first.
            std::fill(m_Scratch.begin(), m_Scratch.begin() + size_t(n) * channels, 0.0f);
            m_Reverb.ProcessAdd(block, m_Scratch.data(), n, channels, 1.0f);
            // The dry gain is applied after the reverb has read the block, so the dry level does
            // not change how strongly the reverb is driven.
            for (unsigned i = 0; i < n * unsigned(channels); ++i)
                block[i] = block[i] * dry + m_Scratch[i];
            done += n;
        }
    }
    bool SetParameter(int index, float value) override {
        if (index < 0 || index >= 14)
            return false;
        // Stored as given, so GetParameter returns the same value; RoomReverb clamps the ones it
        // needs to limit when it derives its coefficients.
        m_Parameters[index] = value;
        Apply();
        return true;
    }
    bool GetParameter(int index, float* value) const override {
        if (index < 0 || index >= 14)
            return false;
        *value = m_Parameters[index];
        return true;
    }

private:
    // Rebuilds the whole property set from the table on each change. Levels held as int lose their
    // fraction toward zero: -1000.7 becomes -1000.
    void Apply() {
        ReverbProperties p;
        p.room = int(m_Parameters[1]);
        p.roomHF = int(m_Parameters[2]);
        p.decayTime = m_Parameters[3];
        p.decayHFRatio = m_Parameters[4];
        p.reflections = int(m_Parameters[5]);
        p.reflectionsDelay = m_Parameters[6];
        p.reverb = int(m_Parameters[7]);
        p.reverbDelay = m_Parameters[8];
        p.diffusion = m_Parameters[9];
        p.density = m_Parameters[10];
        p.hfReference = m_Parameters[11];
        p.roomLF = int(m_Parameters[12]);
        p.lfReference = m_Parameters[13];
        m_Reverb.SetProperties(p);
    }
    RoomReverb m_Reverb;
    KitVector<float> m_Scratch;
    float m_Parameters[14] = {};
};

} // namespace

// Returns null for a type not listed, which the caller has to check. The rate is fixed for the
// life of the effect, as delay lines and coefficients are sized from it.
std::unique_ptr<EffectProcessor> CreateEffect(int type, int sampleRate) {
    switch (type) {
        case kDspLowPass: return std::make_unique<BiquadEffect>(false, sampleRate);
        case kDspHighPass: return std::make_unique<BiquadEffect>(true, sampleRate);
        case kDspEcho: return std::make_unique<EchoEffect>(sampleRate);
        case kDspDistortion: return std::make_unique<DistortionEffect>();
        case kDspChorus: return std::make_unique<ChorusEffect>(sampleRate);
        case kDspSfxReverb: return std::make_unique<SfxReverbEffect>(sampleRate);
        default: return nullptr;
    }
}

RoomReverb::RoomReverb(int sampleRate) : m_SampleRate(sampleRate) {
    // Mutually prime delays (in samples at 44.1 kHz), the right channel slightly longer for width.
    static const int kCombLengths[kCombs] = {1116, 1188, 1277, 1356};
    static const int kAllPassLengths[kAllPasses] = {556, 441};
    const double scale = sampleRate / 44100.0;
    for (int c = 0; c < 2; ++c) {
        // Scaling keeps the delay times equal at other rates: 1116 samples become 1215 at 48000
        // Hz. The added sample also keeps a line from being empty, which the modulo in ProcessAdd
        // relies on.
        for (int i = 0; i < kCombs; ++i)
            m_Comb[c][i].data.assign(size_t((kCombLengths[i] + c * 23) * scale) + 1, 0.0f);
        for (int i = 0; i < kAllPasses; ++i)
            m_AllPass[c][i].data.assign(size_t((kAllPassLengths[i] + c * 23) * scale) + 1, 0.0f);
    }
    // Has to follow the allocation, because the feedback is computed from the line sizes.
    SetProperties(m_Properties);
}

void RoomReverb::SetProperties(const ReverbProperties& p) {
    m_Properties = p;
    const float decay = std::clamp(p.decayTime, 0.1f, 20.0f);
    for (int i = 0; i < kCombs; ++i) {
        double seconds = double(m_Comb[0][i].data.size()) / m_SampleRate;
        // Chosen so that the signal falls by 60 dB, a factor of 0.001, in `decay` seconds,
        // whatever the line's length. At 44100 Hz a line of 1117 samples lasts about 25.3 ms; with
        // a decay of 1 s each pass keeps about 0.84. The right channel shares the left one's
        // values.
        m_Feedback[i] = float(std::pow(10.0, -3.0 * seconds / decay));
    }
    // A higher ratio means less damping: 2 gives 0, 1 gives 0.5, and 0.1 gives the maximum of
    // 0.95.
    m_Damping = std::clamp(1.0f - std::clamp(p.decayHFRatio, 0.1f, 2.0f) * 0.5f, 0.0f, 0.95f);
    // The late level is the room level plus the reverb level (both millibels), spread over the comb bank.
    m_WetGain = MilliBelToGain(float(std::max(p.room, -10000))) * MilliBelToGain(float(std::max(p.reverb, -10000))) *
                (1.0f / kCombs);
}

void RoomReverb::ProcessAdd(const float* in, float* out, unsigned frames, int channels, float gain) {
    const float wet = m_WetGain * gain;
    // A silent reverb costs nothing, but its lines are not advanced either: they keep their
    // content until the gain is above zero again.
    if (wet <= 0.0f)
        return;
    for (unsigned i = 0; i < frames; ++i) {
        // All input channels are averaged into one signal that feeds both sides; the stereo width
        // comes from the differing line lengths. Reverb is added to the first two channels.
        float mono = 0.0f;
        for (int c = 0; c < channels; ++c)
            mono += in[i * channels + c];
        mono /= float(channels);
        for (int c = 0; c < channels && c < 2; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < kCombs; ++k) {
                Line& line = m_Comb[c][k];
                // The current slot holds the oldest sample and is read before being overwritten,
                // which makes the delay equal to the line's size.
                float y = line.data[line.position];
                // A one-pole low-pass inside the feedback loop, so high frequencies lose more on
                // each pass and fade sooner. The undamped `y` is what reaches the output sum.
                line.state = y * (1.0f - m_Damping) + line.state * m_Damping;
                line.data[line.position] = mono + line.state * m_Feedback[k];
                line.position = (line.position + 1) % unsigned(line.data.size());
                sum += y;
            }
            for (int k = 0; k < kAllPasses; ++k) {
                Line& line = m_AllPass[c][k];
                float buffered = line.data[line.position];
                // The all-pass stages run in series and smear the comb echoes into a denser tail.
                // A single pulse of 1 comes out as -1 at once, then 1 after one line length, then
                // 0.5, 0.25 and so on.
                float y = buffered - sum;
                line.data[line.position] = sum + buffered * 0.5f;
                line.position = (line.position + 1) % unsigned(line.data.size());
                sum = y;
            }
            out[i * channels + c] += sum * wet;
        }
    }
}

} // namespace sound
