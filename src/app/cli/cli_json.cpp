#include "app/cli/cli_json.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace halvoric::cli {

namespace {

// A rendered value: scalars are final text, containers keep their parts so the
// printer can lay them out.
struct Node {
    std::string scalar;  // set for scalars
    bool isObject = false;
    bool isArray = false;
    std::vector<std::pair<std::string, Node>> members;  // key unused in arrays

    // Laid out on one line: scalars, arrays of such, and objects of scalars.
    bool flat() const {
        if (!isObject && !isArray) {
            return true;
        }
        for (const auto& [k, v] : members) {
            if (v.isObject || !v.flat() || (isObject && v.isArray)) {
                return false;
            }
        }
        return true;
    }
};

Node Scalar(std::string text) {
    Node n;
    n.scalar = std::move(text);
    return n;
}
Node Int(int v) {
    return Scalar(std::to_string(v));
}
Node Str(const std::string& s) {
    return Scalar(JsonString(s));
}
Node Num(double v) {
    return Scalar(JsonNumber(v));
}

Node Array() {
    Node n;
    n.isArray = true;
    return n;
}
Node Object() {
    Node n;
    n.isObject = true;
    return n;
}
void Add(Node& arr, Node v) {
    arr.members.emplace_back(std::string(), std::move(v));
}
void Put(Node& obj, const std::string& key, Node v) {
    obj.members.emplace_back(key, std::move(v));
}

template <std::size_t N>
Node Text(const FixedText<N>& t) {
    return Str(t.str());
}

// [[band 0 groups 1..12], [band 1 groups 1..12]]
Node BandGroups(const BandGroupWords& w) {
    Node out = Array();
    for (int b = 0; b < kBands; ++b) {
        Node band = Array();
        for (int g = 1; g <= kGroups; ++g) {
            Add(band, Int(w(b, g)));
        }
        Add(out, std::move(band));
    }
    return out;
}

Node Channel(const ChannelRec& c) {
    Node o = Object();
    Put(o, "ChNo", Int(c.ChNo));
    Put(o, "ChValid", Int(c.ChValid));
    Put(o, "RxFreq", Text(c.RxFreq));
    Put(o, "TxFreq", Text(c.TxFreq));
    Put(o, "Reserved1", Int(c.Reserved1));
    Put(o, "Reserved2", Int(c.Reserved2));
    Put(o, "Reserved3", Int(c.Reserved3));
    Put(o, "Reserved4", Int(c.Reserved4));
    Put(o, "Public", Int(c.Public));
    Put(o, "Busy", Int(c.Busy));
    Put(o, "HiCut", Int(c.HiCut));
    Put(o, "Rep", Int(c.Rep));
    Put(o, "Tsq", Int(c.Tsq));
    Put(o, "Reserved5", Int(c.Reserved5));
    Put(o, "RogerTone", Int(c.RogerTone));
    return o;
}

Node Options(const OptionRec& o) {
    Node n = Object();
    Put(n, "OptCode", Int(o.OptCode));
    Put(n, "GroupValid", BandGroups(o.GroupValid));
    Put(n, "WorkGroupCB", Int(o.WorkGroupCB));
    Put(n, "WorkGroupHF", Int(o.WorkGroupHF));
    Put(n, "WorkChannel", BandGroups(o.WorkChannel));
    Put(n, "CurWxCh", Int(o.CurWxCh));
    Put(n, "ShowSqlLevel", Int(o.ShowSqlLevel));
    Put(n, "ShowVolLevel", Int(o.ShowVolLevel));
    Put(n, "ShowMicLevel", Int(o.ShowMicLevel));
    Put(n, "ExtensionBand", Int(o.ExtensionBand));
    Put(n, "TvSignalHold", Int(o.TvSignalHold));
    Put(n, "BeepTone", Int(o.BeepTone));
    Put(n, "Asq", Int(o.Asq));
    Put(n, "SwrProtect", Int(o.SwrProtect));
    Put(n, "ShowVswr", Int(o.ShowVswr));
    Put(n, "MonValue", Int(o.MonValue));
    Put(n, "WxSqlLevel", Int(o.WxSqlLevel));
    Put(n, "TotIndex", Int(o.TotIndex));
    Put(n, "PublicOnOff", Int(o.PublicOnOff));
    Put(n, "PubBusy", Int(o.PubBusy));
    Put(n, "PubHiCut", Int(o.PubHiCut));
    Put(n, "PubRoger", Int(o.PubRoger));
    Put(n, "BattVoltMin", Int(o.BattVoltMin));
    Put(n, "BattVoltMax", Int(o.BattVoltMax));
    Put(n, "SwrThreshold", Int(o.SwrThreshold));
    Put(n, "GroupEmgCh", BandGroups(o.GroupEmgCh));
    Node spare = Array();
    for (int16_t w : o.Spare) {
        Add(spare, Int(w));
    }
    Put(n, "Spare", std::move(spare));
    return n;
}

Node Build(const Document& doc) {
    const RadioDataRec& r = doc.RadioData;
    Node top = Object();
    Put(top, "DataVersion", Text(r.DataVersion));
    Put(top, "CurBand", Int(r.CurBand));
    Node curGroup = Array();
    for (int16_t g : r.CurGroup) {
        Add(curGroup, Int(g));
    }
    Put(top, "CurGroup", std::move(curGroup));
    Put(top, "CurChannel", BandGroups(r.CurChannel));
    Put(top, "ChCount", BandGroups(r.ChCount));

    Node weather = Array();
    for (const WxChRec& w : r.WxCh) {
        Node e = Object();
        Put(e, "Used", Int(w.Used));
        Put(e, "FreqMHz", Num(w.FreqMHz));
        Put(e, "OnOff", Int(w.OnOff));
        Put(e, "Wide", Int(w.Wide));
        Add(weather, std::move(e));
    }
    Put(top, "WxCh", std::move(weather));

    const RadioIdentRec& id = r.Ident;
    Node ident = Object();
    Put(ident, "IdModel", Text(id.IdModel));
    Put(ident, "IdTypeCode", Int(id.IdTypeCode));
    Put(ident, "IdBandSel", Int(id.IdBandSel));
    Put(ident, "IdDate", Text(id.IdDate));
    Put(ident, "IdSwVersion", Text(id.IdSwVersion));
    Put(ident, "IdModel6", Text(id.IdModel6));
    Put(ident, "IdBandSel2", Int(id.IdBandSel2));
    Put(ident, "IdTag", Int(id.IdTag));
    Put(top, "Ident", std::move(ident));

    Put(top, "Opt", Options(r.Opt));

    Node tones = Array();
    for (const ToneSeqRec& t : r.RBTone) {
        Node seq = Object();
        Node steps = Array();
        for (const ToneStep& s : t.Step) {
            Node pair = Array();
            Add(pair, Int(s.FreqCode));
            Add(pair, Int(s.LenCode));
            Add(steps, std::move(pair));
        }
        Put(seq, "Step", std::move(steps));
        Put(seq, "Recycle", Int(t.Recycle));
        Put(seq, "InterTime", Int(t.InterTime));
        Add(tones, std::move(seq));
    }
    Put(top, "RBTone", std::move(tones));

    Node emergency = Array();
    for (const ChannelRec& c : r.EmgCh) {
        Add(emergency, Channel(c));
    }
    Put(top, "EmgCh", std::move(emergency));

    Node channels = Array();
    for (int b = 0; b < kBands; ++b) {
        Node band = Array();
        for (int g = 1; g <= kGroups; ++g) {
            Node group = Array();
            // A damaged count never reads past the group's forty slots.
            const int count = std::clamp<int>(doc.ChCount(b, g), 0, kSlots);
            for (int k = 1; k <= count; ++k) {
                Add(group, Channel(doc.ChannelData(b, k, g)));
            }
            Add(band, std::move(group));
        }
        Add(channels, std::move(band));
    }
    Put(top, "Channels", std::move(channels));
    return top;
}

void Print(const Node& n, int indent, std::string& out) {
    if (!n.isObject && !n.isArray) {
        out += n.scalar;
        return;
    }
    const char open = n.isObject ? '{' : '[';
    const char close = n.isObject ? '}' : ']';
    if (n.members.empty()) {
        out += open;
        out += close;
        return;
    }
    if (n.flat()) {
        out += open;
        for (std::size_t i = 0; i < n.members.size(); ++i) {
            if (i > 0) {
                out += ", ";
            }
            if (n.isObject) {
                out += JsonString(n.members[i].first);
                out += ": ";
            }
            Print(n.members[i].second, indent, out);
        }
        out += close;
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    out += open;
    out += '\n';
    for (std::size_t i = 0; i < n.members.size(); ++i) {
        out += pad;
        if (n.isObject) {
            out += JsonString(n.members[i].first);
            out += ": ";
        }
        Print(n.members[i].second, indent + 2, out);
        if (i + 1 < n.members.size()) {
            out += ',';
        }
        out += '\n';
    }
    out += std::string(static_cast<std::size_t>(indent), ' ');
    out += close;
}

}  // namespace

std::string JsonString(const std::string& bytes) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        switch (b) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (b < 0x20 || b > 0x7E) {
                    out += "\\u00";
                    out += hex[b >> 4];
                    out += hex[b & 0x0F];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

std::string JsonNumber(double v) {
    if (!std::isfinite(v)) {
        return "null";
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) {
        return "null";
    }
    return std::string(buf, end);
}

std::string DumpJson(const Document& doc) {
    std::string out;
    Print(Build(doc), 0, out);
    out += '\n';
    return out;
}

}  // namespace halvoric::cli
