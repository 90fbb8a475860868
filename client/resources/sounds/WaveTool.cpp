// Helper of the wave generator.
//   quelto_wave_tool list       every wave file the program can ask for, one path below the wave folder a line
//   quelto_wave_tool join DIR   makes the spoken points of both voices in DIR ("International/Q_16",
//                               "Japanese/16_04") from the words in DIR/.parts/<voice>/ ("Q", "16", "4",
//                               "pause"), all 16-bit PCM of one format
#include "WaveNames.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Body bytes of a wave file's fmt and data chunks.
struct Pcm {
    std::vector<char> format; // the fmt chunk's body
    std::vector<char> data;
};

// Reads a little-endian 32-bit value. The top byte is cast before its shift so it is not shifted
// into the sign bit of an int.
std::uint32_t Le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | u[1] << 8 | u[2] << 16 | static_cast<std::uint32_t>(u[3]) << 24;
}

// Walks the RIFF chunks after the 12-byte header, keeping the fmt body and stopping at the first
// data chunk. It succeeds only if a fmt chunk of at least 16 bytes came before that data chunk. A
// missing or empty file yields no bytes and fails the header check.
bool ReadWave(const std::string& path, Pcm& pcm)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    std::size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const std::size_t size = Le32(bytes.data() + offset + 4);
        const std::size_t start = offset + 8;
        // Written as a subtraction so a huge declared size cannot wrap the sum around; a chunk
        // that runs past the end fails the read.
        if (size > bytes.size() - start)
            return false;
        if (std::memcmp(bytes.data() + offset, "fmt ", 4) == 0)
            pcm.format.assign(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(start + size));
        if (std::memcmp(bytes.data() + offset, "data", 4) == 0) {
            pcm.data.assign(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(start + size));
            return pcm.format.size() >= 16;
        }
        // An odd-sized chunk is followed by a pad byte, so the next chunk starts at an even
        // offset.
        offset = start + size + (size & 1);
    }
    return false;
}

void Put32(std::ofstream& out, std::uint32_t v)
{
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}

// Writes a 44-byte header followed by the data. The RIFF size counts "WAVE", the fmt header with
// its 16-byte body and the data header, which is 36 plus the data length. Only the first 16 format
// bytes are written, so format must hold at least 16. Returns false if any write failed.
bool WriteWave(const std::string& path, const std::vector<char>& format, const std::vector<char>& data)
{
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    out.write(format.data(), 16);
    out.write("data", 4);
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

// For each International or Japanese wave name, joins the data of the first word, "pause" and the
// second word from .parts/<voice>. It stops with 1 at the first unreadable part, format mismatch
// or failed write, leaving the files already made in place.
int Join(const std::string& dir)
{
    int made = 0;
    for (const std::string& file : wave_names::AllWaveFiles()) {
        // <voice>/International/Q_16.wav or <voice>/Japanese/16_04.wav
        const std::size_t slash = file.find('/');
        const std::size_t kind = file.find('/', slash + 1);
        if (slash == std::string::npos || kind == std::string::npos)
            continue;
        const std::string voice = file.substr(0, slash);
        const std::string folder = file.substr(slash + 1, kind - slash - 1);
        if (folder != "International" && folder != "Japanese")
            continue;
        const std::string name = file.substr(kind + 1, file.size() - kind - 1 - 4); // without ".wav"
        const std::size_t under = name.find('_');
        std::string first = name.substr(0, under);
        // Japanese names carry both numbers zero-padded, so both pass through stoi: "16_04" gives
        // the parts "16" and "4". International names keep their letter, so "Q_16" gives "Q" and
        // "16".
        if (folder == "Japanese")
            first = std::to_string(std::stoi(first));
        const std::string second = std::to_string(std::stoi(name.substr(under + 1)));
        std::vector<char> format, data;
        for (const std::string& word : {first, std::string("pause"), second}) {
            Pcm pcm;
            const std::string path = dir + "/.parts/" + voice + "/" + word + ".wav";
            if (!ReadWave(path, pcm)) {
                std::fprintf(stderr, "cannot read %s\n", path.c_str());
                return 1;
            }
            // Every part must match the first part's 16 format bytes, since the data is joined
            // byte by byte under one header. ReadWave guarantees that each format holds at least
            // 16 bytes.
            if (format.empty())
                format.assign(pcm.format.begin(), pcm.format.begin() + 16);
            else if (!std::equal(format.begin(), format.end(), pcm.format.begin())) {
                std::fprintf(stderr, "%s differs in format\n", path.c_str());
                return 1;
            }
            data.insert(data.end(), pcm.data.begin(), pcm.data.end());
        }
        if (!WriteWave(dir + "/" + file, format, data)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), file.c_str());
            return 1;
        }
        ++made;
    }
    std::printf("%d spoken points\n", made);
    return 0;
}

} // namespace

// The exit status is 0 on success, 1 when join fails and 2 for any other arguments.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        for (const std::string& file : wave_names::AllWaveFiles())
            std::printf("%s\n", file.c_str());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "join") == 0)
        return Join(argv[2]);
    std::fprintf(stderr, "usage: quelto_wave_tool list | join DIR\n");
    return 2;
}
