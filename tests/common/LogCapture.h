// Keeps the engine log (the standard error stream) off the terminal, for tests that read it
// and benchmarks that must not print it.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Captures the engine log (the standard error stream) while alive.
class LogCapture {
public:
    LogCapture() : saved(std::cerr.rdbuf(text.rdbuf())) {}
    ~LogCapture() { std::cerr.rdbuf(saved); }
    std::string Text() const { return text.str(); }
    int Count(const std::string& what) const
    {
        std::string all = text.str();
        int n = 0;
        for (size_t at = all.find(what); at != std::string::npos; at = all.find(what, at + 1))
            ++n;
        return n;
    }

private:
    std::ostringstream text;
    std::streambuf* saved;
};
