// The commands of kav5tool, one file each. Each takes the arguments after the command name and
// returns the exit status (0 done, 1 file error, 2 bad arguments).
#pragma once

#include <string>
#include <vector>

namespace kav5 {

int RunSearchCommand(const std::vector<std::string>& args);
int RunSolveCommand(const std::vector<std::string>& args);
int RunTurnCommand(const std::vector<std::string>& args);
int RunEvalCommand(const std::vector<std::string>& args);
int RunPerftCommand(const std::vector<std::string>& args);
int RunBenchCommand(const std::vector<std::string>& args);
int RunBookCommand(const std::vector<std::string>& args);
int RunReviewCommand(const std::vector<std::string>& args);

}  // namespace kav5
