#pragma once
// One asynchronous read of a web address into memory, for the animated GIF
// control. Only http and https are read (a redirect too, and never from
// https down to http), at most kRemoteReadLimit bytes. When the network
// fails (no connection, no answer within the time-out) the copy kept by the
// disk cache from an earlier read is taken. The cache is the program
// folder's "gif_cache", its files named by the cache, never by the address.
//
// Usage:
//   auto* read = new controls::gif::RemoteRead(url, 30000,
//       [](bool ok, const QByteArray& bytes) { ... });
//   read->abandon();   // no report follows; the read deletes itself
// The report comes from the event loop, never from inside the constructor;
// the read deletes itself after it.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkReply;

namespace controls::gif {

inline constexpr qint64 kRemoteReadLimit = 32 * 1024 * 1024;

class RemoteRead : public QObject {
 public:
  // ok false: the address or a redirect was refused, more than the limit
  // came, the server answered with an error, or the network failed and
  // nothing was cached.
  using Done = std::function<void(bool ok, const QByteArray& bytes)>;

  // An http or https address with a host.
  static bool allowed(const QUrl& url);

  // The address must be allowed(); timeout_ms is how long the read may
  // go without a byte before it counts as a network failure.
  RemoteRead(const QUrl& url, int timeout_ms, Done done);
  ~RemoteRead() override;

  // Stops the read without a report.
  void abandon();

 private:
  void start(bool cache_only);
  void take_bytes(QNetworkReply* reply);
  void refuse();
  void finished();
  void report(bool ok);
  void drop_reply();

  QUrl url_;
  int timeout_ms_;
  Done done_;
  QPointer<QNetworkReply> reply_;
  QByteArray bytes_;
  bool cache_only_ = false;
  bool refused_ = false;
};

}  // namespace controls::gif
