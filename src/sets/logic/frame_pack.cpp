#include "sets/logic/frame_pack.h"

#include <utility>

#include "sets/logic/set_layout.h"
#include "sets/logic/sets_log.h"

namespace sets {

namespace {

QString FramePath(const QString& dir, int n, const QString& name) {
  return dir + QLatin1Char('/') + FrameDirName(n) + QLatin1Char('/') + name;
}

}  // namespace

PackPlan PlanPack(const FrameFlags& tabUsed, const FrameFlags& ticked) {
  PackPlan plan;
  for (int n = 1; n <= kFrames; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (tabUsed[i] != 1) continue;
    if (ticked[i] == 1) {
      plan.deleted.push_back(n);
      continue;
    }
    ++plan.remaining;
    plan.source[static_cast<std::size_t>(plan.remaining)] = n;
    if (plan.remaining != n) plan.moves.push_back({n, plan.remaining});
  }
  return plan;
}

platform::Result<> CarryOutPack(SetFileSystem& fs, const QString& storeDir, const PackPlan& plan) {
  const QString aside = FreeName(fs, storeDir, QStringLiteral(".deleting"));
  std::vector<std::pair<QString, QString>> done;
  auto move = [&](const QString& from, const QString& to) -> platform::Result<> {
    if (auto r = fs.rename(from, to); !r) return r;
    done.emplace_back(from, to);
    return platform::Ok();
  };
  auto work = [&]() -> platform::Result<> {
    if (!plan.deleted.empty())
      if (auto r = fs.makeDir(aside); !r) return r;
    for (int n : plan.deleted) {
      for (const QString& name : FrameFileNames()) {
        const QString from = FramePath(storeDir, n, name);
        if (!fs.isFile(from)) continue;
        if (auto r = move(from, aside + QStringLiteral("/%1-%2").arg(n).arg(name)); !r) return r;
      }
    }
    for (const FrameMove& m : plan.moves) {
      if (auto r = fs.makeDir(storeDir + QLatin1Char('/') + FrameDirName(m.to)); !r) return r;
      for (const QString& name : FrameFileNames()) {
        const QString from = FramePath(storeDir, m.from, name);
        const QString to = FramePath(storeDir, m.to, name);
        if (!fs.isFile(from)) continue;  // the frame simply lacks that file
        // A file left on a free slot (a frame dropped earlier without its files) goes aside.
        if (fs.isFile(to)) {
          if (auto r = fs.makeDir(aside); !r) return r;
          if (auto r = move(to, FreeName(fs, aside, QStringLiteral("%1-%2").arg(m.to).arg(name)));
              !r)
            return r;
        }
        if (auto r = move(from, to); !r) return r;
      }
    }
    return platform::Ok();
  };
  if (auto r = work(); !r) {
    bool undone = true;
    for (auto it = done.rbegin(); it != done.rend(); ++it)
      if (!fs.rename(it->second, it->first)) undone = false;
    if (!undone)
      return platform::Failure{QStringLiteral("%1; some files could not be moved back from \"%2\"")
                                   .arg(r.error(), aside)};
    if (auto cleaned = RemoveTree(fs, aside); !cleaned)
      qCWarning(lcSets) << "left behind:" << aside << cleaned.error();
    return r;
  }
  if (auto cleaned = RemoveTree(fs, aside); !cleaned)
    qCWarning(lcSets) << "the deleted frames' files were not all removed:" << aside
                      << cleaned.error();
  return platform::Ok();
}

}  // namespace sets
