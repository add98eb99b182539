// meres [-o FILE] PROGRAM ARGS...: runs PROGRAM, its standard output sent to
// FILE when given, and prints its wall time in seconds and its peak
// resident memory in bytes. A small launcher, because the peak that the
// kernel reports includes the image that forked the child.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const char* kimenet = nullptr;
  if (argc >= 3 && std::strcmp(argv[1], "-o") == 0) {
    kimenet = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (argc < 2) {
    (void)std::fputs("usage: meres [-o FILE] PROGRAM ARGS...\n", stderr);
    return 2;
  }
  const auto kezd = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (kimenet != nullptr) {
      const int fd = ::open(kimenet, O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (fd < 0 || ::dup2(fd, 1) < 0) ::_exit(126);
      ::close(fd);
    }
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
