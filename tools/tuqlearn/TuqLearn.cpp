// The offline learning tools from the command line. Each tool walks the current directory,
// so the program changes into the given folder first; outputs go there or to --out.
//
//   tuqlearn harvest FOLDER       "Harvest.txt": the large-pattern dictionary
//   tuqlearn learn-heavy FOLDER   "Heavy_LearnMM.txt", "Heavy_CountMM.txt", "Heavy_Prediction.txt"
//   tuqlearn learn-light FOLDER   the same with the prefix "Light"
//   tuqlearn test FOLDER          prediction rates and mean log-likelihood of the heavy gammas
//
// Options: --out DIR, --threads N (learners and tester: 14), --games N (at most N records
// per pass), --iterations N (learners: 25), --gammas FILE (test: a "Heavy_LearnMM.txt" in
// place of the compiled-in gammas).

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "learning/TuqHarvester.h"
#include "learning/TuqMMLearner.h"
#include "learning/TuqMMTester.h"
#include "playout/PatternTables.h"

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::cerr << "usage: tuqlearn harvest|learn-heavy|learn-light|test FOLDER [--out DIR] [--threads N] [--games N]"
                 " [--iterations N] [--gammas Heavy_LearnMM.txt]\n";
    return 2;
}

bool ReadCount(const std::string& text, int minimum, int& value)
{
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || n < minimum || n > 1000000000)
        return false;
    value = static_cast<int>(n);
    return true;
}

// The files of a walk that held no readable record, said once at the end.
std::string Skipped(const SgfSearcher& tool)
{
    const int n = tool.unreadableFiles.load();
    return ", " + std::to_string(n) + (n == 1 ? " file" : " files") + " skipped as unreadable";
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2)
        return Usage();
    const std::string command = args[0];
    if (command != "harvest" && command != "learn-heavy" && command != "learn-light" && command != "test")
        return Usage();

    std::error_code error;
    fs::path folder = fs::absolute(args[1], error);
    fs::path out = folder;
    std::string gammaFile;
    int threads = -1, games = 0, iterations = -1;
    for (size_t i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return Usage();
        const std::string& option = args[i];
        const std::string& value = args[i + 1];
        bool ok = true;
        if (option == "--out")
            out = fs::absolute(value, error);
        else if (option == "--threads")
            ok = ReadCount(value, 0, threads);
        else if (option == "--games")
            ok = ReadCount(value, 1, games);
        else if (option == "--iterations")
            ok = ReadCount(value, 1, iterations);
        else if (option == "--gammas")
            gammaFile = fs::absolute(value, error).string();
        else
            ok = false;
        if (!ok)
            return Usage();
    }
    if (!fs::is_directory(folder, error)) {
        std::cerr << "tuqlearn: " << args[1] << " is not a folder\n";
        return 1;
    }
    fs::create_directories(out, error);
    if (!fs::is_directory(out, error)) {
        std::cerr << "tuqlearn: cannot create " << out.string() << "\n";
        return 1;
    }

    std::vector<float> gammas;
    if (!gammaFile.empty() && !TuqMMLearner::ReadGammas(gammaFile, TuqHeavyParam::PARAM_SIZE, gammas)) {
        std::cerr << "tuqlearn: " << gammaFile << " does not hold " << TuqHeavyParam::PARAM_SIZE << " gammas\n";
        return 1;
    }

    // The tools walk "."; the tables exist before any worker hashes through them.
    fs::current_path(folder, error);
    if (error) {
        std::cerr << "tuqlearn: cannot change into " << folder.string() << "\n";
        return 1;
    }
    PatternTables::Instance();
    const auto start = std::chrono::steady_clock::now();
    const std::string prefix = (out / "").string();

    if (command == "harvest") {
        TuqHarvester harvester;
        harvester.fileLimit = games;
        harvester.Collect();
        harvester.WriteHarvest(prefix + "Harvest.txt");
        std::cerr << "harvest: " << harvester.games << " games, " << harvester.EntryCount() << " patterns kept"
                  << Skipped(harvester) << ", " << SecondsSince(start) << " s\n";
    } else if (command == "test") {
        TuqMMTester tester;
        tester.fileLimit = games;
        if (threads >= 0)
            tester.threads = threads;
        if (!gammas.empty())
            tester.gammas = gammas.data();
        tester.Run();
        std::cerr << "test: " << tester.files << " games, " << tester.positions << " positions"
                  << Skipped(tester) << ", " << SecondsSince(start) << " s\n";
    } else {
        TuqMMLearner learner(command == "learn-heavy");
        learner.fileLimit = games;
        if (threads >= 0)
            learner.threads = threads;
        if (iterations > 0)
            learner.iterations = iterations;
        learner.outputPrefix = prefix;
        learner.Learn();
        std::cerr << command << ": " << learner.iteration << " passes over " << learner.files << " games, "
                  << learner.positions << " positions per pass" << Skipped(learner) << ", " << SecondsSince(start)
                  << " s\n";
    }
    return 0;
}
