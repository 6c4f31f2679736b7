// The server's connections driven over plain sockets: what a careless, slow or hostile client
// does to it.
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/socket.h>

#include "support/radar_server_process.h"

namespace radar_server {
namespace {

// An image that exists on the fixed clock.
const QByteArray kImage = "/ridge/RadarImg/N0R/ATX/ATX_20061015_1428_N0R.gif";

QByteArray Get(const QByteArray& path) { return "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n"; }

struct Answer {
  int status = 0;
  QByteArray connection;  // the Connection header, lower case
  qsizetype bodySize = 0;
};

// A client on a plain socket; every wait is bounded.
class RawClient {
 public:
  explicit RawClient(quint16 port) {
    socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
    socket_.waitForConnected(5000);
  }
  bool Connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

  void Send(const QByteArray& bytes) {
    socket_.write(bytes);
    QElapsedTimer timer;
    timer.start();
    while (socket_.bytesToWrite() > 0 && timer.elapsed() < 5000 && Connected())
      socket_.waitForBytesWritten(100);
  }

  // Shuts the sending side only: the server sees the end of the requests.
  void ShutWrite() { ::shutdown(static_cast<int>(socket_.socketDescriptor()), SHUT_WR); }

  // Reads until `count` whole answers came, the server closed or `timeoutMs` passed.
  std::vector<Answer> Read(int count, int timeoutMs = 10000, bool headOnly = false) {
    std::vector<Answer> answers;
    QElapsedTimer timer;
    timer.start();
    while (static_cast<int>(answers.size()) < count) {
      if (TakeAnswer(answers, headOnly)) continue;
      if (timer.elapsed() > timeoutMs) break;
      if (!Pull(100)) break;
    }
    return answers;
  }

  // Everything the server sends until it closes the connection, waiting up to `timeoutMs`;
  // `closed` tells whether it closed.
  QByteArray ReadUntilClosed(int timeoutMs, bool* closed) {
    QElapsedTimer timer;
    timer.start();
    *closed = false;
    while (timer.elapsed() < timeoutMs) {
      if (!Pull(50)) {
        *closed = true;
        break;
      }
    }
    return std::exchange(buffer_, QByteArray());
  }

  // Whether the server closes the connection within `timeoutMs` (what it still sends is read
  // off and dropped).
  bool ClosedWithin(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
      if (!Pull(50)) return true;
      buffer_.clear();
    }
    return false;
  }

 private:
  // False once the server has closed and nothing is left to read.
  bool Pull(int waitMs) {
    if (socket_.bytesAvailable() == 0 && Connected()) socket_.waitForReadyRead(waitMs);
    const QByteArray got = socket_.readAll();
    buffer_ += got;
    return !got.isEmpty() || Connected();
  }

  bool TakeAnswer(std::vector<Answer>& answers, bool headOnly) {
    const qsizetype end = buffer_.indexOf("\r\n\r\n");
    if (end < 0) return false;
    Answer a;
    const QList<QByteArray> lines = buffer_.left(end).split('\n');
    const QList<QByteArray> first = lines[0].split(' ');
    a.status = first.size() >= 2 ? first[1].toInt() : -1;
    qsizetype length = 0;
    for (const QByteArray& line : lines) {
      const QByteArray lower = line.trimmed().toLower();
      if (lower.startsWith("content-length:")) length = lower.mid(15).trimmed().toLongLong();
      if (lower.startsWith("connection:")) a.connection = lower.mid(11).trimmed();
    }
    if (headOnly) length = 0;
    if (buffer_.size() < end + 4 + length) return false;
    a.bodySize = length;
    buffer_.remove(0, end + 4 + length);
    answers.push_back(a);
    return true;
  }

  QTcpSocket socket_;
  QByteArray buffer_;
};

// The statuses of the whole answers at the start of `bytes` (each its head and the body its
// Content-Length gives); what follows them is left in `rest`.
std::vector<int> Statuses(QByteArray bytes, QByteArray* rest) {
  std::vector<int> statuses;
  for (;;) {
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0) break;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    const QList<QByteArray> first = lines[0].split(' ');
    qsizetype length = 0;
    for (const QByteArray& line : lines) {
      const QByteArray lower = line.trimmed().toLower();
      if (lower.startsWith("content-length:")) length = lower.mid(15).trimmed().toLongLong();
    }
    if (!lines[0].startsWith("HTTP/1.") || bytes.size() < end + 4 + length) break;
    statuses.push_back(first.size() >= 2 ? first[1].toInt() : -1);
    bytes.remove(0, end + 4 + length);
  }
  *rest = bytes;
  return statuses;
}

class ConnectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new ServerProcess(kFixedClock +
                                QStringList{QStringLiteral("--idle-timeout"), QStringLiteral("5")});
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(server_->ok()) << server_->startError().toStdString(); }
  static const ServerProcess& S() { return *server_; }

  static ServerProcess* server_;
};

ServerProcess* ConnectionTest::server_ = nullptr;

TEST_F(ConnectionTest, CloseAndHttp10EndTheConnectionAfterTheAnswer) {
  struct Case {
    QByteArray request;
    bool closes;
  };
  const Case cases[] = {
      {"GET /ridge/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", true},
      {"GET /ridge/ HTTP/1.1\r\nHost: x\r\nConnection: TE, Close\r\n\r\n", true},
      {"GET /ridge/ HTTP/1.0\r\n\r\n", true},
      {"GET /ridge/nothing/ HTTP/1.0\r\n\r\n", true},
      {"GET /ridge/ HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", false},
      {"GET /ridge/ HTTP/1.1\r\nHost: x\r\n\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.toStdString());
    RawClient client(S().port());
    ASSERT_TRUE(client.Connected());
    client.Send(c.request);
    const auto answers = client.Read(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].status, 0);
    EXPECT_EQ(answers[0].connection, c.closes ? "close" : "keep-alive");
    // The idle time-out is 5 s: a close within 2 s is the server keeping its word.
    EXPECT_EQ(client.ClosedWithin(c.closes ? 2000 : 300), c.closes);
    if (!c.closes) {
      // Kept open: the next request is answered on the same connection.
      client.Send(Get("/ridge/"));
      const auto next = client.Read(1);
      ASSERT_EQ(next.size(), 1u);
      EXPECT_EQ(next[0].status, 200);
    }
  }
}

TEST_F(ConnectionTest, RequestHeadsAsCarelessClientsSendThem) {
  const QByteArray bigHeader = "X-Filler: " + QByteArray(40 * 1024, 'x') + "\r\n";
  struct Case {
    QByteArray request;
    int status;
  };
  const Case cases[] = {
      {"GET /ridge/ HTTP/1.1\nHost: x\n\n", 200},                    // bare line feeds
      {"\r\n\r\nGET /ridge/ HTTP/1.1\r\nHost: x\r\n\r\n", 200},      // stray blank lines first
      {"GET /ridge/?C=N;O=D#top HTTP/1.1\r\nHost: x\r\n\r\n", 200},  // a query and a fragment
      {"GET /ridge/ HTTP/2.0\r\nHost: x\r\n\r\n", 505},
      {"GET /ridge/ FTP/1.1\r\nHost: x\r\n\r\n", 400},
      {"GET /ridge/ HTTP/1.1\r\nHost: x\r\nno colon here\r\n\r\n", 400},
      {"GET /ridge/ HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n", 400},
      {"GET /ridge/ HTTP/1.1\r\nHost: x\r\n" + bigHeader + "\r\n", 431},
      {"GET http://elsewhere/ridge/ HTTP/1.1\r\nHost: x\r\n\r\n", 400},
      {"DELETE /ridge/ HTTP/1.1\r\nHost: x\r\n\r\n", 405},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.left(60).toStdString());
    EXPECT_EQ(S().RawStatus(c.request), c.status);
  }
  // A body sent with a GET is read and dropped; the request after it is answered too.
  RawClient client(S().port());
  ASSERT_TRUE(client.Connected());
  client.Send("GET /ridge/ HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc" + Get("/ridge/"));
  const auto answers = client.Read(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].status, 200);
  EXPECT_EQ(answers[1].status, 200);
}

// Requests that the HTTP library would close without a word, hold or read wrongly: each gets its
// refusal, on the first request of a connection and on a later one alike.
TEST_F(ConnectionTest, OddRequestsAreRefusedWithTheirStatus) {
  const auto line = [](qsizetype targetBytes) {
    return "GET /ridge/?" + QByteArray(targetBytes, 'q') + " HTTP/1.1\r\nHost: x\r\n\r\n";
  };
  const auto head = [](qsizetype headerBytes) {
    return "GET /ridge/ HTTP/1.1\r\nHost: x\r\nX-Filler: " + QByteArray(headerBytes, 'x') +
           "\r\n\r\n";
  };
  QByteArray noise;  // bytes as a broken client might send them
  for (int i = 0; i < 200; ++i) noise += static_cast<char>((i * 151 + 7) % 256);
  struct Case {
    const char* name;
    QByteArray bytes;
    bool shutsItsSide;
    int status;
  };
  const Case cases[] = {
      {"a request line of 9 KB", line(9 * 1024), false, 414},
      {"a request line of 28 KB", line(28 * 1024), false, 414},
      {"a request line that just fits the connection", line(32256 - 12), false, 414},
      {"a request line of 64 KB", line(64 * 1024), false, 414},
      {"a head of 24 KB", head(24 * 1024), false, 431},
      {"a head that just fits the connection", head(31 * 1024), false, 431},
      {"a target holding a NUL byte",
       QByteArray("GET /ridge/\0../x HTTP/1.1\r\nHost: x\r\n\r\n", 38), false, 400},
      {"random bytes", noise, false, 400},
      {"random bytes, then the client stops", noise, true, 400},
      {"a request line cut short, then the client stops", "GET /ridge/ HT", true, 400},
      {"a method alone", "GARBAGE\r\n\r\n", false, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool later : {false, true}) {
      SCOPED_TRACE(later ? "after a request answered" : "first on its connection");
      RawClient client(S().port());
      ASSERT_TRUE(client.Connected());
      if (later) client.Send(Get("/ridge/"));
      client.Send(c.bytes);
      if (c.shutsItsSide) client.ShutWrite();
      const auto answers = client.Read(later ? 2 : 1, 5000);
      EXPECT_EQ(answers.size(), later ? 2u : 1u);
      if (answers.size() != (later ? 2u : 1u)) continue;
      if (later) {
        EXPECT_EQ(answers[0].status, 200);
      }
      EXPECT_EQ(answers.back().status, c.status);
      EXPECT_TRUE(client.ClosedWithin(3000));
    }
  }
}

// A request the server cannot take gets one answer, after the answers to the requests before
// it, and its connection closes at once: as the first request of a connection, as a later one
// sent after an answer, and sent together with the one before it.
TEST_F(ConnectionTest, ARequestThatCanGoNoFurtherGetsOneAnswerInItsTurn) {
  struct Case {
    std::string name;
    QByteArray bytes;
    int status;
  };
  const QByteArray head = "GET /ridge/ HTTP/1.1\r\nHost: x\r\n";
  std::vector<Case> cases = {
      {"Content-Length -1", head + "Content-Length: -1\r\n\r\n", 400},
      {"Content-Length abc", head + "Content-Length: abc\r\n\r\n", 400},
      {"an overflowing Content-Length", head + "Content-Length: 99999999999999999999999\r\n\r\n",
       413},
      {"a body larger than the server takes", head + "Content-Length: 1000000\r\n\r\nabc", 413},
      {"a method alone", "GARBAGE\r\n\r\n", 400},
      {"a line without its version", "abc def\r\n\r\n", 400},
  };
  std::mt19937 rng(41);
  for (int i = 0; i < 8; ++i) {
    QByteArray bytes;
    for (int b = 0; b < 120; ++b) bytes += static_cast<char>(rng() % 256);
    cases.push_back({"random bytes " + std::to_string(i), bytes, 400});
  }
  enum class Turn { First, AfterAnAnswer, Pipelined };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Turn turn : {Turn::First, Turn::AfterAnAnswer, Turn::Pipelined}) {
      SCOPED_TRACE(turn == Turn::First           ? "first on its connection"
                   : turn == Turn::AfterAnAnswer ? "after an answer"
                                                 : "sent with the request before it");
      RawClient client(S().port());
      ASSERT_TRUE(client.Connected());
      std::vector<int> expected;
      if (turn == Turn::AfterAnAnswer) {
        client.Send(Get("/ridge/"));
        const auto answers = client.Read(1);
        ASSERT_EQ(answers.size(), 1u);
        ASSERT_EQ(answers[0].status, 200);
      }
      if (turn == Turn::Pipelined) expected.push_back(200);
      expected.push_back(c.status);
      client.Send(turn == Turn::Pipelined ? Get("/ridge/") + c.bytes : c.bytes);
      // Far within the head time-out (10 s): the request is not waited for.
      bool closed = false;
      const QByteArray all = client.ReadUntilClosed(3000, &closed);
      EXPECT_TRUE(closed) << "still open";
      QByteArray rest;
      EXPECT_EQ(Statuses(all, &rest), expected);
      EXPECT_TRUE(rest.isEmpty()) << "after the whole answers: " << rest.left(80).toStdString();
    }
  }
}

TEST_F(ConnectionTest, AClientThatShutsItsSendingSideGetsEveryAnswerThenTheClose) {
  RawClient client(S().port());
  ASSERT_TRUE(client.Connected());
  client.Send(Get("/ridge/") + Get(kImage) + Get("/ridge/nothing/") +
              "HEAD /ridge/ HTTP/1.1\r\nHost: x\r\n\r\n");
  client.ShutWrite();
  const auto answers = client.Read(3);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].status, 200);
  EXPECT_EQ(answers[1].status, 200);
  EXPECT_GT(answers[1].bodySize, 1000);
  EXPECT_EQ(answers[2].status, 404);
  const auto head = client.Read(1, 5000, /*headOnly=*/true);
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0].status, 200);
  EXPECT_TRUE(client.ClosedWithin(2000));
}

TEST_F(ConnectionTest, AHalfSentRequestFromAClientThatStoppedSendingIsRefused) {
  RawClient client(S().port());
  ASSERT_TRUE(client.Connected());
  client.Send("GET /ridge/ HTTP/1.1\r\nHost: x\r\n");
  client.ShutWrite();
  const auto answers = client.Read(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].status, 400);
  EXPECT_TRUE(client.ClosedWithin(2000));
}

TEST_F(ConnectionTest, AClientThatSendsAndNeverReadsCostsOneAnswerNotOnePerRequest) {
  // The picture is drawn once first, so that what follows measures the connection only.
  {
    RawClient warm(S().port());
    warm.Send(Get(kImage));
    ASSERT_EQ(warm.Read(1).size(), 1u);
  }
  const qint64 before = VmRssKb(S().pid());
  ASSERT_GT(before, 0);

  constexpr int kRequests = 2000;  // some 37 KB each: 74 MB if all were held
  RawClient client(S().port());
  ASSERT_TRUE(client.Connected());
  QByteArray requests;
  for (int i = 0; i < kRequests; ++i) requests += Get(kImage);
  client.Send(requests);
  // Time for the server to answer whatever it would answer before anything is read.
  qint64 most = before;
  for (int i = 0; i < 10; ++i) {
    QThread::msleep(150);
    most = std::max(most, VmRssKb(S().pid()));
  }
  EXPECT_LT(most - before, 16 * 1024) << "kB grown: " << most - before;

  // Nothing is lost: once the client reads, every request is answered.
  const auto answers = client.Read(kRequests, 30000);
  ASSERT_EQ(static_cast<int>(answers.size()), kRequests);
  for (const Answer& a : answers) {
    ASSERT_EQ(a.status, 200);
    ASSERT_EQ(a.bodySize, answers[0].bodySize);
  }
}

TEST(ConnectionIdle, AConnectionWithNothingMovingIsClosedAndABusyOneIsNot) {
  ServerProcess server(kFixedClock +
                       QStringList{QStringLiteral("--idle-timeout"), QStringLiteral("0.4")});
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  // Nothing sent, half a request sent, one request answered and then nothing.
  for (const QByteArray& sent :
       {QByteArray(), QByteArray("GET /ridge/ HTTP/1.1\r\nHost:"), Get("/ridge/")}) {
    SCOPED_TRACE(sent.toStdString());
    RawClient client(server.port());
    ASSERT_TRUE(client.Connected());
    client.Send(sent);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(client.ClosedWithin(4000));
    EXPECT_GE(timer.elapsed(), 250);
  }
  // A client that keeps asking stays connected past the time-out.
  RawClient busy(server.port());
  ASSERT_TRUE(busy.Connected());
  for (int i = 0; i < 8; ++i) {
    busy.Send(Get("/ridge/"));
    const auto answers = busy.Read(1, 2000);
    ASSERT_EQ(answers.size(), 1u) << i;
    EXPECT_EQ(answers[0].status, 200);
    QThread::msleep(150);
  }
}

TEST(ConnectionLoad, FiftyParallelClientsLeaveTheServerUnder300MB) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own allocator and shadow memory set the size here";
#endif
  ServerProcess server(kFixedClock);
  ASSERT_TRUE(server.ok()) << server.startError().toStdString();
  const HttpAnswer siteList = server.Get(QStringLiteral("/ridge/RadarImg/N0R/"));
  static const QRegularExpression site(QStringLiteral("href=\"(/ridge/RadarImg/N0R/\\w+/)\""));
  QList<QByteArray> pages;
  for (auto it = site.globalMatch(QString::fromUtf8(siteList.body)); it.hasNext();)
    pages << it.next().captured(1).toLatin1();
  ASSERT_GE(pages.size(), 50);

  // Each site page has the server draw that site's pictures ahead on its worker threads.
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < 50; ++i) {
    clients.push_back(std::make_unique<RawClient>(server.port()));
    clients.back()->Send(Get(pages[i]));
  }
  for (auto& client : clients) {
    const auto answers = client->Read(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, 200);
  }
  qint64 most = 0;
  for (int i = 0; i < 16; ++i) {
    QThread::msleep(250);
    most = std::max(most, VmRssKb(server.pid()));
  }
  EXPECT_GT(most, 0);
  EXPECT_LT(most, 300 * 1024) << "kB";
}

}  // namespace
}  // namespace radar_server
