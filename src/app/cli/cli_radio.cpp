// The radio commands, read and write: the operation engine on the serial
// adapter, run by a Qt event loop, with the program's questions answered as
// the command line says.

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_history.h"
#include "app/cli/cli_support.h"
#include "engine/document/defaults.h"
#include "engine/document/settings.h"
#include "engine/rules/port_choice.h"
#include "engine/text/messages.h"
#include "engine/text/texts.h"
#include "serial/QtLinkHost.h"
#include "serial/SerialPortBackend.h"

namespace halvoric::cli {

namespace {

// The progress window on standard error: a bar redrawn in place on a
// terminal, one line per new percentage otherwise.
class CliLinkHost : public QtLinkHost {
public:
    explicit CliLinkHost(Context& ctx) : QtLinkHost(ctx), bar_(isatty(STDERR_FILENO) == 1) {}

    bool openPort() override {
        const bool opened = QtLinkHost::openPort();
        if (onPort) {
            onPort(opened ? "port opened" : "port cannot be opened");
        }
        return opened;
    }
    void closePort() override {
        if (onPort && isPortOpen()) {
            onPort("port closed");
        }
        QtLinkHost::closePort();
    }

    void showProgressWindow(ProgressKind /*kind*/, LinkOperation op) override {
        caption_ = std::string(ProgressTitle(op, ctx_.lang()));
    }
    void closeProgressWindow() override { endLine(); }
    void setProgress(int percent, const std::string& label) override {
        if (!bar_) {
            std::cerr << label << '\n' << std::flush;
            return;
        }
        constexpr int kWidth = 30;
        const int filled = std::clamp(percent, 0, 100) * kWidth / 100;
        std::cerr << "\r\033[K" << caption_ << "  " << texts::TxtCompletion(ctx_.lang()) << " ["
                  << std::string(static_cast<std::size_t>(filled), '#')
                  << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << label
                  << std::flush;
        onLine_ = true;
    }
    void setBatchRadio(int value, int count) override {
        // The first call opens the batch; every later one names the radio
        // that follows the one just written, and the user has to change radios.
        if (batchStarted_) {
            endLine();
            std::cerr << "halvoric-cli: radio " << value - 1 << " of " << count
                      << " written; connect the next radio\n"
                      << std::flush;
        }
        batchStarted_ = true;
    }

    // Ends a bar line before anything else is printed.
    void endLine() {
        if (onLine_) {
            std::cerr << '\n' << std::flush;
            onLine_ = false;
        }
    }

    std::function<void(const char*)> onPort;

private:
    const bool bar_;
    bool onLine_ = false;
    bool batchStarted_ = false;
    std::string caption_;
};

// Answers for the command's prompter and decides when a run of Retry or OK
// answers to the connection question begins anew: only once an attempt gets
// further than the one before it stalled. Scattered losses are retried for
// as long as the transfer moves on; a radio that stops at the same point
// every time is given up after the limit.
class ConnectionRuns : public Prompter {
public:
    ConnectionRuns(CliPrompter& answers, int lang) : answers_(answers), lang_(lang) {}

    Answer ask(const Prompt& prompt) override {
        if (prompt.text == texts::MsgCheckConnection.str(lang_)) {
            stalledAt_ = replies_;
            replies_ = 0;
        }
        return answers_.ask(prompt);
    }
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override {
        return answers_.chooseFile(request);
    }

    void replyAccepted() {
        if (++replies_ > stalledAt_) {
            answers_.replyAccepted();
        }
    }

private:
    CliPrompter& answers_;
    int lang_;
    long replies_ = 0;
    long stalledAt_ = 0;
};

// Watches the frames both ways: counts accepted replies for the connection
// runs and, with --trace, writes every frame with its time in hex.
class LinkWatch : public LinkTrace {
public:
    explicit LinkWatch(ConnectionRuns& runs) : runs_(runs) {}

    bool openTrace(const std::string& path, const std::string& header) {
        file_.open(path, std::ios::trunc);
        if (!file_) {
            return false;
        }
        const std::time_t now = std::time(nullptr);
        char stamp[32] = {};
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&now));
        file_ << "# " << header << ", started " << stamp << "\n"
              << "# seconds since start, TX (sent) or RX (received), bytes in hex\n";
        return static_cast<bool>(file_);
    }
    bool traceOk() const { return !file_.is_open() || static_cast<bool>(file_); }

    void frameSent(const Bytes& frame) override { line("TX", &frame, ""); }
    void bytesReceived(const Bytes& bytes, bool accepted) override {
        line("RX", &bytes, accepted ? "" : "  (matches no reply, discarded)");
        if (accepted) {
            runs_.replyAccepted();
        }
    }
    // Bytes that never made up a whole reply.
    void dropped(const Bytes& bytes) { line("RX", &bytes, "  (short of the reply, dropped)"); }
    void note(const char* what) { line("--", nullptr, what); }

private:
    void line(const char* dir, const Bytes* bytes, const char* tail) {
        if (!file_.is_open()) {
            return;
        }
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start_)
                            .count();
        char head[32];
        std::snprintf(head, sizeof head, "%4lld.%06lld ", static_cast<long long>(us / 1000000),
                      static_cast<long long>(us % 1000000));
        std::string text = std::string(head) + dir;
        if (bytes != nullptr) {
            static const char digits[] = "0123456789ABCDEF";
            for (uint8_t b : *bytes) {
                text += ' ';
                text += digits[b >> 4];
                text += digits[b & 0x0F];
            }
        } else {
            text += ' ';
        }
        file_ << text << tail << '\n';
    }

    ConnectionRuns& runs_;
    std::ofstream file_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The port of the command line, else the one the settings file names.
void ChoosePort(Context& ctx, const Args& args) {
    if (auto port = args.value("--port")) {
        if (port->empty()) {
            Fail("halvoric-cli " + args.command + ": --port needs a device");
        }
        ctx.settings.portName = *port;
        return;
    }
    const std::string& path = ctx.settings.settingsPath;
    IniFile ini;
    if (!ini.load(path) && ini.tooLarge()) {
        std::cerr << "halvoric-cli: " << SettingsTooLargeMessage(path, ctx.lang()) << '\n';
    }
    ctx.settings.portName = ini.get("language", "portName").value_or("");
    const std::string number = ini.get("language", "comPort").value_or("1");
    int n = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    const bool usable =
        ec == std::errc() && end == number.data() + number.size() && n >= 1 && n <= kMaxComPort;
    if (!usable) {
        PrintMessage(ComPortOutOfRangeMessage(ctx.lang(), number, path));
    }
    ctx.doc.ComPortNo = static_cast<int16_t>(usable ? n : 1);
}

// One read or write on the radio: the event loop, the adapter, the engine and
// what watches it. run() returns the exit status of the operation.
class RadioRun {
public:
    RadioRun(const Args& args, Context& ctx, CliPrompter& prompter)
        : app_(argc_, argv_), ctx_(ctx), runs_(prompter, ctx.lang()), watch_(runs_), host_(ctx) {
        prompter.setRetryLimit(IntOption(args, "--retries", 3, 0, 1000));
        prompter.setBeforePrint([this] { host_.endLine(); });
        ChoosePort(ctx, args);
        auto port = std::make_unique<SerialPortBackend>(ctx);
        portName_ = port->portName().toStdString();
        host_.setBackend(std::move(port));
        if (auto trace = args.value("--trace")) {
            if (!watch_.openTrace(
                    *trace, "halvoric-cli " + args.command + " on " + portName_ + " at 9600 8N1")) {
                Fail("halvoric-cli: cannot write the trace file " + *trace);
            }
            host_.onPort = [this](const char* what) { watch_.note(what); };
            QObject::connect(&host_, &QtLinkHost::replyTimedOut,
                             [this] { watch_.note("no reply within 300 ms"); });
            QObject::connect(&host_, &QtLinkHost::bytesDropped,
                             [this](const Bytes& bytes) { watch_.dropped(bytes); });
            QObject::connect(&host_, &QtLinkHost::portWentAway, [this](const QString& why) {
                watch_.note(("device gone: " + why.toStdString()).c_str());
            });
        }
        host_.link().setTrace(&watch_);
        QObject::connect(&host_, &QtLinkHost::operationFinished, &app_, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    }

    int run(const std::function<void(RadioLink&)>& start) {
        // From here on the engine's questions go through the connection runs.
        Prompter* const before = ctx_.prompter;
        ctx_.prompter = &runs_;
        start(host_.link());
        if (host_.link().busy()) {
            QCoreApplication::exec();
        }
        ctx_.prompter = before;
        host_.endLine();
        if (!watch_.traceOk()) {
            std::cerr << "halvoric-cli: the trace file could not be written completely\n";
        }
        return host_.link().lastSucceeded() ? kExitOk : kExitFailed;
    }

    const RadioLink& link() { return host_.link(); }

private:
    int argc_ = 1;
    char name_[16] = "halvoric-cli";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_;
    Context& ctx_;
    ConnectionRuns runs_;
    LinkWatch watch_;
    CliLinkHost host_;
    std::string portName_;
};

}  // namespace

int CmdRead(const Args& args) {
    if (!args.positional.empty()) {
        Fail("halvoric-cli read: takes no file argument; name the output with -o");
    }
    const std::string out = args.value("-o").value_or("");
    if (out.empty()) {
        Fail("halvoric-cli read: -o is required (try --help)");
    }
    // Checked now, so that a read is never thrown away for a bad name.
    CheckDataFileName(out);
    CliPrompter prompter(args.lang);
    auto ctx = MakeContext(prompter, args.lang);
    if (auto base = args.value("--base")) {
        LoadDocument(*ctx, *base);
    } else {
        InitAll(*ctx);
    }
    RadioRun run(args, *ctx, prompter);
    const int status = run.run([](RadioLink& link) { link.startRead(); });
    if (status == kExitOk) {
        // Kept first: the read is safe even when OUT cannot be written.
        KeepInHistory(args, *ctx, run.link());
        SaveDocument(*ctx, out);
    }
    return status;
}

int CmdWrite(const Args& args) {
    if (args.positional.size() != 1) {
        Fail("halvoric-cli write: expects one data file (try --help)");
    }
    CliPrompter prompter(args.lang);
    auto ctx = MakeContext(prompter, args.lang);
    LoadDocument(*ctx, args.positional[0]);
    const bool batch = args.value("--count").has_value();
    const int count = IntOption(args, "--count", 1, 1, 100000);
    RadioRun run(args, *ctx, prompter);
    const int status = run.run([batch, count](RadioLink& link) {
        if (batch) {
            link.startBatchWrite(count);
        } else {
            link.startWrite();
        }
    });
    // A batch that stops after some radios keeps what they were given.
    if (status == kExitOk || run.link().radiosWritten() > 0) {
        KeepInHistory(args, *ctx, run.link());
    }
    return status;
}

}  // namespace halvoric::cli
