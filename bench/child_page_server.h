#pragma once
// Serves one page to every request on a loopback port, from a forked child process, so that the
// server's copy of the page and its work are not counted in the benchmark's process. The child
// ends with the benchmark however that ends (a time-out, a crash): it is tied to it
// (support/tied_child.h).
#include <QByteArray>
#include <QString>

#include <cstring>

#include "support/tied_child.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

class ChildPageServer {
 public:
  explicit ChildPageServer(const QByteArray& page) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 8);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Made before the fork: the child of a process with threads calls no allocator.
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                            QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n";
    pid_ = testsupport::ForkTied();
    if (pid_ == 0) {
      for (;;) {
        const int c = ::accept(fd, nullptr, nullptr);
        if (c < 0) continue;
        // The request's head is read whole (up to its blank line, or as much as fits), then the
        // answer goes out.
        char request[8192];
        size_t got = 0;
        while (got < sizeof request - 1) {
          const ssize_t n = ::read(c, request + got, sizeof request - 1 - got);
          if (n <= 0) break;
          got += static_cast<size_t>(n);
          request[got] = 0;
          if (std::strstr(request, "\r\n\r\n")) break;
        }
        for (const QByteArray* part : {&head, &page}) {
          qsizetype sent = 0;
          while (sent < part->size()) {
            const ssize_t n = ::write(c, part->constData() + sent, part->size() - sent);
            if (n <= 0) break;
            sent += n;
          }
        }
        ::close(c);
      }
    }
    ::close(fd);
  }
  ~ChildPageServer() {
    if (pid_ <= 0) return;  // no child was made
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ChildPageServer(const ChildPageServer&) = delete;
  ChildPageServer& operator=(const ChildPageServer&) = delete;

  QString url() const {
    return QStringLiteral("http://127.0.0.1:%1/ridge/RadarImg/N0R/ATX/").arg(port_);
  }

 private:
  pid_t pid_ = -1;
  quint16 port_ = 0;
};

}  // namespace bench
