// The echo floor of the benchmark: reads INPUT line by line and writes each
// line with a line feed and a flush to OUTPUT, then a verdict, deciding
// nothing. It does the tool's I/O the tool's way (large reads, one write per
// line), so that the ratio to it measures what the decision costs.
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Ir(int fd, const char* p, size_t n) {
  char lf = '\n';
  iovec v[2] = {{const_cast<char*>(p), n}, {&lf, 1}};
  if (::writev(fd, v, 2) != static_cast<ssize_t>(n + 1)) {
    std::perror("write");
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    (void)std::fputs("usage: visszhang INPUT OUTPUT\n", stderr);
    return 2;
  }
  const int be = ::open(argv[1], O_RDONLY);
  const int ki = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (be < 0 || ki < 0) {
    std::perror("open");
    return 1;
  }
  std::vector<char> puffer(size_t{1} << 16);
  std::string sor;
  for (;;) {
    const ssize_t n = ::read(be, puffer.data(), puffer.size());
    if (n < 0) {
      std::perror("read");
      return 1;
    }
    if (n == 0) break;
    const char* p = puffer.data();
    const char* vege = p + n;
    while (const void* lf = std::memchr(p, '\n', static_cast<size_t>(vege - p))) {
      const char* q = static_cast<const char*>(lf);
      sor.append(p, q);
      Ir(ki, sor.data(), sor.size());
      sor.clear();
      p = q + 1;
    }
    sor.append(p, vege);
  }
  Ir(ki, sor.data(), sor.size());
  Ir(ki, "fuggosegorzo", 12);
  return ::close(ki) == 0 ? 0 : 1;
}
