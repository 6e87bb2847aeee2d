// bench_cpu_time: runs a command and prints the CPU time it and its
// children used (user + system) in seconds with microsecond resolution, as
// wait4 reports it. GNU time rounds to hundredths, too coarse for the
// shortest runs of the benchmark. Exit code: the command's.
//
//   bench_cpu_time COMMAND [ARG...]
//
// Called by scripts/bench.sh.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_cpu_time COMMAND [ARG...]\n");
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 2;
  }
  const double seconds =
      usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
      (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::fprintf(stderr, "%.6f\n", seconds);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
