// Helpers of the learning-tool tests: a scratch folder and synthetic SGF records.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/SgfTree.h"
#include "board/TuqBoard.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("tuq_learning_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes a file at the relative path, creating its folders.
    std::string Write(const std::string& relative, const std::string& text) const
    {
        std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::string operator/(const std::string& relative) const { return (path / relative).string(); }
    std::string Folder() const { return path.string(); }

    std::filesystem::path path;
};

inline std::string ReadWholeFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> ReadLines(const std::string& fileName)
{
    std::ifstream in(fileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A record of the given size with its root properties and then one node per move text,
// e.g. {"B[ee]", "W[cc]"}.
inline std::string SgfRecord(int size, const std::vector<std::string>& nodes, const std::string& root = "")
{
    std::string text = "(;GM[1]FF[4]SZ[" + std::to_string(size) + "]" + root;
    for (const std::string& node : nodes)
        text += ";" + node;
    return text + ")\n";
}

// A game of random legal moves (no passes), the same for the same seed.
inline std::string RandomGameSgf(int size, int moves, unsigned seed)
{
    TuqBoard board;
    board.size = size;
    board.handicap = 0;
    board.Clear();
    std::mt19937 random(seed);
    std::vector<std::string> nodes;
    int c = COLOR_BLACK;
    for (int n = 0; n < moves; ++n) {
        std::vector<int> legal;
        for (int i = 0; i < board.position.emptyCount; ++i) {
            int p = board.position.emptyPoints[i];
            if (board.IsLegal(p, c))
                legal.push_back(p);
        }
        if (legal.empty())
            break;
        int p = legal[random() % legal.size()];
        nodes.push_back(std::string(c == COLOR_BLACK ? "B[" : "W[") + SgfNode::PointToText(p, size) + "]");
        board.Play(p, c);
        c = 3 - c;
    }
    return SgfRecord(size, nodes);
}

// Whether the text is exactly the value printed by the format, e.g. "%4.1f%%" or "%8.3f,".
inline bool IsPrintedNumber(const std::string& text, const char* format)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, std::strtod(text.c_str(), nullptr));
    return text == buffer;
}

// Splits at every occurrence of the separator.
inline std::vector<std::string> SplitText(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char ch : text) {
        if (ch == separator)
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return parts;
}

// The rest of the line after the first occurrence of the start text; empty when absent.
inline std::string LineAfter(const std::string& text, const std::string& start)
{
    size_t begin = text.find(start);
    if (begin == std::string::npos)
        return "";
    begin += start.size();
    return text.substr(begin, text.find('\n', begin) - begin);
}
