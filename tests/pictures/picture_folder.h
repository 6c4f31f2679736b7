#pragma once
// The folder that the pictures go to: CUMULOR_PICTURES (make screenshots sets it).
#include <QDir>
#include <QString>
#include <QtGlobal>

namespace pictures {

// The folder, made when missing; empty when none is named.
inline QString Folder() {
  const QString folder = qEnvironmentVariable("CUMULOR_PICTURES");
  if (!folder.isEmpty()) QDir().mkpath(folder);
  return folder;
}

}  // namespace pictures
