// The sound suite ends as the program does: see ExitProcess.
#include "AudioOutput.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    ExitProcess(result);
}
