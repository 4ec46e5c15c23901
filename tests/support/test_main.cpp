// The main of every test program: GoogleTest's, with the scripted machine's
// runs that end with steps of their script left made test failures at the
// line that ran them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pc/scripted_machine.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  pc::SetStepsLeftReport([](const pc::StepsLeft& left) {
    ADD_FAILURE_AT(left.file, left.line)
        << "the program ended with " << left.count << " steps of its script left, the first "
        << left.firstStep;
  });
  return RUN_ALL_TESTS();
}
