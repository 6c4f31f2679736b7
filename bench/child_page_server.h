#pragma once
// Serves one page to every request on a loopback port, from a forked child process, so that the
// server's copy of the page and its work are not counted in the benchmark's process.
#include <QByteArray>
#include <QString>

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
    pid_ = ::fork();
    if (pid_ == 0) {
      const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                              QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n";
      for (;;) {
        const int c = ::accept(fd, nullptr, nullptr);
        if (c < 0) continue;
        char buf[4096];
        QByteArray request;
        while (!request.contains("\r\n\r\n")) {
          const ssize_t n = ::read(c, buf, sizeof buf);
          if (n <= 0) break;
          request.append(buf, n);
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
