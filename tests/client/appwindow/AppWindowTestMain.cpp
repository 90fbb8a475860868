// The suite ends as the program does (see ExitProcess), should one of its tests reach the sound server.
#include "AudioOutput.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    ExitProcess(result);
}
