/*
 * Hands the command line to the engine and returns its result.
 */
#include "engine/core/Main.h"

int main(int argc, char** argv) {
    return rf::RunMain(argc, argv);
}
