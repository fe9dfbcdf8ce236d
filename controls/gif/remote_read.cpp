#include "controls/gif/remote_read.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <filesystem>

#include "platform/files/paths.h"

namespace controls::gif {

namespace {

// The cache holds a few copies of the largest read.
constexpr qint64 kCacheSize = 4 * kRemoteReadLimit;

// One manager and one cache for every control of the program, made on the
// first read, gone with the application.
QNetworkAccessManager& manager() {
  static QPointer<QNetworkAccessManager> m;
  static std::filesystem::path in_use;
  if (!m) {
    in_use.clear();
    m = new QNetworkAccessManager(QCoreApplication::instance());
    auto* cache = new QNetworkDiskCache(m);
    cache->setMaximumCacheSize(kCacheSize);
    m->setCache(cache);
  }
  // The program folder may change between reads (tests give each their own).
  const std::filesystem::path dir =
      platform::resolve("\\gif_cache").value_or(platform::program_folder() / "gif_cache");
  if (dir != in_use) {
    static_cast<QNetworkDiskCache*>(m->cache())
        ->setCacheDirectory(QString::fromStdString(dir.string()));
    in_use = dir;
  }
  return *m;
}

// Failures of the way to the server, where a cached copy stands in; an
// answer from the server (not found, refused) is taken as it is.
bool network_failed(QNetworkReply::NetworkError e) {
  if (e == QNetworkReply::TooManyRedirectsError || e == QNetworkReply::InsecureRedirectError)
    return false;
  return e > QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied;
}

}  // namespace

bool RemoteRead::allowed(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

RemoteRead::RemoteRead(const QUrl& url, int timeout_ms, Done done)
    : url_(url), timeout_ms_(timeout_ms), done_(std::move(done)) {
  start(false);
}

RemoteRead::~RemoteRead() { drop_reply(); }

void RemoteRead::abandon() {
  done_ = nullptr;
  drop_reply();
  deleteLater();
}

void RemoteRead::drop_reply() {
  if (QNetworkReply* reply = reply_) {
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

void RemoteRead::start(bool cache_only) {
  cache_only_ = cache_only;
  bytes_.clear();
  QNetworkRequest request(url_);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                       cache_only ? QNetworkRequest::AlwaysCache : QNetworkRequest::PreferNetwork);
  // Redirects go to http or https only, never from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(timeout_ms_);
  reply_ = manager().get(request);
  QNetworkReply* reply = reply_;
  connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
    bool known = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && length > kRemoteReadLimit) refuse();
  });
  connect(reply, &QNetworkReply::readyRead, this, [this, reply] { take_bytes(reply); });
  connect(reply, &QNetworkReply::finished, this, &RemoteRead::finished);
}

void RemoteRead::take_bytes(QNetworkReply* reply) {
  if (refused_) return;
  bytes_ += reply->read(kRemoteReadLimit + 1 - bytes_.size());
  if (bytes_.size() > kRemoteReadLimit) refuse();
}

void RemoteRead::refuse() {
  if (refused_) return;
  refused_ = true;
  bytes_.clear();
  if (reply_) reply_->abort();  // finished() follows and reports
}

void RemoteRead::finished() {
  QNetworkReply* reply = reply_;
  if (!reply) return;
  reply_ = nullptr;
  reply->disconnect(this);
  reply->deleteLater();
  if (refused_) return report(false);
  const QNetworkReply::NetworkError error = reply->error();
  if (error == QNetworkReply::NoError) {
    take_bytes(reply);
    return report(!refused_);
  }
  if (!cache_only_ && network_failed(error)) return start(true);
  report(false);
}

void RemoteRead::report(bool ok) {
  Done done = std::move(done_);
  done_ = nullptr;
  const QByteArray bytes = ok ? std::move(bytes_) : QByteArray();
  deleteLater();
  if (done) done(ok, bytes);
}

}  // namespace controls::gif
