/*
 * Runs the program with the command line's arguments, leaving out the program name.
 */
#include "app/Program.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return app::runProgram(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
