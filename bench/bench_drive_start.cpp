// The scripting driver's start: `echo quit | glintmoss-drive` run whole, its CPU time (user +
// system, from wait4) against /bin/true's, so that a script of many short sessions pays little
// for each. Also a session with one `shot`, which opens the painting module and SDL with it.
//   build/bench/bench_drive_start --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string besideBuild(const char* name) {
  return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / name)
      .string();
}

// Runs `argv` with `input` on its standard input and its output thrown away; the child's CPU
// time in ms, or -1.
double childCpuMs(const std::vector<std::string>& argv, const std::string& input) {
  int in[2];
  if (::pipe(in) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::close(in[0]);
    ::close(in[1]);
    std::FILE* null = std::freopen("/dev/null", "w", stdout);
    (void)null;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(in[0]);
  if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) std::perror("write");
  ::close(in[1]);
  int status = 0;
  struct rusage use {};
  if (::wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(use.ru_utime) + ms(use.ru_stime);
}

void run(benchmark::State& state, const std::vector<std::string>& argv, const std::string& input) {
  double cpu = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    const double ms = childCpuMs(argv, input);
    if (ms < 0) {
      state.SkipWithError("the child failed");
      return;
    }
    cpu += ms;
    ++n;
  }
  state.counters["cpu_ms"] = cpu / static_cast<double>(n);
}

void BM_TrueStart(benchmark::State& state) { run(state, {"/bin/true"}, ""); }
BENCHMARK(BM_TrueStart)->Unit(benchmark::kMillisecond);

void BM_DriverQuit(benchmark::State& state) {
  run(state, {besideBuild("glintmoss-drive")}, "quit\n");
}
BENCHMARK(BM_DriverQuit)->Unit(benchmark::kMillisecond);

void BM_DriverOneShot(benchmark::State& state) {
  const std::string png = std::filesystem::temp_directory_path() / "glintmoss-drive-start.png";
  run(state, {besideBuild("glintmoss-drive")}, "shot " + png + "\nquit\n");
  std::filesystem::remove(png);
}
BENCHMARK(BM_DriverOneShot)->Unit(benchmark::kMillisecond);

}  // namespace
