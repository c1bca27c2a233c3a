#pragma once

// Documents built and read in the test process, to compare with what the
// command-line tool writes.

#include <memory>
#include <string>

#include "engine/document/context.h"
#include "engine/document/prompter.h"
#include "engine/document/strict_prompter.h"

namespace halvoric::e2e {

struct TestDoc {
    ::halvoric::test::StrictPrompter prompter;
    std::unique_ptr<Context> ctx = std::make_unique<Context>();

    TestDoc();
    Document& doc() { return ctx->doc; }
    // The built-in default document.
    void builtIn();
    // Built-in defaults plus channels of every kind of value: a list out of
    // number order, tone squelch, repeater, switches, roger beep, a band edge
    // and an emergency channel without frequency.
    void varied();
    void save(const std::string& path);
    bool load(const std::string& path);
};

}  // namespace halvoric::e2e
