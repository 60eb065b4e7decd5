// Texts between the library (UTF-8 in std::string) and Qt's QString, for the layers that draw
// windows and pages. Header only: the layers below them build without Qt.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace brnx6 {

inline QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

inline std::string str(const QString& s) {
  return s.toUtf8().toStdString();
}

}  // namespace brnx6
