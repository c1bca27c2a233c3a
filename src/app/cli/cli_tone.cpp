// halvoric-cli tone: what Play in the roger-beep window sounds, as a WAV file.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_support.h"
#include "engine/rules/tone_synthesis.h"
#include "engine/rules/wav_writer.h"
#include "engine/text/texts.h"

namespace halvoric::cli {

namespace {

constexpr int kDefaultRate = 48000;
// Samples gathered before each write to the file.
constexpr int64_t kChunkSamples = 1 << 16;

// The whole WAV file, written as it is rendered; true when every sample went out.
bool StreamWav(std::ostream& file, ToneStream& stream, int64_t samples) {
    file << WavHeader(stream.sampleRate(), samples);
    std::vector<int16_t> pcm;
    std::string bytes;
    int64_t written = 0;
    while (file && stream.next(pcm, kChunkSamples)) {
        bytes.clear();
        AppendPcm(pcm, bytes);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        written += static_cast<int64_t>(pcm.size());
        pcm.clear();
    }
    file.flush();
    return file.good() && written == samples;
}

// Writes the playback to path through a file beside it, renamed when complete,
// or to standard output for "-".
bool WriteWav(const std::string& path, ToneStream& stream, int64_t samples) {
    if (IsStandardOutput(path)) {
        return StreamWav(std::cout, stream, samples);
    }
    const std::string temp = path + ".part";
    bool ok = false;
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        ok = StreamWav(file, stream, samples);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) {
        return true;
    }
    std::remove(temp.c_str());
    return false;
}

}  // namespace

int CmdTone(const Args& args) {
    if (args.positional.size() != 1) {
        Fail("halvoric-cli tone: expects one data file (try --help)");
    }
    const auto out = args.value("-o");
    if (!out || out->empty()) {
        Fail("halvoric-cli tone: -o is required (try --help)");
    }
    if (!args.value("--seq")) {
        Fail("halvoric-cli tone: --seq is required (try --help)");
    }
    if (IsStandardOutput(*out)) {
        RefuseBinaryOnTerminal("tone");
    }
    const int n = IntOption(args, "--seq", 1, 1, kToneSeqs);
    const int rate = IntOption(args, "--rate", kDefaultRate, 8000, 192000);

    CliPrompter prompter(args.lang);
    std::unique_ptr<Context> ctx = MakeContext(prompter, args.lang);
    RefuseOutputOverInput(*ctx, *out, args.positional[0]);
    LoadDocument(*ctx, args.positional[0]);
    const ToneSeqRec& seq = ctx->doc.RadioData.tone(n);

    const std::string name = "sequence " + std::to_string(n);
    if (!IsPlayable(seq)) {
        std::cerr << "halvoric-cli tone: " << name << " is not playable: no step has a length\n";
        return kExitFailed;
    }
    if (seq.Recycle <= 0) {
        std::cerr << "halvoric-cli tone: " << name << " is not playable: Recycle Times is Off\n";
        return kExitFailed;
    }
    int32_t plays = seq.Recycle;
    if (RepeatsWithoutEnd(plays)) {
        std::cerr << "halvoric-cli tone: " << name << " repeats without end (Recycle " << plays
                  << "); writing " << kPlayCounterLimit << " plays\n";
        plays = kPlayCounterLimit;
    }
    const int32_t intervalMs = seq.InterTime * 10;
    const int64_t totalMs =
        int64_t{plays} * (SequenceLengthMs(seq) + std::max<int32_t>(intervalMs, 0));
    const int64_t samples = SamplesAt(totalMs, rate);
    if (samples > kMaxWavSamples) {
        Fail("halvoric-cli tone: " + name + " lasts too long for a WAV file");
    }
    ToneStream stream(seq, plays, intervalMs, rate);
    if (!WriteWav(*out, stream, samples)) {
        PrintMessage(texts::MsgFileError.str(ctx->lang()));
        return kExitBadInput;
    }
    // The summary steps aside when the sound itself is on standard output.
    (IsStandardOutput(*out) ? std::cerr : std::cout)
        << *out << ": " << name << ", " << plays << (plays == 1 ? " play" : " plays") << ", "
        << totalMs << " ms, " << rate << " Hz, " << samples << " samples\n";
    return kExitOk;
}

}  // namespace halvoric::cli
