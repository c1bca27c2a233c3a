#include "app/cli/cli_commands.h"

int main(int argc, char** argv) {
    return halvoric::cli::Run(argc, argv);
}
