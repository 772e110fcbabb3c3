/*
 * Program entry: passes the arguments to RunCapstan and returns its status.
 */
#include "server/capstan_main.h"

int main(int argc, char** argv) {
    return capstan::RunCapstan(argc, argv);
}
