// The modified test: which compared items of a working document differ from a
// reference. IsSameAsFile, CompareDocuments and CompareFields share this one
// walk so that the save question, "diff" and the Compare window can never
// disagree.

#include <charconv>
#include <functional>

#include "engine/document/datafile.h"
#include "engine/document/field_compare.h"

namespace halvoric {

namespace {

std::string Num(int v) {
    return std::to_string(v);
}

std::string Num(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

template <std::size_t N>
std::string Text(const FixedText<N>& t) {
    std::string out;
    for (char c : t.c) {
        out += c == '\0' ? std::string("\\0") : std::string(1, c);
    }
    const auto last = out.find_last_not_of(' ');
    out.erase(last == std::string::npos ? 0 : last + 1);
    return out;
}

int UsedCount(int16_t count) {
    return std::clamp<int>(count, 0, kSlots);
}

// Walks the compared items in order; stops as soon as the sink says so.
class Comparer {
public:
    using Sink = std::function<bool(Difference&&, const FieldPlace&)>;
    // complete: every channel missing on either side is reported, not only
    // those the modified test needs to decide.
    explicit Comparer(Sink sink, bool complete = false)
        : sink_(std::move(sink)), complete_(complete) {}

    bool stopped() const { return stopped_; }
    bool complete() const { return complete_; }
    // Where the next differences sit.
    void at(FieldPlace place) { place_ = place; }

    void differ(const std::string& where, const std::string& field, std::string a, std::string b) {
        if (!stopped_ && !sink_({where, field, std::move(a), std::move(b)}, place_)) {
            stopped_ = true;
        }
    }
    template <typename T>
    void same(const std::string& where, const std::string& field, const T& a, const T& b) {
        if (stopped_ || a == b) {
            return;
        }
        if constexpr (requires { a.c; }) {
            differ(where, field, Text(a), Text(b));
        } else {
            differ(where, field, Num(a), Num(b));
        }
    }

    void channel(const std::string& where, const ChannelRec& a, const ChannelRec& b) {
        same(where, "RxFreq", a.RxFreq, b.RxFreq);
        same(where, "RogerTone", a.RogerTone, b.RogerTone);
        same(where, "Rep", a.Rep, b.Rep);
        same(where, "HiCut", a.HiCut, b.HiCut);
        same(where, "ChValid", a.ChValid, b.ChValid);
        same(where, "ChNo", a.ChNo, b.ChNo);
        same(where, "Public", a.Public, b.Public);
        same(where, "Tsq", a.Tsq, b.Tsq);
        same(where, "Busy", a.Busy, b.Busy);
    }

private:
    Sink sink_;
    bool complete_;
    bool stopped_ = false;
    FieldPlace place_;
};

int FindSlot(const ChannelArray& ch, int count, int chn, int band, int group) {
    for (int k = 1; k <= count; ++k) {
        if (ch(band, k, group).ChNo == chn) {
            return k;
        }
    }
    return 0;
}

void CompareGroup(Comparer& cmp, const RadioDataRec& ra, const ChannelArray& ca,
                  const RadioDataRec& rb, const ChannelArray& cb, int band, int group) {
    const std::string where = "band " + Num(band) + " group " + Num(group);
    const int countA = UsedCount(ra.ChCount(band, group));
    const int countB = UsedCount(rb.ChCount(band, group));
    const bool countsDiffer = ra.ChCount(band, group) != rb.ChCount(band, group);
    cmp.at({FieldArea::GroupCount, band, group});
    cmp.same(where, "ChCount", ra.ChCount(band, group), rb.ChCount(band, group));
    // Each reference channel is matched by number, so a reordered list is no change.
    for (int k = 1; k <= countB && !cmp.stopped(); ++k) {
        const ChannelRec& f = cb(band, k, group);
        const std::string at = where + " channel " + Num(f.ChNo);
        cmp.at({FieldArea::Channel, band, group, f.ChNo});
        int slot = (k <= countA && ca(band, k, group).ChNo == f.ChNo)
                       ? k
                       : FindSlot(ca, countA, f.ChNo, band, group);
        if (slot == 0) {
            cmp.differ(at, "channel", "(none)", Num(f.ChNo));
            continue;
        }
        cmp.channel(at, ca(band, slot, group), f);
    }
    // With equal counts the walk above already decides; the rest only adds detail.
    if (countsDiffer || cmp.complete()) {
        for (int k = 1; k <= countA && !cmp.stopped(); ++k) {
            const int chn = ca(band, k, group).ChNo;
            cmp.at({FieldArea::Channel, band, group, chn});
            if (FindSlot(cb, countB, chn, band, group) == 0) {
                cmp.differ(where + " channel " + Num(chn), "channel", Num(chn), "(none)");
            }
        }
    }
}

void CompareIdent(Comparer& cmp, const RadioDataRec& ra, const RadioDataRec& rb) {
    const auto& ia = ra.Ident;
    const auto& ib = rb.Ident;
    cmp.at({FieldArea::Ident});
    cmp.same("Ident", "IdModel", ia.IdModel, ib.IdModel);
    cmp.same("Ident", "IdSwVersion", ia.IdSwVersion, ib.IdSwVersion);
    cmp.same("Ident", "IdDate", ia.IdDate, ib.IdDate);
    cmp.same("Ident", "IdModel6", ia.IdModel6, ib.IdModel6);
    cmp.same("Ident", "IdTag", ia.IdTag, ib.IdTag);
    cmp.same("Ident", "IdBandSel2", ia.IdBandSel2, ib.IdBandSel2);
    cmp.same("Ident", "IdTypeCode", ia.IdTypeCode, ib.IdTypeCode);
    cmp.same("Ident", "IdBandSel", ia.IdBandSel, ib.IdBandSel);
}

void CompareOptions(Comparer& cmp, const RadioDataRec& ra, const RadioDataRec& rb) {
    const auto& oa = ra.Opt;
    const auto& ob = rb.Opt;
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            const std::string where = "Opt band " + Num(band) + " group " + Num(group);
            cmp.at({FieldArea::GroupSetting, band, group});
            cmp.same(where, "GroupEmgCh", oa.GroupEmgCh(band, group), ob.GroupEmgCh(band, group));
            cmp.same(where, "GroupValid", oa.GroupValid(band, group), ob.GroupValid(band, group));
            cmp.same(where, "WorkChannel", oa.WorkChannel(band, group),
                     ob.WorkChannel(band, group));
        }
    }
    cmp.at({FieldArea::Option});
    cmp.same("Opt", "OptCode", oa.OptCode, ob.OptCode);
    cmp.same("Opt", "WorkGroupCB", oa.WorkGroupCB, ob.WorkGroupCB);
    cmp.same("Opt", "WorkGroupHF", oa.WorkGroupHF, ob.WorkGroupHF);
    cmp.same("Opt", "CurWxCh", oa.CurWxCh, ob.CurWxCh);
    cmp.same("Opt", "ShowSqlLevel", oa.ShowSqlLevel, ob.ShowSqlLevel);
    cmp.same("Opt", "ShowVolLevel", oa.ShowVolLevel, ob.ShowVolLevel);
    cmp.same("Opt", "ShowMicLevel", oa.ShowMicLevel, ob.ShowMicLevel);
    cmp.same("Opt", "ExtensionBand", oa.ExtensionBand, ob.ExtensionBand);
    cmp.same("Opt", "TvSignalHold", oa.TvSignalHold, ob.TvSignalHold);
    cmp.same("Opt", "BeepTone", oa.BeepTone, ob.BeepTone);
    cmp.same("Opt", "Asq", oa.Asq, ob.Asq);
    cmp.same("Opt", "SwrProtect", oa.SwrProtect, ob.SwrProtect);
    cmp.same("Opt", "ShowVswr", oa.ShowVswr, ob.ShowVswr);
    cmp.same("Opt", "MonValue", oa.MonValue, ob.MonValue);
    cmp.same("Opt", "WxSqlLevel", oa.WxSqlLevel, ob.WxSqlLevel);
    cmp.same("Opt", "TotIndex", oa.TotIndex, ob.TotIndex);
    cmp.same("Opt", "PublicOnOff", oa.PublicOnOff, ob.PublicOnOff);
    cmp.same("Opt", "PubBusy", oa.PubBusy, ob.PubBusy);
    cmp.same("Opt", "PubHiCut", oa.PubHiCut, ob.PubHiCut);
    cmp.same("Opt", "PubRoger", oa.PubRoger, ob.PubRoger);
    cmp.same("Opt", "BattVoltMin", oa.BattVoltMin, ob.BattVoltMin);
    cmp.same("Opt", "BattVoltMax", oa.BattVoltMax, ob.BattVoltMax);
    cmp.same("Opt", "SwrThreshold", oa.SwrThreshold, ob.SwrThreshold);
}

void CompareWeather(Comparer& cmp, const RadioDataRec& ra, const RadioDataRec& rb) {
    for (int n = 1; n <= kWeatherChannels; ++n) {
        const WxChRec& wa = ra.weather(n);
        const WxChRec& wb = rb.weather(n);
        const std::string where = "WxCh " + Num(n);
        cmp.at({FieldArea::Weather, -1, 0, n});
        if (wa.Used == 1 && wb.Used == 1) {
            cmp.same(where, "FreqMHz", wa.FreqMHz, wb.FreqMHz);
            cmp.same(where, "Wide", wa.Wide, wb.Wide);
            cmp.same(where, "OnOff", wa.OnOff, wb.OnOff);
        } else if (wa.Used != 0 || wb.Used != 0) {
            cmp.differ(where, "Used", Num(wa.Used), Num(wb.Used));
        }
    }
}

void CompareRogerBeeps(Comparer& cmp, const RadioDataRec& ra, const RadioDataRec& rb) {
    for (int k = 1; k <= kToneSeqs; ++k) {
        const ToneSeqRec& ta = ra.tone(k);
        const ToneSeqRec& tb = rb.tone(k);
        const std::string where = "RBTone " + Num(k);
        cmp.at({FieldArea::Roger, -1, 0, k});
        cmp.same(where, "Recycle", ta.Recycle, tb.Recycle);
        cmp.same(where, "InterTime", ta.InterTime, tb.InterTime);
        for (std::size_t s = 0; s < kToneSteps; ++s) {
            const std::string step = where + " step " + Num(static_cast<int>(s) + 1);
            cmp.at({FieldArea::Roger, -1, 0, k, static_cast<int>(s) + 1});
            cmp.same(step, "FreqCode", ta.Step[s].FreqCode, tb.Step[s].FreqCode);
            cmp.same(step, "LenCode", ta.Step[s].LenCode, tb.Step[s].LenCode);
        }
    }
}

void CompareAll(Comparer& cmp, const RadioDataRec& ra, const ChannelArray& ca,
                const RadioDataRec& rb, const ChannelArray& cb) {
    for (int band = 0; band < kBands; ++band) {
        for (int group = 1; group <= kGroups; ++group) {
            CompareGroup(cmp, ra, ca, rb, cb, band, group);
        }
    }
    for (int band = 0; band < kBands; ++band) {
        const auto b = static_cast<std::size_t>(band);
        cmp.at({FieldArea::EmergencyChannel, band, kEmergencyGroup, 1});
        cmp.channel("EmgCh band " + Num(band), ra.EmgCh[b], rb.EmgCh[b]);
    }
    CompareIdent(cmp, ra, rb);
    CompareOptions(cmp, ra, rb);
    CompareWeather(cmp, ra, rb);
    CompareRogerBeeps(cmp, ra, rb);
}

}  // namespace

bool IsSameAsFile(const Document& doc) {
    bool same = true;
    Comparer cmp([&same](Difference&&, const FieldPlace&) {
        same = false;
        return false;
    });
    CompareAll(cmp, doc.RadioData, doc.ChannelData, doc.FileData, doc.FileChannelData);
    return same;
}

std::vector<Difference> CompareDocuments(const Document& a, const Document& b) {
    std::vector<Difference> out;
    Comparer cmp([&out](Difference&& d, const FieldPlace&) {
        out.push_back(std::move(d));
        return true;
    });
    CompareAll(cmp, a.RadioData, a.ChannelData, b.RadioData, b.ChannelData);
    return out;
}

std::vector<FieldDifference> CompareFields(const Document& after, const Document& before) {
    std::vector<FieldDifference> out;
    Comparer cmp(
        [&out](Difference&& d, const FieldPlace& place) {
            out.push_back({place, std::move(d)});
            return true;
        },
        true);
    CompareAll(cmp, after.RadioData, after.ChannelData, before.RadioData, before.ChannelData);
    return out;
}

}  // namespace halvoric
