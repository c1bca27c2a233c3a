#pragma once

// Channel plans: the channels of a band plan by their own labels ("19",
// "C-5", "RPT 2"), with frequency and, where the plan states them, the
// repeater shift and tone squelch. Plans are small text files (*.plan): a
// few "Key: value" lines (Name, Description, Source), then the CSV header
// "Channel,MHz,REP,TSQ" and one row per channel. Lines starting with # are
// comments. They come with the program and from the user's own folder.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvoric {

struct PlanChannel {
    std::string label;
    std::string mhz;  // as the file writes it ("27.60125")
    long long hz = 0;
    std::string rep;  // an entry of the repeater list, or empty: the plan says nothing
    std::string tsq;  // an entry of the tone squelch list, or empty
};

struct ChannelPlan {
    std::string name;
    std::string description;
    std::string source;
    std::string file;
    std::vector<PlanChannel> channels;

    // The index of the channel labelled label (case ignored), or nullopt.
    std::optional<std::size_t> find(const std::string& label) const;
};

// A line of a plan file that was left out, or a file that was.
struct PlanProblem {
    std::string file;
    int line = 0;  // 0: the file as a whole
    std::string reason;
};

struct PlanLibrary {
    std::vector<ChannelPlan> plans;
    std::vector<PlanProblem> problems;

    // The plan of that name (case ignored), or nullptr.
    const ChannelPlan* find(const std::string& name) const;
};

// Reads one plan file's text. A bad row is added to problems and left out;
// a file without a name or without a channel gives nullopt (also a problem).
std::optional<ChannelPlan> ReadPlan(const std::string& text, const std::string& file, int lang,
                                    std::vector<PlanProblem>& problems);

// Every *.plan file of the folders, in this order, each folder's files by
// name; a missing folder is no problem. A later plan of a name already
// loaded replaces it (a user's own plan over the one that came with the
// program), with a note in problems.
PlanLibrary LoadPlans(const std::vector<std::string>& folders, int lang);

// A frequency in MHz as written ("26.965", "27.60125") in whole hertz;
// nullopt for anything else (or a fraction of a hertz).
std::optional<long long> ParseHz(const std::string& mhz);

// The bands (0 CB, 1 HF) whose range holds every channel of the plan.
std::vector<int> PlanBands(const ChannelPlan& plan);
// "CB", "CB HF", or "" for none.
std::string PlanBandsText(const ChannelPlan& plan);
// Why the radio cannot hold the plan (a channel off its 5 kHz step, or
// outside both bands), or nullopt when it can.
std::optional<std::string> PlanNotProgrammable(const ChannelPlan& plan, int lang);

// The label of the plan channel on the stored frequency of a channel
// (RxFreq's eight characters), or "" when none is.
std::string PlanLabelOf(const ChannelPlan& plan, const std::string& storedFreq);

}  // namespace halvoric
