// meres PROGRAM ARGS...: runs PROGRAM and prints its wall time in seconds
// and its peak resident memory in bytes. A small launcher, because the peak
// that the kernel reports includes the image that forked the child.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    (void)std::fputs("usage: meres PROGRAM ARGS...\n", stderr);
    return 2;
  }
  const auto kezd = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execv(argv[1], argv + 1);
    ::_exit(127);
  }
  int allapot = 0;
  rusage hasznalat{};
  if (pid < 0 || ::wait4(pid, &allapot, 0, &hasznalat) < 0) return 1;
  const double mp = std::chrono::duration<double>(std::chrono::steady_clock::now() - kezd).count();
  if (std::printf("%.6f %ld\n", mp, hasznalat.ru_maxrss * 1024L) < 0) return 1;
  return WIFEXITED(allapot) ? WEXITSTATUS(allapot) : 1;
}
