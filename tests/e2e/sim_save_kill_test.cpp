#include <sys/wait.h>

#include <cstdlib>
#include <iostream>
#include <random>

#include "e2e/cli_runner.h"
#include "e2e/sim_process.h"

namespace halvoric::e2e {
namespace {

constexpr std::size_t kImageBytes = 16384;

class SimSaveKillTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        WriteFile(path("a.img"), std::string(kImageBytes, '\x11'));
        WriteFile(path("b.img"), std::string(kImageBytes, '\x22'));
    }
    // "a", "b" or what the saved file holds instead.
    std::string saved() const {
        const std::string bytes = ReadFile(path("radio.img"));
        if (bytes == std::string(kImageBytes, '\x11')) {
            return "a";
        }
        if (bytes == std::string(kImageBytes, '\x22')) {
            return "b";
        }
        return std::to_string(bytes.size()) + " bytes of neither image";
    }
};

TEST_F(SimSaveKillTest, KilledAtEachStepOfItsSaveLeavesTheOldOrTheNewImage) {
    for (const int step : {1, 2, 3, 8}) {
        WriteFile(path("radio.img"), ReadFile(path("a.img")));
        ::setenv("HALVORIC_SAVE_STOP_AT", std::to_string(step).c_str(), 1);
        SimProcess sim({"--image", path("b.img"), "--save", path("radio.img")});
        ::unsetenv("HALVORIC_SAVE_STOP_AT");
        ASSERT_FALSE(sim.device().empty());
        const int status = sim.terminateThenKill(500000);
        ASSERT_TRUE(WIFSIGNALED(status)) << "step " << step << ": the save was not stopped";
        EXPECT_EQ(saved(), step < 8 ? "a" : "b") << "step " << step;

        // The next save removes what the stopped one left.
        SimProcess next({"--image", path("a.img"), "--save", path("radio.img")});
        EXPECT_EQ(next.stop(), 0);
        EXPECT_EQ(saved(), "a");
        EXPECT_FALSE(std::filesystem::exists(path("radio.img.halvoric-data"))) << "step " << step;
    }
}

TEST_F(SimSaveKillTest, KilledAtRandomMomentsOfItsSaveLeavesOneOfTheTwoImages) {
    WriteFile(path("radio.img"), ReadFile(path("a.img")));
    std::mt19937 random(1412);
    int killedWhileSaving = 0;
    for (int round = 0; round < 30; ++round) {
        const std::string image = round % 2 == 0 ? "b.img" : "a.img";
        SimProcess sim({"--image", path(image), "--save", path("radio.img")});
        ASSERT_FALSE(sim.device().empty());
        const int status =
            sim.terminateThenKill(std::uniform_int_distribution<int>(0, 1500)(random));
        killedWhileSaving += WIFSIGNALED(status) ? 1 : 0;
        const std::string now = saved();
        ASSERT_TRUE(now == "a" || now == "b") << "round " << round << ": " << now;
    }
    std::cout << "simulator kills: 30, of which " << killedWhileSaving << " before it had exited\n";
}

}  // namespace
}  // namespace halvoric::e2e
