#include "cli/Commands.h"
#include "cli/Utf8Arguments.h"

#include <iostream>

int main(int argc, char** argv) {
    return RunCli(Utf8Arguments(argc, argv), std::cout, std::cerr);
}
