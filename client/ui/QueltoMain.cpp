// The quelto program.
#include "AudioOutput.h"
#include "GameCollectionEntry.h"
#include "GuardedApplication.h"
#include "QueltoApp.h"

namespace {

int RunProgram(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    CQueltoApp theApp;
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return theApp.Main(arguments);
}

} // namespace

int main(int argc, char** argv)
{
    // The built-in games exist before the application object and go after it.
    InitGameCollection();
    const int code = RunProgram(argc, argv);
    DestroyGameCollection();
    ExitProcess(code);
}
