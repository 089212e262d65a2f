// Writes the two signal sounds of the program as 16-bit mono PCM wave files:
//   WaveGenerator <beep.wav> <HBeep.wav>
// "beep.wav" is the countdown signal (a lower, longer tone), "HBeep.wav" the
// short high signal of an end, a take-off or a landing.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int SampleRate = 22050;

void put16(std::vector<uint8_t> &out, uint16_t v)
{
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

void putTag(std::vector<uint8_t> &out, const char *tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

// A sine tone with short linear fades, so it starts and ends without a click.
std::vector<int16_t> tone(double frequency, double seconds, double amplitude)
{
    const int count = int(seconds * SampleRate);
    const int fade = SampleRate / 200; // 5 ms
    std::vector<int16_t> samples(size_t(count), 0);
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < count; ++i) {
        double gain = 1.0;
        if (i < fade)
            gain = double(i) / fade;
        else if (count - i < fade)
            gain = double(count - i) / fade;
        const double v = amplitude * gain * std::sin(2.0 * pi * frequency * i / SampleRate);
        samples[size_t(i)] = int16_t(std::lround(v * 32767.0));
    }
    return samples;
}

bool writeWave(const char *path, const std::vector<int16_t> &samples)
{
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);            // size of the format chunk
    put16(out, 1);             // PCM
    put16(out, 1);             // mono
    put32(out, SampleRate);
    put32(out, SampleRate * 2); // bytes per second
    put16(out, 2);             // block align
    put16(out, 16);            // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : samples)
        put16(out, uint16_t(s));

    FILE *f = std::fopen(path, "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <beep.wav> <HBeep.wav>\n", argv[0]);
        return 2;
    }
    if (!writeWave(argv[1], tone(880.0, 0.25, 0.6))) {
        std::perror(argv[1]);
        return 1;
    }
    if (!writeWave(argv[2], tone(1760.0, 0.12, 0.6))) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
