#pragma once

// Shared pieces of the core tests: a scratch folder per test, a context wired
// to a scripted prompter and a recording launcher, and raw file helpers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/document/context.h"
#include "engine/document/datafile.h"
#include "engine/document/defaults.h"
#include "engine/document/strict_prompter.h"

namespace halvoric::testing {

class RecordingLauncher : public ProcessLauncher {
public:
    bool startDetached(const std::string& path) override {
        started.push_back(path);
        return canStart;
    }
    void exitNow() override { ++exits; }

    bool canStart = true;
    std::vector<std::string> started;
    int exits = 0;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A fresh folder laid out like an installation: <root>/V100 is the program folder.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = (std::filesystem::temp_directory_path() /
                ("halvoric_core_" + std::to_string(::getpid()) + "_" + info->test_suite_name() +
                 "_" + info->name()))
                   .string();
        for (auto& c : root) {
            if (c == '\\') {
                c = '_';
            }
        }
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/V100");
        ctx.paths = MakePaths(root + "/V100", "halvoric");
        ctx.prompter = &prompter;
        ctx.launcher = &launcher;
        WriteText(root + "/Version.ini",
                  "[Version]\nCurrentVersion=V100\nSoftVersionCount=1\nFirmVersionCount=1\n"
                  "[Soft]\nVersion0=V100\n[Firm]\nFirm0=V100V100\n");
        ctx.versions.LoadVersionTable(ctx.paths.installRoot);
        SetDateSource([] { return std::string("20240131"); });
        InitAll(ctx);
    }
    void TearDown() override {
        SetDateSource({});
        std::error_code ec;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root, ec);
    }

    std::string path(const std::string& name) const { return root + "/" + name; }

    // Saves the working document under name; the test fails when the save does.
    void saveAs(const std::string& name) {
        ctx.doc.CurFileName = path(name);
        ASSERT_TRUE(SaveDataFile(ctx));
        prompter.shown.clear();
    }

    std::string root;
    ::halvoric::test::StrictPrompter prompter;
    RecordingLauncher launcher;
    Context ctx;
};

}  // namespace halvoric::testing
