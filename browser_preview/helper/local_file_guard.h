#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace browser_helper {

// Keeps a previewed page from reading the user's files. A page shows the
// pictures, style sheets, scripts, fonts and media it names and opens the
// pages it links to, in frames too, wherever they lie; but a local file is
// never handed to a script to read: a request from XMLHttpRequest or fetch
// for a file fails, and so does a frame or object showing a local file that
// is no web page (whose text a script of the page could read through it).
//
// The engine's own switch for this (LocalContentCanAccessFileUrls off) also
// keeps a local page from showing the pictures and style sheets beside it.
class LocalFileGuard : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  // Whether a request of this type for this address may go ahead.
  static bool Allows(QWebEngineUrlRequestInfo::ResourceType type, const QUrl& url);

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace browser_helper
