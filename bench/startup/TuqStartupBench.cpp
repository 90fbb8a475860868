// Start-up cost of the engine as a program sees it: loading the shared library and
// TuqInitialize with its warm-up search, then the resident memory.
//   tuq_startup_bench [path to libtuq.so]
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// VmRSS of this process in kB, or -1.
long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : TUQ_LIBRARY_PATH;
    using Clock = std::chrono::steady_clock;
    const long before = ResidentKilobytes();
    const Clock::time_point start = Clock::now();
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        return 1;
    }
    // The exports have C++ linkage: TuqInitialize(const char*) under its mangled name.
    auto initialize = reinterpret_cast<void (*)(const char*)>(dlsym(library, "_Z13TuqInitializePKc"));
    if (initialize == nullptr) {
        std::fprintf(stderr, "%s has no TuqInitialize\n", path);
        return 1;
    }
    const Clock::time_point loaded = Clock::now();
    // The engine log would go to standard error; this program prints only its figures.
    std::freopen("/dev/null", "w", stderr);
    initialize(nullptr);
    const Clock::time_point ready = Clock::now();
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("library load %.1f ms, TuqInitialize %.1f ms, total %.1f ms\n", ms(loaded - start),
                ms(ready - loaded), ms(ready - start));
    std::printf("resident memory: %ld kB before, %ld kB after start-up\n", before, ResidentKilobytes());
    return 0;
}
