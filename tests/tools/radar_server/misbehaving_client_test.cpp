// One client, or a crowd of them, misbehaving at the server from loopback addresses of their
// own, while an ordinary client asks for pages: slow bodies, requests whose answers are never
// read, idle connections and slow first lines or heads from many addresses. Every case times
// against the wall clock (see tests/CMakeLists.txt), and prints what it measured.
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/radar_server_process.h"

namespace radar_server {
namespace {

const QByteArray kPage = "/ridge/RadarImg/N0R/ATX/";

// How long an ordinary client may wait for a page whatever the others do; the sanitizer build
// runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kPromptMs = 1500;
#else
constexpr qint64 kPromptMs = 500;
#endif

// Milliseconds for a page on a new connection from `from`; -1 when no 200 came within 10 s.
qint64 PageMs(quint16 port, const char* from, const QByteArray& page = kPage) {
  QElapsedTimer timer;
  timer.start();
  LoopbackSocket client(port, from);
  if (!client.Send(GetRequest(page))) return -1;
  return client.ReadAnswer(10000).status == 200 ? timer.elapsed() : -1;
}

// The worst of `tries` pages asked one after another from `from` (-1 when one did not come).
qint64 WorstPageMs(quint16 port, const char* from, int tries) {
  qint64 worst = 0;
  for (int i = 0; i < tries; ++i) {
    const qint64 ms = PageMs(port, from);
    if (ms < 0) return -1;
    worst = std::max(worst, ms);
  }
  return worst;
}

// A plain socket connected from 127.0.0.1, -1 when the connection failed.
int ConnectedSocket(quint16 port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

std::vector<QByteArray> Addresses(int first, int count) {
  std::vector<QByteArray> addresses;
  for (int i = first; i < first + count; ++i)
    addresses.push_back("127.0.0." + QByteArray::number(i));
  return addresses;
}

// The server takes no body (it answers GET and HEAD): one announced larger than it takes is
// refused at once, one that trickles is cut at the request's deadline, and neither keeps the
// clients of its address waiting.
TEST(OneClientMisbehaves, SlowBodiesAreRefusedOrCutAndKeepNoOneWaiting) {
  ServerProcess server(kFixedClock +
                       QStringList{QStringLiteral("--head-timeout"), QStringLiteral("1")});
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  {
    // More than the program's own address may hold at once.
    const Slowloris posts(server.port(), 70, {"127.0.0.1"}, 500, /*reconnect=*/false,
                          "POST /ridge/ HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000\r\n\r\n");
    const qint64 worst = WorstPageMs(server.port(), "127.0.0.1", 4);
    std::printf("figure: worst of 4 pages beside 70 slow POST bodies: %lld ms\n",
                static_cast<long long>(worst));
    EXPECT_GE(worst, 0) << "a page was not answered";
    EXPECT_LT(worst, 3000);
  }
  // A body the server would take, sent a byte at a time: its connection is closed soon after
  // the deadline (1 s), long before the idle time-out (30 s).
  LoopbackSocket slow(server.port(), "127.0.0.2");
  ASSERT_TRUE(slow.Send("GET /ridge/ HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n"));
  QElapsedTimer timer;
  timer.start();
  bool closed = false;
  while (!closed && timer.elapsed() < 6000) {
    slow.Send("b");
    closed = slow.ClosedWithin(200);
  }
  std::printf("figure: a trickled body of 100 bytes closed after %lld ms\n",
              static_cast<long long>(closed ? timer.elapsed() : -1));
  EXPECT_TRUE(closed) << "still open after 6 s";
}

// A client that sends request after request and reads no answer is held back once the answers
// waiting for it fill what the server holds for it: the server does not grow with what it
// sends, and every answer is still there once it reads.
TEST(OneClientMisbehaves, RequestsWhoseAnswersAreNotReadAreHeldBack) {
  ServerProcess server(kFixedClock);
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  const QByteArray request =
      "GET /ridge/ HTTP/1.1\r\nHost: x\r\nX-Pad: " + QByteArray(8000, 'p') + "\r\n\r\n";
  QByteArray requests;
  constexpr int kRequests = 16 * 1024;  // 128 MB
  requests.reserve(request.size() * kRequests);
  for (int i = 0; i < kRequests; ++i) requests += request;
  const qint64 before = VmRssKb(server.pid());
  ASSERT_GT(before, 0);

  LoopbackSocket client(server.port());
  ASSERT_TRUE(client.Connected());
  const qsizetype sent = client.SendUntilStalled(requests, 1000);
  const qint64 grown = VmRssKb(server.pid()) - before;
  std::printf("figure: sent %lld MB of 128 MB before the server stopped reading; grown %lld MB\n",
              static_cast<long long>(sent >> 20), static_cast<long long>(grown >> 10));
  // What the system's buffers on the way hold (up to some 40 MB on loopback), and no more.
  EXPECT_LT(sent, qsizetype{64} << 20);
#if !defined(__SANITIZE_ADDRESS__)
  // (The address sanitizer keeps freed memory back for a while, so the size says nothing there.)
  EXPECT_LT(grown, 24 * 1024) << "kB";
#endif
  // Nothing was lost: the answers come as they are read.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(client.ReadAnswer(10000).status, 200) << i;
}

// Idle connections from the program's own address, reopened as the server closes them: an
// ordinary request from that address is answered every time, never closed unanswered to make
// room for them.
TEST(OneClientMisbehaves, OrdinaryRequestsAreAnsweredDuringAFloodOfIdleConnections) {
  ServerProcess server(kFixedClock);
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  std::atomic<bool> stop = false;
  std::vector<std::thread> flood;
  for (int t = 0; t < 4; ++t) {
    flood.emplace_back([&] {
      // Each opened again as soon as the server closes it.
      std::vector<pollfd> idle(100, pollfd{-1, POLLIN | POLLRDHUP, 0});
      while (!stop) {
        for (pollfd& p : idle) {
          if (p.fd >= 0 && p.revents == 0) continue;
          if (p.fd >= 0) ::close(p.fd);
          p.fd = ConnectedSocket(server.port());
          p.revents = 0;
        }
        ::poll(idle.data(), idle.size(), 1);
      }
      for (const pollfd& p : idle)
        if (p.fd >= 0) ::close(p.fd);
    });
  }
  QThread::msleep(300);
  int failed = 0;
  QElapsedTimer run;
  run.start();
  constexpr int kRequests = 1000;
  int asked = 0;
  for (; asked < kRequests && run.elapsed() < 60000; ++asked) {
    LoopbackSocket client(server.port());
    // The request a moment after the connection, as from a client on a busy machine.
    QThread::msleep(5);
    if (!client.Send(GetRequest("/ridge/")) || client.ReadAnswer(5000).status != 200) ++failed;
  }
  failed += kRequests - asked;
  stop = true;
  for (std::thread& t : flood) t.join();
  std::printf("figure: %d of %d ordinary requests failed beside 400 idle connections (%lld ms)\n",
              failed, kRequests, static_cast<long long>(run.elapsed()));
  EXPECT_EQ(failed, 0);
}

// Connections trickling their first lines or their heads from many addresses, each address
// within what it may hold and together more than the server takes: a client from an address
// holding none of them is answered promptly.
TEST(OneClientMisbehaves, SlowLinesOrHeadsFromManyAddressesKeepNoOtherAddressWaiting) {
  struct Case {
    const char* name;
    int addresses;
    int perAddress;
    QByteArray opening;
  };
  const Case cases[] = {
      {"17 addresses x 64 first lines", 17, 64, "GET /ridge/?"},
      {"10 addresses x 100 heads", 10, 100, "GET /ridge/ HTTP/1.1\r\nX-Drip: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerProcess server(kFixedClock);
    ASSERT_TRUE(server.ok()) << server.startError().toStdString();
    ASSERT_GE(PageMs(server.port(), "127.0.0.250"), 0);  // the page is made once beforehand
    const Slowloris slow(server.port(), c.addresses * c.perAddress, Addresses(10, c.addresses), 300,
                         /*reconnect=*/false, c.opening);
    // While they are still being taken, and once they all wait.
    const qint64 first = WorstPageMs(server.port(), "127.0.0.250", 5);
    QThread::msleep(1500);
    const qint64 later = WorstPageMs(server.port(), "127.0.0.250", 5);
    std::printf("figure: %s: worst of 5 pages from another address %lld ms, then %lld ms\n", c.name,
                static_cast<long long>(first), static_cast<long long>(later));
    EXPECT_GE(first, 0) << "a page was not answered";
    EXPECT_GE(later, 0) << "a page was not answered";
    EXPECT_LT(first, kPromptMs);
    EXPECT_LT(later, kPromptMs);
  }
}

}  // namespace
}  // namespace radar_server
