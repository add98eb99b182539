// The block echo floor of the benchmark: reads INPUT in 64 KiB reads, splits
// it into lines and writes each line with its line feed to OUTPUT through a
// 64 KiB buffer, written out whenever it is full and before every read, then
// a verdict, deciding nothing. It is the least that echoing the lines as the
// tool must (every line seen, its end found, its bytes copied) can cost.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kMeret = size_t{1} << 16;

class Kimenet {
 public:
  explicit Kimenet(int fd) : fd_(fd), puffer_(kMeret) {}

  void Sor(const char* p, size_t n) {
    while (n > 0) {
      if (meret_ == kMeret) Urit();
      const size_t k = std::min(n, kMeret - meret_);
      std::memcpy(puffer_.data() + meret_, p, k);
      meret_ += k;
      p += k;
      n -= k;
    }
    if (meret_ == kMeret) Urit();
    puffer_[meret_++] = '\n';
  }

  void Urit() {
    for (size_t kesz = 0; kesz < meret_;) {
      const ssize_t n = ::write(fd_, puffer_.data() + kesz, meret_ - kesz);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        std::perror("write");
        std::exit(1);
      }
      kesz += static_cast<size_t>(n);
    }
    meret_ = 0;
  }

 private:
  int fd_;
  std::vector<char> puffer_;
  size_t meret_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    (void)std::fputs("usage: blokkvisszhang INPUT OUTPUT\n", stderr);
    return 2;
  }
  const int be = ::open(argv[1], O_RDONLY);
  const int ki = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (be < 0 || ki < 0) {
    std::perror("open");
    return 1;
  }
  Kimenet kimenet(ki);
  std::vector<char> puffer(kMeret);
  std::string sor;  // a line that spans two reads
  for (;;) {
    kimenet.Urit();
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
      if (sor.empty()) {
        kimenet.Sor(p, static_cast<size_t>(q - p));
      } else {
        sor.append(p, q);
        kimenet.Sor(sor.data(), sor.size());
        sor.clear();
      }
      p = q + 1;
    }
    sor.append(p, vege);
  }
  kimenet.Sor(sor.data(), sor.size());
  kimenet.Sor("fuggosegorzo", 12);
  kimenet.Urit();
  return ::close(ki) == 0 ? 0 : 1;
}
