// The quelto program.
#include "GuardedApplication.h"
#include "QueltoApp.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    CQueltoApp theApp;
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    if (!theApp.InitInstance(arguments))
        return theApp.ExitInstance(0);
    return theApp.Run();
}
