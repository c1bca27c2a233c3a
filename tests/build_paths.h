#pragma once

// Folders of the build that the tests run from. They are defined in a file
// the build writes rather than in the compile flags, so that the tests'
// objects do not depend on where the tree was checked out and a compile cache
// serves every clone.

namespace halvoric::build {
extern const char* const kRootDir;     // the installed tree inside the build folder
extern const char* const kProgramDir;  // its program folder (V100)
// The tree's files as the sources hold them (Version.ini, language/): the
// program run from the build folder changes its own copies.
extern const char* const kDataDir;
// Hand-made input files of the tests (tests/data).
extern const char* const kTestDataDir;
}  // namespace halvoric::build
