#pragma once
// What a close leaves on disk, read back with the program's own readers.
#include <QString>

#include <string>

namespace realprogram {

// The loop on disk as a new start would find it: no file half-written or left aside, the
// record readable, and every picture of the frames it names whole. `name` labels failures.
void ExpectLoopWhole(const QString& userDir, const std::string& name);

}  // namespace realprogram
