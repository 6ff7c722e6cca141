// Times whole batch runs of the program, start-up and quitting included, on
// the large models users wait for: a chain of 9,999 explicit equations (each
// settled by the presolve), the same chain written bottom up, the Bratu
// problem with N = 10,000 written with DUPLICATE, and with N = 4,000 written
// out. It writes the equations and the macros into a folder, runs each job
// several times in turn and prints the median wall time of each.
// Run a release build: zol_bench_batch [runs] [folder]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// x1 = 1.5, then each x[k] from the one before, halved or under a root.
std::vector<std::string> ChainLines() {
  std::vector<std::string> lines{"x1 = 1.5"};
  for (int k = 2; k <= 9999; ++k) {
    const std::string x = "x" + std::to_string(k), previous = "x" + std::to_string(k - 1);
    lines.push_back(k % 3 != 0 ? x + "=" + previous + "/2+1" : x + "=sqrt(" + previous + ")+2");
  }
  return lines;
}

// (x[i-1] - 2 x[i] + x[i+1]) (N+1)^2 + exp(x[i]) = 0 with x[0] = x[N+1] = 0.
std::string BratuDuplicate(int n) {
  const std::string k = std::to_string(static_cast<long long>(n + 1) * (n + 1));
  return "(-2*x[1] + x[2])*" + k + " + exp(x[1]) = 0\r\n" + "DUPLICATE i=2," + std::to_string(n - 1) +
         "\r\n  (x[i-1] - 2*x[i] + x[i+1])*" + k + " + exp(x[i]) = 0\r\nEND\r\n" + "(x[" + std::to_string(n - 1) +
         "] - 2*x[" + std::to_string(n) + "])*" + k + " + exp(x[" + std::to_string(n) + "]) = 0\r\n";
}

std::vector<std::string> BratuLines(int n) {
  const std::string k = std::to_string(static_cast<long long>(n + 1) * (n + 1));
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) {
    std::string line = "(";
    if (i > 1) line += "x" + std::to_string(i - 1);
    line += "-2*x" + std::to_string(i);
    if (i < n) line += "+x" + std::to_string(i + 1);
    lines.push_back(line + ")*" + k + "+exp(x" + std::to_string(i) + ")=0");
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void WriteJob(const fs::path& folder, const std::string& name, const std::string& equations, const char* save) {
  std::ofstream(folder / (name + ".txt"), std::ios::binary) << equations;
  std::ofstream(folder / (name + ".zmf"), std::ios::binary)
      << "OPEN " << name << ".txt\r\nSOLVE\r\n" << save << " " << name << "-solution.txt\r\nQUIT\r\n";
}

// Seconds of one run of the program on Macro in Folder; negative when it
// could not run or failed.
double RunOnce(const std::string& program, const fs::path& folder, const std::string& macro) {
  std::vector<std::string> arguments{program, macro};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fs::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "zol_batch_bench";
  fs::create_directories(folder);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::vector<std::string> chain = ChainLines();
  WriteJob(folder, "chain", Joined(chain), "SAVESOL");
  std::reverse(chain.begin(), chain.end());
  WriteJob(folder, "reversed", Joined(chain), "SAVESOL");
  WriteJob(folder, "bratu10000", BratuDuplicate(10000), "SAVEARR");
  WriteJob(folder, "bratu4000", Joined(BratuLines(4000)), "SAVESOL");

  const std::vector<std::string> jobs{"chain", "reversed", "bratu10000", "bratu4000"};
  std::vector<std::vector<double>> times(jobs.size());
  for (int run = 0; run < runs; ++run) {
    for (size_t j = 0; j < jobs.size(); ++j) {
      const double seconds = RunOnce(ZOL_BENCH_PROGRAM, folder, jobs[j] + ".zmf");
      if (seconds < 0) {
        std::printf("%s: the run failed; see %s\n", jobs[j].c_str(), (folder / "ZOLMacro.log").c_str());
        return 1;
      }
      times[j].push_back(seconds);
    }
  }
  std::printf("whole batch runs, median of %d (files in %s):\n", runs, folder.c_str());
  const char* const titles[] = {"chain of 9,999 explicit equations", "the same chain bottom up",
                                "Bratu N = 10,000 with DUPLICATE", "Bratu N = 4,000 written out"};
  for (size_t j = 0; j < jobs.size(); ++j) {
    std::sort(times[j].begin(), times[j].end());
    std::printf("  %-36s %7.3f s  (%.3f to %.3f)\n", titles[j], times[j][times[j].size() / 2], times[j].front(),
                times[j].back());
  }
  return 0;
}
