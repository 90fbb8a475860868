// Other Go programs installed from Debian, run as references for the records we write and
// read: GNU Go through its text protocol, and sgf2dg.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline const char* FindGnuGo() {
    for (const char* path : {"/usr/games/gnugo", "/usr/bin/gnugo"})
        if (std::filesystem::exists(path))
            return path;
    return nullptr;
}

inline std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A board as GNU Go lists it: per point 0 empty, 1 White, 2 Black, rows from the top.
using StoneBoard = std::vector<int>;

// Column letters skip I; rows count from the bottom.
inline bool VertexToPoint(const std::string& v, int size, int& x, int& y) {
    if (v.size() < 2)
        return false;
    char c = static_cast<char>(v[0] & ~0x20);
    x = c - 'A' - (c > 'I' ? 1 : 0);
    y = size - std::atoi(v.c_str() + 1);
    return x >= 0 && x < size && y >= 0 && y < size;
}

// Loads each file with GNU Go's loadsgf (to the end of its main line) in one session and
// answers the stones it then has; an entry is empty when GNU Go refused the file.
inline std::vector<StoneBoard> GnuGoFinalPositions(const std::vector<std::string>& files,
                                                    const std::vector<int>& sizes, const std::string& scratch) {
    std::vector<StoneBoard> boards(files.size());
    const char* gnugo = FindGnuGo();
    if (!gnugo)
        return boards;
    const std::string commands = scratch + "/gtp-in.txt", replies = scratch + "/gtp-out.txt";
    {
        std::ofstream out(commands);
        for (const std::string& f : files)
            out << "loadsgf " << f << "\nlist_stones black\nlist_stones white\n";
        out << "quit\n";
    }
    const std::string command = std::string(gnugo) + " --mode gtp < " + ShellQuote(commands) + " > " +
                                ShellQuote(replies) + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return boards;
    std::ifstream in(replies);
    std::vector<std::string> answers;  // one per command: "=..." or "?..."
    std::string line, current;
    bool open = false;
    while (std::getline(in, line)) {
        if (line.empty()) {
            if (open)
                answers.push_back(current);
            open = false;
            current.clear();
            continue;
        }
        current += (open ? " " : "") + line;
        open = true;
    }
    for (size_t i = 0; i < files.size() && 3 * i + 2 < answers.size(); ++i) {
        if (answers[3 * i].rfind("=", 0) != 0)
            continue;
        const int size = sizes[i];
        StoneBoard board(size * size, 0);
        for (int k = 1; k <= 2; ++k) {
            std::istringstream words(answers[3 * i + k].substr(1));
            std::string v;
            int x, y;
            while (words >> v)
                if (VertexToPoint(v, size, x, y))
                    board[y * size + x] = k == 1 ? 2 : 1;
        }
        boards[i] = board;
    }
    return boards;
}

inline std::string BoardText(const StoneBoard& board, int size) {
    std::string out;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            out += ".OX"[board.at(y * size + x)];
        out += '\n';
    }
    return out;
}
