// A Go Text Protocol front end over the engine's exported functions, for matches against other
// programs and between builds (the match script tools/gtp-match drives it).
//
//   tuq_gtp [--simulations N] [--threads N] [--seed N] [--log FILE] [--no-local-rules]
//
// Each move is searched with N simulations (default 3000) and no time limit. --seed fixes the
// seed of the searches' generator (default: the engine's own, from the clock).
// --no-local-rules is for strength comparisons only: playouts without the reply rules and the
// shape finder.
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Tuq.h"
#include "api/TuqEngine.h"

namespace {

// Command-line settings. `seed` stays -1 unless --seed is given, and main seeds the generator only
// for values of 0 or above. `localRules` is cleared only by --no-local-rules.
struct Options {
    int simulations = 3000;
    int threads = 1;
    long long seed = -1;
    std::string log;
    bool localRules = true;
};

// Accepts only a whole base-10 number within [low, high] and leaves `out` untouched otherwise. For
// example, "" fails because `end` stays at `text`, "12x" fails on the trailing 'x', and "0" fails
// for a range starting at 1.
bool ReadInt(const char* text, long long low, long long high, long long& out)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Every option except --no-local-rules consumes the next argument as its value. A missing value,
// an unknown option or an out-of-range number returns false, and main then prints the usage. For
// example, "--threads 0" fails because threads must be 1 to 64.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        long long value = 0;
        if (option == "--no-local-rules") {
            options.localRules = false;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char* text = argv[++i];
        if (option == "--simulations" && ReadInt(text, 1, 100000000, value))
            options.simulations = static_cast<int>(value);
        else if (option == "--threads" && ReadInt(text, 1, 64, value))
            options.threads = static_cast<int>(value);
        else if (option == "--seed" && ReadInt(text, 0, 0xffffffffLL, value))
            options.seed = value;
        else if (option == "--log")
            options.log = text;
        else
            return false;
    }
    return true;
}

// Takes a copy. The cast to unsigned char keeps std::tolower away from negative char values.
std::string Lower(std::string s)
{
    for (char& ch : s)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// "b"/"black" is Black, "w"/"white" White; 0 otherwise.
int ColorOf(const std::string& word)
{
    const std::string w = Lower(word);
    if (w == "b" || w == "black")
        return COLOR_BLACK;
    if (w == "w" || w == "white")
        return COLOR_WHITE;
    return 0;
}

// A vertex as x (column from the left) and y (row from the top); pass sets pass. False when
// the text is no vertex of the board. Vertices are the engine's own move texts.
bool ParseVertex(const std::string& word, int& x, int& y, bool& pass)
{
    // The pass test comes before the board test, so a pass never reaches IsOnBoard.
    const TuqMove move(word.c_str());
    pass = move.point == POINT_PASS;
    if (pass)
        return true;
    const TuqBoard& game = TuqGetEngine()->game;
    if (!game.IsOnBoard(move.point))
        return false;
    XYFromPoint(game, move.point, x, y);
    return true;
}

// Formats through TuqMove, the same type ParseVertex reads with, so answers use the engine's own
// vertex text.
std::string VertexText(int x, int y)
{
    return TuqMove(PointFromXY(TuqGetEngine()->game, x, y)).ToString();
}

// Holds only the options. All game state lives in the engine and is reached through the Tuq*
// functions.
class GtpEngine {
public:
    explicit GtpEngine(const Options& options) : options(options) {}

    // Answers one command line; false after quit.
    bool Handle(const std::string& line, std::string& answer, bool& ok);

private:
    std::string GenMove(int color);
    void ApplySettings();

    Options options;
};

// Handle calls this after every TuqClearBoard. The time limit of 1.0e6 leaves the simulation count
// as the bound on each search.
void GtpEngine::ApplySettings()
{
    TuqSetNumberOfSimulations(options.simulations);
    TuqSetMaxTime(1.0e6f);
    TuqSetNumberOfThreads(options.threads);
    TuqGetEngine()->player.searcher->playoutLocalRules = options.localRules;
}

// Starts the search and polls every millisecond until it ends, then reads the result. A
// resignation returns without touching the board. A pass, a negative x, or a point TuqPlay refuses
// all make the engine pass, so the board always gets a move for this turn.
std::string GtpEngine::GenMove(int color)
{
    TuqStartThinking(color);
    while (TuqIsThinking())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int x = 0;
    int y = 0;
    bool pass = false;
    bool resign = false;
    TuqReadGeneratedMove(x, y, pass, resign);
    if (resign)
        return "resign";
    if (pass || x < 0) {
        TuqPass(color);
        return "pass";
    }
    if (!TuqPlay(x, y, color)) {
        TuqPass(color);
        return "pass";
    }
    return VertexText(x, y);
}

bool GtpEngine::Handle(const std::string& line, std::string& answer, bool& ok)
{
    // Splits the line on whitespace into the command word and its arguments.
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::vector<std::string> args;
    for (std::string w; words >> w;)
        args.push_back(w);
    ok = true;
    answer.clear();
    // The names that known_command and list_commands report. A new command branch below needs an
    // entry here as well.
    static const char* const KNOWN[] = {"protocol_version", "name", "version", "known_command", "list_commands",
                                        "quit", "boardsize", "clear_board", "komi", "play", "genmove", "undo",
                                        "time_settings"};
    if (command == "protocol_version") {
        answer += "2";
    } else if (command == "name") {
        answer += "Tuq";
    } else if (command == "version") {
        answer += "1.0";
    } else if (command == "known_command") {
        bool known = false;
        // True only when the first argument equals one of the names. With no argument the answer
        // is "false".
        for (const char* name : KNOWN)
            known = known || (!args.empty() && args[0] == name);
        answer += known ? "true" : "false";
    } else if (command == "list_commands") {
        // Joins the names with newlines and puts none before the first.
        for (const char* known : KNOWN)
            answer += std::string(answer.empty() ? "" : "\n") + known;
    } else if (command == "quit") {
        // Returns before `ok` or the answer change, so main prints "=" and then stops reading.
        return false;
    } else if (command == "boardsize") {
        long long size = 0;
        // Sizes 2 to 19 are accepted. For example, "boardsize 21" answers "? unacceptable size"
        // and leaves the board as it was.
        if (args.size() != 1 || !ReadInt(args[0].c_str(), 2, 19, size)) {
            ok = false;
            answer += "unacceptable size";
        } else {
            TuqSetBoardSize(static_cast<int>(size));
            TuqClearBoard();
            ApplySettings();
        }
    } else if (command == "clear_board") {
        TuqClearBoard();
        ApplySettings();
    } else if (command == "komi") {
        char* end = nullptr;
        // `end` stays null when the argument count is not 1, so the next test rejects both a wrong
        // count and trailing text such as "6.5x".
        const float komi = args.size() == 1 ? std::strtof(args[0].c_str(), &end) : 0.0f;
        if (end == nullptr || *end != '\0') {
            ok = false;
            answer += "syntax error";
        } else {
            TuqSetKomi(komi);
        }
    } else if (command == "play") {
        int x = 0;
        int y = 0;
        bool pass = false;
        // `color` is 0 unless there are exactly two arguments, and the || short-circuits, so
        // args[1] is read only when it exists.
        const int color = args.size() == 2 ? ColorOf(args[0]) : 0;
        if (color == 0 || !ParseVertex(args[1], x, y, pass)) {
            ok = false;
            answer += "syntax error";
        } else if (pass) {
            TuqPass(color);
        } else if (!TuqIsLegal(x, y, color) || !TuqPlay(x, y, color)) {
            ok = false;
            answer += "illegal move";
        }
    } else if (command == "genmove") {
        const int color = args.size() == 1 ? ColorOf(args[0]) : 0;
        if (color == 0) {
            ok = false;
            answer += "syntax error";
        } else {
            // Assigned rather than appended. The answer is the move text, "pass" or "resign".
            answer = GenMove(color);
        }
    } else if (command == "undo") {
        // Takes back one move. A refusal from the engine becomes a "?" reply.
        if (!TuqUndo(1)) {
            ok = false;
            answer += "cannot undo";
        }
    } else if (command == "time_settings") {
        // Matches are played at a fixed simulation count.
    } else {
        ok = false;
        answer += "unknown command";
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: tuq_gtp [--simulations N] [--threads N] [--seed N] [--log FILE] [--no-local-rules]\n";
        return 2;
    }
    // With no --log the engine receives nullptr.
    TuqInitialize(options.log.empty() ? nullptr : options.log.c_str());
    // ReadInt limited the seed to 0 to 0xffffffff, so the cast to 32 bits loses nothing.
    if (options.seed >= 0)
        TuqGetEngine()->player.generator.seed(static_cast<uint32_t>(options.seed));
    GtpEngine engine(options);
    TuqClearBoard();

    std::string line;
    while (std::getline(std::cin, line)) {
        // Drops the carriage return of CRLF input.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Everything from '#' onward is a comment and is removed before parsing.
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        // An optional command id comes first.
        std::istringstream words(line);
        std::string id;
        std::string command;
        // Blank and comment-only lines get no reply at all.
        if (!(words >> command))
            continue;
        // A leading digit marks a command id. For example, "7 genmove b" stores "7" as the id, and
        // Handle receives the line with the command word empty and " genmove b" after it. Handle's
        // stream skips the spaces, and the reply begins "=7".
        if (std::isdigit(static_cast<unsigned char>(command[0]))) {
            id = command;
            command.clear();
        }
        std::string rest;
        std::getline(words, rest);
        std::string answer;
        bool ok = true;
        const bool goOn = engine.Handle(command + " " + rest, answer, ok);
        // Writes "=" or "?", then the id, then a space and the answer if there is one, then the
        // blank line that ends a reply. The flush lets the controller read the reply at once.
        std::cout << (ok ? "=" : "?") << id << (answer.empty() ? "" : " ") << answer << "\n\n" << std::flush;
        if (!goOn)
            break;
    }
    return 0;
}
