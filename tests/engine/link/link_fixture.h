/*
 * Shared fixtures for the link tests: helpers that fill channel records and a sample document,
 * encode a document into a prepared image and compare documents. LinkTest wires a Context and a
 * StrictPrompter to a RadioLink, which talks through a VirtualLink to a SimRadio. Tests start an
 * operation on the link and call host.run(), then inspect the frames sent, the prompts shown and
 * the radio's state.
 */
#pragma once

// A context, a simulated radio on a virtual clock and the engine between
// them, plus a sample document that uses every field the radio holds.

#include <gtest/gtest.h>

#include <string>

#include "engine/document/context.h"
#include "engine/document/strict_prompter.h"
#include "engine/link/engine.h"
#include "engine/rules/edits.h"
#include "engine/sim/sim_radio.h"
#include "engine/sim/virtual_link.h"

namespace halvoric::test {

// flags packs the switches as bit 0 Busy, bit 1 HiCut, bits 2-3 Rep and bit 4 Public, so flags 3
// gives Busy 1, HiCut 1, Rep 0. RogerTone follows the channel number as chn % 9.
inline void SetChannel(ChannelRec& rec, int chn, const std::string& freq, int tsq, int flags) {
    rec.ChNo = static_cast<int16_t>(chn);
    rec.ChValid = 1;
    rec.RxFreq = freq;
    rec.Tsq = static_cast<int16_t>(tsq);
    rec.Busy = static_cast<int16_t>(flags & 1);
    rec.HiCut = static_cast<int16_t>((flags >> 1) & 1);
    rec.Rep = static_cast<int16_t>((flags >> 2) & 3);
    rec.Public = static_cast<int16_t>((flags >> 4) & 1);
    rec.RogerTone = static_cast<int16_t>(chn % 9);
}

// Every value in the range the radio stores, channels compacted in ascending
// order, references settled as a read settles them: reading back what was
// written gives the same records.
inline Document SampleDocument() {
    Document doc;
    RadioDataRec& rd = doc.RadioData;
    rd.CurBand = 0;
    for (int band = 0; band < kBands; ++band) {
        for (int g = 1; g <= kGroups; ++g) {
            // Counts vary from 0 to 40 across groups: band 0 group 1 holds 7, and band 1 group 12
            // holds (84 + 3) % 41 = 5. Tsq % 143 spans 0-142, and flags % 32 covers every switch
            // combination.
            const int count = (g * 7 + band * 3) % 41;
            doc.ChCount(band, g) = static_cast<int16_t>(count);
            for (int k = 1; k <= count; ++k) {
                const int chn = k;
                // Group 1 channel 1 gets 26976 kHz, written as the text 26976000.
                const int khz = 26965 + 10 * k + g;
                SetChannel(doc.ChannelData(band, k, g), chn, std::to_string(khz) + "000",
                           (k * 13 + g) % 143, (k + g + band) % 32);
            }
            rd.Opt.GroupValid(band, g) = static_cast<int16_t>((g + band) % 2);
            rd.Opt.WorkChannel(band, g) = static_cast<int16_t>(1 + (g * 3) % 40);
        }
        SetChannel(rd.EmgCh[static_cast<std::size_t>(band)], 1, "27065000", 5 + band, 3);
    }
    rd.Opt.OptCode = 2;
    rd.Opt.WorkGroupCB = 3;
    rd.Opt.WorkGroupHF = 12;
    rd.Opt.CurWxCh = 7;
    rd.Opt.ShowSqlLevel = 1;
    rd.Opt.BeepTone = 1;
    rd.Opt.SwrProtect = 1;
    rd.Opt.ShowVswr = 1;
    rd.Opt.MonValue = 4;
    rd.Opt.WxSqlLevel = 9;
    rd.Opt.TotIndex = 5;
    rd.Opt.PubHiCut = 1;
    rd.Opt.PubRoger = 3;
    rd.Opt.BattVoltMax = 160;
    rd.Opt.BattVoltMin = 105;
    rd.Opt.SwrThreshold = 30;
    for (int n = 1; n <= kWeatherChannels; n += 3) {
        rd.weather(n).Used = 1;
        // Entries 1, 4, ..., 31 are used; entry 1 gets (16240000 + 2500) / 100000 = 162.425 MHz.
        rd.weather(n).FreqMHz = (16240000 + 2500 * (n % 7)) / 100000.0;
        rd.weather(n).OnOff = static_cast<int16_t>(n % 2);
        rd.weather(n).Wide = static_cast<int16_t>((n / 2) % 2);
    }
    for (int k = 1; k <= kToneSeqs; ++k) {
        ToneSeqRec& t = rd.tone(k);
        t.Recycle = static_cast<int16_t>(k % 2);
        t.InterTime = static_cast<int16_t>(10 * k);
        for (int s = 0; s < kToneSteps; ++s) {
            // Taken modulo 256 so that each code fits in one byte.
            t.Step[static_cast<std::size_t>(s)].FreqCode = static_cast<int16_t>((k * 31 + s) % 256);
            t.Step[static_cast<std::size_t>(s)].LenCode = static_cast<int16_t>((k + s * 5) % 256);
        }
    }
    SettleReferences(doc);
    return doc;
}

inline RadioImage EncodedImage(const Document& doc) {
    RadioImage image;
    PrepareImage(image);
    EncodeImage(doc, image);
    return image;
}

inline bool SameRadioData(const Document& a, const Document& b) {
    // Compares only what the radio holds: the radio data and the channel records.
    return a.RadioData == b.RadioData && a.ChannelData.rec == b.ChannelData.rec;
}

// The whole document, working state included.
inline bool SameDocument(const Document& a, const Document& b) {
    return SameRadioData(a, b) && a.FileData == b.FileData &&
           a.FileChannelData.rec == b.FileChannelData.rec && a.CurFileName == b.CurFileName &&
           a.IsNewDoc == b.IsNewDoc && a.FreqRangeText == b.FreqRangeText &&
           a.FreqLowMHz == b.FreqLowMHz && a.FreqHighMHz == b.FreqHighMHz &&
           a.ComPortNo == b.ComPortNo && a.ModelName == b.ModelName;
}

class LinkTest : public ::testing::Test {
protected:
    // host takes the radio, and link takes ctx and host, so radio and ctx must be declared before
    // them; attach is called only once link is built.
    LinkTest() : host(&radio), link(ctx, host) {
        ctx.prompter = &prompter;
        ctx.versions.FirmVersionMap = {"V100", "V100"};
        host.attach(link);
    }

    // Frames the engine sent that start with lead.
    int sentCount(uint8_t lead) const {
        // Empty frames never count.
        int n = 0;
        for (const Bytes& f : host.sent) {
            n += (!f.empty() && f[0] == lead) ? 1 : 0;
        }
        return n;
    }

    std::vector<Buttons> buttonsShown() const {
        std::vector<Buttons> b;
        for (const Prompt& p : prompter.shown) {
            b.push_back(p.buttons);
        }
        return b;
    }

    Context ctx;
    ::halvoric::test::StrictPrompter prompter;
    SimRadio radio;
    VirtualLink host;
    RadioLink link;
};

}  // namespace halvoric::test
