// Turns the learning tools' text output into the engine's compiled-in pattern data
// (engine/playout/data) and checks a data folder.
//
//   tuq_pattern_data neutral DIR                           all gammas 1.0, a dictionary of the end record only
//   tuq_pattern_data dictionary Harvest.txt DIR            DIR/Dictionary.bin from the harvester's output
//   tuq_pattern_data heavy Heavy_LearnMM.txt DIR           DIR/HeavyGammas.bin, trimmed to DIR/Dictionary.bin's ids
//   tuq_pattern_data light Light_LearnMM.txt DIR           DIR/Light_LearnMM.txt after checking it
//   tuq_pattern_data check DIR                             the checks the build makes, and more
//   tuq_pattern_data selftest                              converts small samples and checks the bytes
//
// Convert the dictionary first: the heavy table is valid only with the dictionary it was learned on,
// and it keeps the 1536 move features and ids 0 to N of an N-record dictionary (the learner leaves
// every gamma of an unused id at 1.0, which the engine supplies for the rest of the room).

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "playout/PatternTables.h"

// The blobs are raw in-memory bytes with no byte swapping, so only little-endian hosts produce and
// read them correctly.
static_assert(std::endian::native == std::endian::little, "the blobs are little-endian");

namespace fs = std::filesystem;

static const char* const DICTIONARY_FILE = "Dictionary.bin";
static const char* const HEAVY_FILE = "HeavyGammas.bin";
static const char* const LIGHT_FILE = "Light_LearnMM.txt";

// Returns false so that callers can write `return Fail(...)` or chain it after `||`.
static bool Fail(const std::string& message)
{
    std::cerr << "tuq_pattern_data: " << message << "\n";
    return false;
}

// Reads the whole file in binary mode. It serves both the text inputs and the binary blobs.
static bool ReadText(const fs::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail("cannot read " + path.string());
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Writes the elements' raw bytes with no header, values.size() * sizeof(T) in all. The stream is
// tested again after the write to catch a failed write.
template <typename T>
static bool WriteBinary(const fs::path& path, const std::vector<T>& values)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return Fail("cannot write " + path.string());
    out.write(reinterpret_cast<const char*>(values.data()), std::streamsize(values.size() * sizeof(T)));
    return bool(out) || Fail("cannot write " + path.string());
}

// The inverse of WriteBinary. The file size must be a whole multiple of sizeof(T), so a 10-byte
// file read as 4-byte floats is rejected.
template <typename T>
static bool ReadBinary(const fs::path& path, std::vector<T>& values)
{
    std::string bytes;
    if (!ReadText(path, bytes))
        return false;
    if (bytes.size() % sizeof(T) != 0)
        return Fail(path.string() + ": size is not a multiple of " + std::to_string(sizeof(T)));
    values.resize(bytes.size() / sizeof(T));
    std::memcpy(values.data(), bytes.data(), bytes.size());
    return true;
}

// ---- Dictionary ----

static bool CheckDictionary(const std::vector<HarvestedPattern>& records)
{
    // A valid dictionary ends with exactly one end record whose keys are zero. It has at most
    // MAX_DICTIONARY_RECORDS patterns before that record, and every pattern's size class lies in
    // [0, PATTERN_CLASSES) and never decreases.
    if (records.empty() || records.back().sizeClass != DICTIONARY_END || records.back().Key1() != 0 ||
        records.back().Key2() != 0)
        return Fail("the dictionary does not end with the end record {99}");
    // `n` counts the patterns and excludes the end record.
    size_t n = records.size() - 1;
    if (n > size_t(MAX_DICTIONARY_RECORDS))
        return Fail("the dictionary holds " + std::to_string(n) + " patterns; the heavy table has room for " +
                    std::to_string(MAX_DICTIONARY_RECORDS) + " (re-harvest with a higher prune threshold)");
    for (size_t i = 0; i < n; ++i) {
        int s = records[i].sizeClass;
        if (s < 0 || s >= PATTERN_CLASSES)
            return Fail("record " + std::to_string(i + 1) + " has size class " + std::to_string(s));
        // Equal classes may repeat. For example, classes 0, 0, 11 pass and 11, 0 fails.
        if (i > 0 && s < records[i - 1].sizeClass)
            return Fail("record " + std::to_string(i + 1) + " is out of size-class order");
    }
    return true;
}

// Lines "{ c,{0xk1lo,0xk1hi,0xk2lo,0xk2hi}}," then "{99},".
static bool ParseHarvest(const std::string& text, std::vector<HarvestedPattern>& records)
{
    // Blank lines are skipped. sscanf reports how many fields it filled, and an end line yields
    // only the size class, which completes the dictionary. Lines after the end record are never
    // read, and any other line must fill all five fields.
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // Zero-initialised so that the end record's keys are 0, as CheckDictionary requires.
        HarvestedPattern record{};
        unsigned keys[4] = {};
        int fields = std::sscanf(line.c_str(), " {%d,{%x,%x,%x,%x}}", &record.sizeClass, &keys[0], &keys[1],
                                 &keys[2], &keys[3]);
        if (fields == 1 && record.sizeClass == DICTIONARY_END) {
            records.push_back(record);
            return true;
        }
        if (fields != 5)
            return Fail("harvest line " + std::to_string(lineNumber) + " is not a record: " + line);
        // Each key arrives as a low word and then a high word. In the selftest,
        // 0x89abcdef,0x01234567 becomes Key1 0x0123456789abcdef.
        record.key1Low = keys[0];
        record.key1High = keys[1];
        record.key2Low = keys[2];
        record.key2High = keys[3];
        records.push_back(record);
    }
    return Fail("the harvest has no end line {99},");
}

// ---- Gamma tables ----

// The values of "float Tuq...Param::s_data[PARAM_SIZE] =" "{" v, v, ... "};".
static bool ParseGammas(const std::string& text, const std::string& table, size_t expected, std::vector<float>& gammas)
{
    // The header must sit at byte 0. The values are taken between the first '{' and the first '}'
    // after the header, with whitespace and single commas between them, so a trailing comma is
    // accepted.
    std::string header = "float " + table + "::s_data[PARAM_SIZE] =";
    if (text.compare(0, header.size(), header) != 0)
        return Fail("the gamma file does not start with \"" + header + "\"");
    size_t open = text.find('{', header.size());
    size_t close = text.find('}', header.size());
    if (open == std::string::npos || close == std::string::npos || close < open)
        return Fail("the gamma file has no brace list");
    std::string body = text.substr(open + 1, close - open - 1);
    const char* p = body.c_str();
    while (true) {
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')
            ++p;
        if (*p == '\0')
            break;
        char* end = nullptr;
        double value = std::strtod(p, &end);
        // strtod consumed nothing, so the text at `p` is not a number, such as a stray letter.
        if (end == p)
            return Fail("unreadable gamma after " + std::to_string(gammas.size()) + " values");
        gammas.push_back(static_cast<float>(value));
        p = end;
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')
            ++p;
        if (*p == ',')
            ++p;
    }
    if (gammas.size() != expected)
        return Fail("the gamma file holds " + std::to_string(gammas.size()) + " values, not " +
                    std::to_string(expected));
    return true;
}

// Writes the layout ParseGammas reads: the header, then each value as "%8.3f," eight to a line,
// then "};". Values are rounded to three decimals, so 0.2674 is written as 0.267.
static std::string GammaText(const std::string& table, const std::vector<float>& gammas)
{
    std::string text = "float " + table + "::s_data[PARAM_SIZE] =\n{\n";
    char buffer[32];
    for (size_t i = 0; i < gammas.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%8.3f,", double(gammas[i]));
        text += buffer;
        if (i % 8 == 7)
            text += "\n";
    }
    text += "};\n";
    return text;
}

// For example, a 3-pattern dictionary needs HEAVY_FEATURES + 4 gammas.
static size_t HeavyCountFor(size_t dictionaryRecords)
{
    return size_t(HEAVY_FEATURES) + 1 + dictionaryRecords;   // features, then ids 0 to N
}

// ---- Commands ----

static bool Neutral(const fs::path& dir)
{
    // Produces a complete, consistent folder: an end-record-only dictionary, HeavyCountFor(0)
    // heavy gammas and PARAM_SIZE light gammas, all 1.0. The light table is written first, and the
    // chain stops at the first blob that fails to write.
    std::vector<HarvestedPattern> dictionary = {HarvestedPattern{DICTIONARY_END, 0, 0, 0, 0}};
    std::vector<float> heavy(HeavyCountFor(0), 1.0f);
    std::vector<float> light(TuqLightParam::PARAM_SIZE, 1.0f);
    std::ofstream out(dir / LIGHT_FILE, std::ios::binary | std::ios::trunc);
    out << GammaText("TuqLightParam", light);
    return WriteBinary(dir / DICTIONARY_FILE, dictionary) && WriteBinary(dir / HEAVY_FILE, heavy) &&
           (bool(out) || Fail("cannot write the light table"));
}

// Nothing is written unless parsing and every dictionary check succeed. The printed count excludes
// the end record.
static bool Dictionary(const fs::path& harvest, const fs::path& dir)
{
    std::string text;
    std::vector<HarvestedPattern> records;
    if (!ReadText(harvest, text) || !ParseHarvest(text, records) || !CheckDictionary(records))
        return false;
    std::cout << records.size() - 1 << " patterns\n";
    return WriteBinary(dir / DICTIONARY_FILE, records);
}

// DIR must already hold a valid dictionary. The full PARAM_SIZE table is read, every gamma past
// the dictionary's last id must be exactly 1.0, and the rest is cut off. For example, with 3
// patterns a value of 3.0 at HEAVY_FEATURES + 4 is rejected.
static bool Heavy(const fs::path& learned, const fs::path& dir)
{
    std::vector<HarvestedPattern> dictionary;
    if (!ReadBinary(dir / DICTIONARY_FILE, dictionary) || !CheckDictionary(dictionary))
        return false;
    std::string text;
    std::vector<float> gammas;
    if (!ReadText(learned, text) || !ParseGammas(text, "TuqHeavyParam", TuqHeavyParam::PARAM_SIZE, gammas))
        return false;
    size_t keep = HeavyCountFor(dictionary.size() - 1);
    for (size_t i = keep; i < gammas.size(); ++i)
        if (gammas[i] != 1.0f)
            return Fail("gamma " + std::to_string(i) + " of an id beyond the dictionary is not 1.0: "
                        "the gammas were learned with another dictionary");
    gammas.resize(keep);
    return WriteBinary(dir / HEAVY_FILE, gammas);
}

// Copies the file's original text unchanged, after checking that it parses into PARAM_SIZE values.
static bool Light(const fs::path& learned, const fs::path& dir)
{
    std::string text;
    std::vector<float> gammas;
    if (!ReadText(learned, text) || !ParseGammas(text, "TuqLightParam", TuqLightParam::PARAM_SIZE, gammas))
        return false;
    std::ofstream out(dir / LIGHT_FILE, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out) || Fail("cannot write the light table");
}

// Loads all three files, then requires the heavy table's length to match the dictionary's pattern
// count.
static bool Check(const fs::path& dir)
{
    std::vector<HarvestedPattern> dictionary;
    std::vector<float> heavy, light;
    std::string text;
    if (!ReadBinary(dir / DICTIONARY_FILE, dictionary) || !CheckDictionary(dictionary) ||
        !ReadBinary(dir / HEAVY_FILE, heavy) || !ReadText(dir / LIGHT_FILE, text) ||
        !ParseGammas(text, "TuqLightParam", TuqLightParam::PARAM_SIZE, light))
        return false;
    if (heavy.size() != HeavyCountFor(dictionary.size() - 1))
        return Fail("the heavy table holds " + std::to_string(heavy.size()) + " gammas; the dictionary needs " +
                    std::to_string(HeavyCountFor(dictionary.size() - 1)));
    std::cout << dictionary.size() - 1 << " patterns, " << heavy.size() << " heavy gammas, " << light.size()
              << " light gammas\n";
    return true;
}

static bool SelfTest()
{
    // The process id in the folder name keeps concurrent selftests apart.
    fs::path dir = fs::temp_directory_path() / ("tuq_pattern_data_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // An immediately invoked lambda, so that every early return still reaches remove_all below.
    bool ok = [&] {
        {
            // The inner block closes the stream, flushing the sample before Dictionary reads it.
            std::ofstream harvest(dir / "Harvest.txt");
            harvest << "{ 0,{0x00000000,0x00000000,0x00000000,0x00000000}},\n"
                       "{ 0,{0x89abcdef,0x01234567,0x00000001,0x80000000}},\n"
                       "{11,{0x00000000,0x00000000,0x00000000,0x00000000}},\n"
                       "{99},\n";
        }
        if (!Dictionary(dir / "Harvest.txt", dir))
            return false;
        std::vector<HarvestedPattern> records;
        if (!ReadBinary(dir / DICTIONARY_FILE, records) || records.size() != 4)
            return Fail("selftest: dictionary size");
        // Checks that the low and high words were joined in the right order, including a key with
        // only its top bit set in the high word.
        if (records[1].sizeClass != 0 || records[1].Key1() != 0x0123456789abcdefull ||
            records[1].Key2() != 0x8000000000000001ull || records[2].sizeClass != 11)
            return Fail("selftest: dictionary contents");
        // gammas[0] is the first feature. Id 3 is the last id kept for three patterns, so both
        // ends of the trimmed table carry a marker.
        std::vector<float> gammas(TuqHeavyParam::PARAM_SIZE, 1.0f);
        gammas[0] = 0.267f;
        gammas[HEAVY_FEATURES + 3] = 2.5f;   // id 3, the last pattern
        {
            std::ofstream learned(dir / "Heavy_LearnMM.txt");
            learned << GammaText("TuqHeavyParam", gammas);
        }
        if (!Heavy(dir / "Heavy_LearnMM.txt", dir))
            return false;
        std::vector<float> heavy;
        // The first and last values prove that trimming kept the right range.
        if (!ReadBinary(dir / HEAVY_FILE, heavy) || heavy.size() != HeavyCountFor(3) || heavy[0] != 0.267f ||
            heavy.back() != 2.5f)
            return Fail("selftest: heavy table");
        gammas[HEAVY_FEATURES + 4] = 3.0f;   // an id the dictionary does not have
        {
            std::ofstream learned(dir / "Heavy_LearnMM.txt");
            learned << GammaText("TuqHeavyParam", gammas);
        }
        std::cerr << "(an error is expected next)\n";
        // Heavy must refuse this table because a gamma beyond the dictionary's ids is not 1.0.
        if (Heavy(dir / "Heavy_LearnMM.txt", dir))
            return Fail("selftest: a heavy table of another dictionary was accepted");
        // Neutral overwrites all three files, and Check then confirms that a neutral set is
        // consistent.
        return Neutral(dir) && Check(dir);
    }();
    // Runs whether or not the test passed.
    fs::remove_all(dir);
    if (ok)
        std::cout << "selftest passed\n";
    return ok;
}

int main(int argc, char** argv)
{
    // Dispatches on the command and an exact argument count. Anything else prints the usage and
    // exits with 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    bool ok = false;
    if (args.size() == 2 && args[0] == "neutral")
        ok = Neutral(args[1]);
    else if (args.size() == 3 && args[0] == "dictionary")
        ok = Dictionary(args[1], args[2]);
    else if (args.size() == 3 && args[0] == "heavy")
        ok = Heavy(args[1], args[2]);
    else if (args.size() == 3 && args[0] == "light")
        ok = Light(args[1], args[2]);
    else if (args.size() == 2 && args[0] == "check")
        ok = Check(args[1]);
    else if (args.size() == 1 && args[0] == "selftest")
        ok = SelfTest();
    else
        std::cerr << "usage: tuq_pattern_data neutral DIR | dictionary Harvest.txt DIR | heavy Heavy_LearnMM.txt DIR"
                     " | light Light_LearnMM.txt DIR | check DIR | selftest\n";
    return ok ? 0 : 1;
}
